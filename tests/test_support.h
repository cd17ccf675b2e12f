#pragma once
// What the tests share: the paths of committed fixtures and of the built programs, and
// how a failure prints a text.
#include <QString>
#include <ostream>

// Test failures show a text as text, not as its UTF-16 code units.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace pendra::test {
inline QString fixturePath(const QString& name) { return QStringLiteral(PENDRA_TEST_DATA "/") + name; }
inline QString toolPath() { return QStringLiteral(PENDRA_TOOL_PATH); }
inline QString editorPath() { return QStringLiteral(PENDRA_EDITOR_PATH); }
// The editor of the test build that a script (PENDRA_SCRIPT) drives.
inline QString scriptedEditorPath() { return QStringLiteral(PENDRA_SCRIPTED_EDITOR_PATH); }
}  // namespace pendra::test
