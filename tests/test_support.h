#pragma once
// Paths the tests share: committed fixtures and the built programs.
#include <QString>

namespace pendra::test {
inline QString fixturePath(const QString& name) { return QStringLiteral(PENDRA_TEST_DATA "/") + name; }
inline QString toolPath() { return QStringLiteral(PENDRA_TOOL_PATH); }
inline QString editorPath() { return QStringLiteral(PENDRA_EDITOR_PATH); }
}  // namespace pendra::test
