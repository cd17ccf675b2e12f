// The Japanese manual: every page is Japanese, reachable from the contents, and every link
// and picture it holds resolves, anchors included; every picture in its folder is shown.
#include "install_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>
#include <map>

using namespace pendra::test;

namespace {

struct Page {
    QString text;
    QSet<QString> ids;
    QStringList targets;  // href and src values
};

// The pages are keyed by bare file name, the form in which links between them are written. A page
// that cannot be opened fails the test but still gets an entry, with empty text.
std::map<QString, Page> readManual(const QDir& folder)
{
    // The leading white space keeps attributes such as data-id from matching as id.
    static const QRegularExpression id(QStringLiteral("\\sid=\"([^\"]+)\""));
    // Unlike an id, a target may be empty here: an empty href is kept and later resolves to its
    // own page.
    static const QRegularExpression target(QStringLiteral("\\s(?:href|src)=\"([^\"]*)\""));
    std::map<QString, Page> pages;
    for (const QString& name : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile f(folder.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        Page& page = pages[name];
        page.text = QString::fromUtf8(f.readAll());
        for (auto m = id.globalMatch(page.text); m.hasNext();)
            page.ids << m.next().captured(1);
        for (auto m = target.globalMatch(page.text); m.hasNext();)
            page.targets << m.next().captured(1);
    }
    return pages;
}

}  // namespace

TEST(Manual, EveryLinkAndPictureResolves)
{
    const QDir folder(sourcePath(QStringLiteral("docs/manual/ja")));
    const std::map<QString, Page> pages = readManual(folder);
    // The pages Help opens.
    for (const char* page : {"index.html", "keywords.html", "introduction.html"})
        ASSERT_TRUE(pages.count(QLatin1String(page))) << page;
    QSet<QString> shownPictures;
    for (const auto& [name, page] : pages) {
        EXPECT_TRUE(page.text.contains(QStringLiteral("<html lang=\"ja\">"))) << name.toStdString();
        EXPECT_TRUE(page.text.contains(QRegularExpression(QStringLiteral("<title>[^<]+</title>")))) << name.toStdString();
        EXPECT_FALSE(page.targets.isEmpty()) << name.toStdString();
        for (const QString& target : page.targets) {
            const QUrl url(target);
            EXPECT_TRUE(url.isRelative() && url.scheme().isEmpty()) << name.toStdString() << ": " << target.toStdString();
            // A link such as "#top" has no path and means the page that holds it.
            const QString file = url.path().isEmpty() ? name : url.path();
            EXPECT_TRUE(QFile::exists(folder.filePath(file))) << name.toStdString() << ": " << target.toStdString();
            if (url.hasFragment()) {
                // Only the HTML pages read above are in the map, so an anchor on any other file
                // fails here. The assertion must come before the iterator is used.
                const auto linked = pages.find(file);
                ASSERT_NE(linked, pages.end()) << name.toStdString() << ": " << target.toStdString();
                EXPECT_TRUE(linked->second.ids.contains(url.fragment())) << name.toStdString() << ": " << target.toStdString();
            }
            // The prefix "images/" has 7 characters, so "images/editor.png" is noted as
            // "editor.png", the form in which the folder listing below gives it.
            if (file.startsWith(QLatin1String("images/")))
                shownPictures << file.mid(7);
        }
    }
    // Every page can be reached from the contents.
    QSet<QString> reached{QStringLiteral("index.html")};
    // Breadth-first walk over the links. A page is marked as reached when it is queued, so pages
    // that link to each other are visited once and the loop ends.
    QStringList pending{QStringLiteral("index.html")};
    while (!pending.isEmpty()) {
        // Only names found in the map are queued, and index.html was asserted above, so at() finds
        // its page. The loop refers to the list inside the map, which appending to pending does
        // not touch.
        for (const QString& target : pages.at(pending.takeFirst()).targets) {
            // The path leaves out the anchor: "introduction.html#x" counts as a link to
            // introduction.html, and a bare "#x" gives an empty name that is no page.
            const QString file = QUrl(target).path();
            if (pages.count(file) && !reached.contains(file)) {
                reached << file;
                pending << file;
            }
        }
    }
    for (const auto& [name, page] : pages)
        EXPECT_TRUE(reached.contains(name)) << name.toStdString() << " is not reached from the contents";
    // Every screenshot is shown somewhere, and there is one for each part of the manual.
    const QStringList pictures = QDir(folder.filePath(QStringLiteral("images"))).entryList({QStringLiteral("*.png")}, QDir::Files);
    for (const QString& picture : pictures)
        EXPECT_TRUE(shownPictures.contains(picture)) << picture.toStdString() << " is shown on no page";
    // With a missing or empty folder the loop above would check nothing and pass; this lower bound
    // makes that a failure.
    EXPECT_GE(pictures.size(), 8);
}
