// What reaches the editor's event loop as an exception: shown as a message, never passed
// on through Qt's own code.
#include "editor/editor_application.h"
#include "platform/error.h"

#include <gtest/gtest.h>
#include <new>

namespace pendra {
namespace {

TEST(EditorApplication, ErrorsOfAnEventBecomeMessages)
{
    struct Case {
        const char* what;
        std::function<bool()> deliver;
        bool result;
        QString reported;  // empty: nothing reported
    };
    const Case cases[] = {
        {"handled", [] { return true; }, true, {}},
        {"ignored", [] { return false; }, false, {}},
        {"error", []() -> bool { throw PendraError(QStringLiteral("画像を作れません。")); }, true,
         QStringLiteral("画像を作れません。")},
        {"memory", []() -> bool { throw std::bad_alloc(); }, true, QStringLiteral("メモリが足りません。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString reported;
        EXPECT_EQ(deliverReportingErrors(c.deliver, [&](const QString& m) { reported = m; }), c.result);
        EXPECT_EQ(reported, c.reported);
    }
}

}  // namespace
}  // namespace pendra
