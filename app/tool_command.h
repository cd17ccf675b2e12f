#pragma once
// The batch tool's commands. Each command lives in a file of its own and registers itself
// with PENDRA_TOOL_COMMAND; `info` dispatches on the file extension to the readers that
// register with PENDRA_INFO_FORMAT.
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <vector>

namespace pendra::tool {

struct Command {
    const char* name;
    const char* usage;    // arguments after the command name
    const char* summary;  // one line for --help
    int (*run)(const QStringList& args);  // args after the command name; returns the exit code
};

struct InfoFormat {
    const char* extension;  // with the dot, compared exactly
    QJsonValue (*read)(const QString& path, const QStringList& options);
};

std::vector<Command>& commands();
std::vector<InfoFormat>& infoFormats();

struct Registrar {
    explicit Registrar(const Command& c) { commands().push_back(c); }
    explicit Registrar(const InfoFormat& f) { infoFormats().push_back(f); }
};

// Writes a user message (a PendraError's, for instance) to stderr.
void printError(const QString& message);

}  // namespace pendra::tool

#define PENDRA_TOOL_CONCAT2(a, b) a##b
#define PENDRA_TOOL_CONCAT(a, b) PENDRA_TOOL_CONCAT2(a, b)
#define PENDRA_TOOL_COMMAND(...) \
    static const ::pendra::tool::Registrar PENDRA_TOOL_CONCAT(registrar_, __LINE__){::pendra::tool::Command{__VA_ARGS__}}
#define PENDRA_INFO_FORMAT(...) \
    static const ::pendra::tool::Registrar PENDRA_TOOL_CONCAT(registrar_, __LINE__){::pendra::tool::InfoFormat{__VA_ARGS__}}
