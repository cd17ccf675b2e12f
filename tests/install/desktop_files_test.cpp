// The files an installation gives the desktop: the desktop entry, the file types as the
// desktop's own tools read them, and the manual pages of both programs.
#include "install_support.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pendra::test;

namespace {

// A file that cannot be opened is recorded as a failure but does not stop the test. The caller
// then gets an empty string, so its own checks on the content fail as well.
QString readText(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The value of `key` in the entry's group, as the desktop reads it.
QString entryValue(const QString& entry, const QString& key)
{
    // The equals sign is part of the match, so "Name" does not take the line "Name[ja]=...". For
    // "Exec=pendra %f" the key has 4 characters, and the text from position 5 on, "pendra %f", is
    // the value. The first matching line wins.
    for (const QString& line : entry.split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    // A missing key reads as an empty value, which fails every caller here because each expects
    // some text.
    return {};
}

// A manual page as `man` shows it on a wide terminal, and what groff warned about.
ProgramRun renderManualPage(const QString& page)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // UTF-8 output keeps the Japanese pages readable to the checks.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // At this width, and without hyphenation, an option name is not split across two lines, where
    // a text search would miss it.
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("1000"));
    return runProgram(QStringLiteral("man"),
                      {QStringLiteral("--warnings"), QStringLiteral("--no-hyphenation"), QStringLiteral("--no-justification"),
                       QStringLiteral("-l"), page},
                      environment);
}

}  // namespace

TEST(DesktopEntry, IsValidAndOpensTheLabelFileTypes)
{
    const QString path = sourcePath(QStringLiteral("data/pendra.desktop"));
    const ProgramRun validation = runProgram(QStringLiteral("desktop-file-validate"), {path});
    EXPECT_EQ(validation.code, 0);
    // The validator can print warnings or hints and still exit with 0, so both of its streams must
    // be empty too.
    EXPECT_EQ(validation.out + validation.err, QString());
    const QString entry = readText(path);
    EXPECT_EQ(entryValue(entry, QStringLiteral("Exec")), QStringLiteral("pendra %f"));
    EXPECT_EQ(entryValue(entry, QStringLiteral("Icon")), QStringLiteral("pendra"));
    EXPECT_EQ(entryValue(entry, QStringLiteral("Name[ja]")), QStringLiteral("PendraⅡ"));
    EXPECT_TRUE(entryValue(entry, QStringLiteral("Comment[ja]")).contains(QStringLiteral("ラベル")));
    // The whole list is compared, so the order of the types and the closing semicolon count.
    EXPECT_EQ(entryValue(entry, QStringLiteral("MimeType")),
              QStringLiteral("application/x-pendra-vrx;application/x-pendra-vrf;application/x-pendra-vpf;"));
}

TEST(FileTypes, TheDesktopKnowsEachKindByItsExtension)
{
    // Only the file types of this package are in the data folders the desktop searches.
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    QDir().mkpath(data + QStringLiteral("/mime/packages"));
    // A real but empty folder is needed for XDG_DATA_DIRS: left unset or empty, it falls back to
    // the system's data folders, and their types would join in.
    QDir().mkpath(dir.filePath(QStringLiteral("empty")));
    ASSERT_TRUE(QFile::copy(sourcePath(QStringLiteral("data/pendra.xml")), data + QStringLiteral("/mime/packages/pendra.xml")));
    const ProgramRun update = runProgram(QStringLiteral("update-mime-database"), {data + QStringLiteral("/mime")});
    ASSERT_EQ(update.code, 0) << update.err.toStdString();
    // The line in globs2 reads weight:type:pattern:flags. The search starts at the colon after the
    // weight, so any weight passes, while the flag "cs" (case sensitive) must be there.
    EXPECT_TRUE(readText(data + QStringLiteral("/mime/globs2")).contains(QStringLiteral(":application/x-pendra-vrx:*.vrx:cs")));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), dir.filePath(QStringLiteral("empty")));
    // No desktop session: the generic way, through the shared MIME database.
    for (const char* variable : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        environment.remove(QLatin1String(variable));
    QFile sample(fixturePath(QStringLiteral("labels/sample.vrx")));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    // The same label bytes go under all three extensions, so only the file name can tell the kinds
    // apart. The text file shows that other files are not claimed.
    const QByteArray label = sample.readAll();
    const struct {
        const char* name;
        QByteArray bytes;
        const char* type;
    } kinds[] = {
        {"disc.vrx", label, "application/x-pendra-vrx"},
        {"old disc.vrf", label, "application/x-pendra-vrf"},
        {"sheet.vpf", label, "application/x-pendra-vpf"},
        {"notes.txt", "plain text\n", "text/plain"},
    };
    for (const auto& kind : kinds) {
        const QString file = dir.filePath(QLatin1String(kind.name));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kind.bytes);
        // Closing writes out the buffered bytes before the other process looks at the file.
        f.close();
        const ProgramRun query =
            runProgram(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), file}, environment);
        EXPECT_EQ(query.code, 0) << kind.name << query.err.toStdString();
        EXPECT_EQ(query.out.trimmed(), QLatin1String(kind.type)) << kind.name;
    }
}

// The words of a usage text that begin with a dash.
QStringList optionsOf(const QString& text)
{
    // A dash counts only when no word character or dash stands before it: "[--ppi" gives "--ppi",
    // while the dash inside "read-only" gives nothing. A lower-case letter must follow the dashes.
    static const QRegularExpression word(QStringLiteral("(?<![\\w-])(--?[a-z][a-z-]*)"));
    QStringList options;
    for (auto m = word.globalMatch(text); m.hasNext();)
        options << m.next().captured(1);
    options.removeDuplicates();
    return options;
}

// The option must stand as a whole word: "--ppi" is not found in "--ppi-x", nor "-p" in "--ppi".
bool mentions(const QString& text, const QString& option)
{
    return text.contains(QRegularExpression(QStringLiteral("(?<![\\w-])") + QRegularExpression::escape(option) +
                                            QStringLiteral("(?![\\w-])")));
}

TEST(ManualPages, DocumentEveryCommandAndOptionOfTheTool)
{
    const ProgramRun help = runProgram(toolPath(), {QStringLiteral("--help")});
    ASSERT_EQ(help.code, 0);
    // "  NAME USAGE  SUMMARY" under "commands:".
    QStringList commands;
    // Everything after the first "commands:" heading, or nothing when the heading is missing.
    const QString list = help.out.section(QStringLiteral("commands:\n"), 1);
    // The first word of each line is a command, unless it begins with a dash and so is an option.
    for (const QString& line : list.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (const QString name = line.trimmed().section(QLatin1Char(' '), 0, 0); !name.startsWith(QLatin1Char('-')))
            commands << name;
    const QStringList options = optionsOf(list);
    // Without these two checks, a help text that was parsed wrongly could leave the lists empty,
    // and the loops below would pass without checking anything.
    ASSERT_GE(commands.size(), 6);
    ASSERT_TRUE(options.contains(QStringLiteral("--ppi")));
    for (const QString& page : {QStringLiteral("data/man/pendra-tool.1"), QStringLiteral("data/man/ja/pendra-tool.1")}) {
        const ProgramRun shown = renderManualPage(sourcePath(page));
        EXPECT_EQ(shown.code, 0) << page.toStdString();
        // A page can render with code 0 and still draw warnings, which arrive here.
        EXPECT_EQ(shown.err, QString()) << page.toStdString();
        // Seven spaces are the indent of a page's body text. The command has to open such a line,
        // so a mention in the middle of a sentence does not count as its entry.
        for (const QString& command : commands)
            EXPECT_TRUE(shown.out.contains(QRegularExpression(QStringLiteral("\\n {7}") + command + QStringLiteral(" "))))
                << page.toStdString() << ": " << command.toStdString();
        for (const QString& option : options)
            EXPECT_TRUE(mentions(shown.out, option)) << page.toStdString() << ": " << option.toStdString();
    }
}

TEST(ManualPages, DocumentTheOptionsOfTheEditor)
{
    // Asked without a display, as from a terminal.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    // A platform set for the test run, such as offscreen, would hide that the program needs a
    // display to answer.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const ProgramRun version = runProgram(editorPath(), {QStringLiteral("--version")}, environment);
    EXPECT_EQ(version.code, 0);
    // The exact text, so any further output on this stream fails the test.
    EXPECT_EQ(version.out, QStringLiteral("pendra " PENDRA_VERSION "\n"));
    const ProgramRun help = runProgram(editorPath(), {QStringLiteral("--help")}, environment);
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: pendra "))) << help.out.toStdString();
    // Here the whole help text is searched, the usage line included, and not just a command list.
    const QStringList options = optionsOf(help.out);
    ASSERT_TRUE(options.contains(QStringLiteral("--version")));
    for (const QString& page : {QStringLiteral("data/man/pendra.1"), QStringLiteral("data/man/ja/pendra.1")}) {
        const ProgramRun shown = renderManualPage(sourcePath(page));
        EXPECT_EQ(shown.code, 0) << page.toStdString();
        EXPECT_EQ(shown.err, QString()) << page.toStdString();
        for (const QString& option : options)
            EXPECT_TRUE(mentions(shown.out, option)) << page.toStdString() << ": " << option.toStdString();
    }
}
