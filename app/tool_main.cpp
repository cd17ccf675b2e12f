// pendra-tool: the editor's model, formats and renderers without a window.
#include "app/tool_command.h"
#include "platform/error.h"
#include "platform/fonts.h"

#include <QGuiApplication>
#include <cstdio>
#include <new>

namespace pendra::tool {

// The registrars of other files fill this list before main runs, in an order between files that
// C++ does not fix. A static inside the function is built at the first call, so it exists
// whichever registrar comes first; a global might not.
std::vector<Command>& commands()
{
    static std::vector<Command> list;
    return list;
}

std::vector<InfoFormat>& infoFormats()
{
    static std::vector<InfoFormat> list;
    return list;
}

void printError(const QString& message) { std::fprintf(stderr, "pendra-tool: %s\n", message.toUtf8().constData()); }

namespace {

// The toolkit's notices (a missing runtime folder, font fallbacks) are not the tool's
// output; only what stops the toolkit reaches stderr.
void toolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        printError(message);
}

void printHelp()
{
    std::printf("usage: pendra-tool COMMAND [ARGS]\n\ncommands:\n");
    std::printf("  %-40s %s\n", "--help", "show this list");
    std::printf("  %-40s %s\n", "--version", "show the version");
    for (const Command& c : commands()) {
        // Name and usage are joined first so that the padding covers both; a pair longer than 40
        // characters is not cut but pushes its summary to the right.
        QByteArray line = QByteArray(c.name) + " " + c.usage;
        std::printf("  %-40s %s\n", line.constData(), c.summary);
    }
}

}  // namespace

}  // namespace pendra::tool

int main(int argc, char** argv)
{
    using namespace pendra::tool;
    // The handler and the platform variable below must both be set before QGuiApplication is
    // constructed, which picks its platform and may already send notices. A platform the user has
    // set is kept.
    qInstallMessageHandler(toolkitMessage);
    // Text measuring needs fonts but no window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Pendra"));
    pendra::installFontSubstitutions();

    // Taken from Qt rather than argv, because QGuiApplication has by then removed the options it
    // handles itself.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("help")) {
        printHelp();
        // A call without a command is a usage error and returns 2, help that was asked for returns
        // 0.
        return args.isEmpty() ? 2 : 0;
    }
    if (args[0] == QLatin1String("--version") || args[0] == QLatin1String("version")) {
        std::printf("pendra-tool %s\n", PENDRA_VERSION);
        return 0;
    }
    for (const Command& c : commands()) {
        if (args[0] == QLatin1String(c.name)) {
            try {
                // Commands return 2 for wrong usage themselves and throw for failures in the work,
                // which become 1 here.
                return c.run(args.mid(1));
            } catch (const pendra::PendraError& e) {
                printError(e.userMessage());
                return 1;
            } catch (const std::bad_alloc&) {
                printError(QStringLiteral("メモリが足りません。"));
                return 1;
            }
        }
    }
    printError(QStringLiteral("unknown command: %1 (see --help)").arg(args[0]));
    return 2;
}
