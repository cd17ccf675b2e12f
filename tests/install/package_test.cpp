// The Debian package made by CPack from this build: the files it installs, the icons in
// every size, its dependencies and its maintainer scripts.
#include "install_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pendra::test;

namespace {

// The package built into `folder`; empty when CPack failed.
QString makePackage(const QString& folder)
{
    // CPack looks for its configuration in the working directory, hence the build folder, while -B
    // sends the result to the caller's folder and leaves the build tree without a package from
    // this test.
    const ProgramRun run = runProgram(QStringLiteral("cpack"),
                                      {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), folder},
                                      QProcessEnvironment::systemEnvironment(), buildPath(QString()));
    EXPECT_EQ(run.code, 0) << run.out.toStdString() << run.err.toStdString();
    // The listing does not go into subfolders, so whatever CPack stages below the folder is not
    // counted.
    const QStringList debs = QDir(folder).entryList({QStringLiteral("*.deb")}, QDir::Files);
    EXPECT_EQ(debs.size(), 1) << debs.join(' ').toStdString();
    return debs.isEmpty() ? QString() : QDir(folder).filePath(debs.first());
}

// The exit code is not looked at: a failed call shows up as text that does not match what the
// caller expects. Trimming removes the line end that dpkg-deb prints after the value.
QString controlField(const QString& deb, const QString& field)
{
    return runProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, field}).out.trimmed();
}

}  // namespace

TEST(DebianPackage, HoldsTheProgramsTheirDataAndTheirDependencies)
{
    // Holds both the built package and its unpacked tree, and removes them when the test ends,
    // also after a failed assertion.
    QTemporaryDir dir;
    const QString deb = makePackage(dir.filePath(QStringLiteral("out")));
    // Everything below works on this file, so the test stops here without one.
    ASSERT_FALSE(deb.isEmpty());
    // Neighbouring string literals are joined by the compiler, so PENDRA_VERSION has to be defined
    // as a quoted string.
    EXPECT_TRUE(QFileInfo(deb).fileName().startsWith(QStringLiteral("pendra_" PENDRA_VERSION "_")));
    EXPECT_EQ(controlField(deb, QStringLiteral("Package")), QStringLiteral("pendra"));
    EXPECT_EQ(controlField(deb, QStringLiteral("Version")), QStringLiteral(PENDRA_VERSION));
    // The field is one comma-separated line with version limits. The loop below looks for
    // substrings, so "libqt6widgets6 (>= ...)" passes, and so does a longer name that begins the
    // same way.
    const QString depends = controlField(deb, QStringLiteral("Depends"));
    // Libraries found in the binaries, and what the programs load without linking it.
    for (const char* package : {"libqt6widgets6", "libqt6printsupport6", "libjpeg62-turbo", "libuemf0", "qt6-qpa-plugins",
                                "qt6-translations-l10n", "fonts-ipafont-gothic", "fonts-ipafont-mincho"})
        EXPECT_TRUE(depends.contains(QLatin1String(package))) << package << " in " << depends.toStdString();
    EXPECT_EQ(controlField(deb, QStringLiteral("Recommends")), QStringLiteral("glabels-data"));

    const QString root = dir.filePath(QStringLiteral("root"));
    // -x only unpacks the files: it needs no root rights, runs no maintainer script and leaves the
    // system's package database alone.
    ASSERT_EQ(runProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root}).code, 0);
    QStringList files;
    // -c lists the contents in the manner of tar: each line starts with the type and mode, "d" for
    // a folder, and ends with the path. A line ending in " ./usr/bin/pendra" yields
    // "usr/bin/pendra".
    const QString listing = runProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb}).out;
    for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1Char('d')))
            files << line.section(QLatin1String(" ./"), 1);
    // The package may hold more than this list; further files only have to lie below usr/.
    const QStringList expected = {
        QStringLiteral("usr/bin/pendra"),
        QStringLiteral("usr/bin/pendra-tool"),
        QStringLiteral("usr/share/applications/pendra.desktop"),
        QStringLiteral("usr/share/mime/packages/pendra.xml"),
        QStringLiteral("usr/share/man/man1/pendra.1.gz"),
        QStringLiteral("usr/share/man/man1/pendra-tool.1.gz"),
        QStringLiteral("usr/share/man/ja/man1/pendra.1.gz"),
        QStringLiteral("usr/share/man/ja/man1/pendra-tool.1.gz"),
        QStringLiteral("usr/share/doc/pendra/README.md"),
        // The pages Help opens, and the manual's pictures.
        QStringLiteral("usr/share/doc/pendra/manual/ja/index.html"),
        QStringLiteral("usr/share/doc/pendra/manual/ja/keywords.html"),
        QStringLiteral("usr/share/doc/pendra/manual/ja/introduction.html"),
        QStringLiteral("usr/share/doc/pendra/manual/ja/style.css"),
        QStringLiteral("usr/share/doc/pendra/manual/ja/images/editor.png"),
    };
    for (const QString& file : expected)
        EXPECT_TRUE(files.contains(file)) << file.toStdString();
    // An empty listing would pass this loop, but it has already failed the one above.
    for (const QString& file : files)
        EXPECT_TRUE(file.startsWith(QLatin1String("usr/"))) << file.toStdString();
    // The programs run from where the package put them.
    const ProgramRun version = runProgram(root + QStringLiteral("/usr/bin/pendra"), {QStringLiteral("--version")});
    EXPECT_EQ(version.out, QStringLiteral("pendra " PENDRA_VERSION "\n"));

    // Every icon in each size of the theme and as a scalable picture.
    const QStringList icons = {QStringLiteral("apps/pendra"), QStringLiteral("mimetypes/application-x-pendra-vrx"),
                               QStringLiteral("mimetypes/application-x-pendra-vrf"),
                               QStringLiteral("mimetypes/application-x-pendra-vpf")};
    const QString hicolor = root + QStringLiteral("/usr/share/icons/hicolor/");
    for (const QString& icon : icons) {
        EXPECT_TRUE(QFile::exists(hicolor + QStringLiteral("scalable/") + icon + QStringLiteral(".svg")))
            << icon.toStdString();
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
            // arg() fills in the size part alone, before the folder is joined to it, so a percent
            // sign in the temporary path does no harm. For 48 and "apps/pendra" the name ends in
            // "48x48/apps/pendra.png".
            const QString png = hicolor + QStringLiteral("%1x%1/").arg(size) + icon + QStringLiteral(".png");
            const QImage image(png);
            // A missing or unreadable file gives a null image of size 0 × 0, so this check also
            // covers that the icon exists.
            EXPECT_EQ(image.size(), QSize(size, size)) << png.toStdString();
            EXPECT_TRUE(image.hasAlphaChannel()) << png.toStdString();
        }
    }
}

TEST(DebianPackage, MaintainerScriptsRefreshTheDesktopDatabases)
{
    // The scripts run with stand-ins for the three refreshing programs, which note how
    // they were called.
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    const QString log = dir.filePath(QStringLiteral("calls.txt"));
    QDir().mkpath(bin);
    for (const char* tool : {"update-desktop-database", "update-mime-database", "gtk-update-icon-cache"}) {
        QFile f(bin + QLatin1Char('/') + QLatin1String(tool));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("#!/bin/sh\necho \"") + tool + " $*\" >> \"" + log.toUtf8() + "\"\n");
        // Closing writes out the buffered text. It also has to come before the script is run, as
        // Linux refuses to execute a file that is still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), bin + QStringLiteral(":/usr/bin:/bin"));
    const auto calls = [&](const QString& script, const QString& argument) {
        QFile::remove(log);
        const ProgramRun run = runProgram(buildPath(QStringLiteral("packaging/")) + script, {argument}, environment);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // Compared as a whole, so the order of the three calls, their options and the absence of
    // further calls are all checked.
    const QString refreshed = QStringLiteral("update-desktop-database -q /usr/share/applications\n"
                                             "update-mime-database /usr/share/mime\n"
                                             "gtk-update-icon-cache -q -t -f /usr/share/icons/hicolor\n");
    EXPECT_EQ(calls(QStringLiteral("postinst"), QStringLiteral("configure")), refreshed);
    EXPECT_EQ(calls(QStringLiteral("postrm"), QStringLiteral("remove")), refreshed);
    EXPECT_EQ(calls(QStringLiteral("postrm"), QStringLiteral("purge")), refreshed);
    // An upgrade removes the old files and installs new ones: the new package's postinst refreshes.
    EXPECT_EQ(calls(QStringLiteral("postrm"), QStringLiteral("upgrade")), QString());
}
