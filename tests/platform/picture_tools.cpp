/*
 * Runs external image programs and turns their output into images the tests can compare with ours,
 * next to helpers for temporary files and expected errors. Both image readers end in parseRgba,
 * which takes one format, a text line with the size followed by raw RGBA bytes; the Pillow script
 * prints it directly, while for ImageMagick it is put together from two runs. A missing program is
 * passed up as an empty optional or false, whereas bad output records a test failure or gives a
 * null image. Temporary folders live in one static list until the process ends.
 */
#include "picture_tools.h"

#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

namespace pendra::test {

namespace {

// `found` turns true only once the program has finished, so the other fields mean something only
// then.
struct Run {
    bool found = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QString& program, const QStringList& args)
{
    Run r;
    // An absolute path is used as it stands; any other name is looked up in PATH.
    const QString exe = program.startsWith(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (exe.isEmpty() || !QFile::exists(exe))
        return r;
    QProcess p;
    p.start(exe, args);
    // Waits at most 60 seconds. A program that fails to start or takes longer is reported like one
    // that is not there, and the QProcess destructor kills it if it still runs.
    if (!p.waitForFinished(60000))
        return r;
    r.found = true;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// "W H\n" followed by W × H × 4 bytes of R, G, B, A.
std::optional<QImage> parseRgba(const Run& r, const QString& what)
{
    if (!r.found)
        return std::nullopt;
    // Records the failure but goes on, so the caller still gets whatever can be parsed.
    EXPECT_EQ(r.exitCode, 0) << what.toStdString() << ": " << r.err.toStdString();
    const int eol = r.out.indexOf('\n');
    const QList<QByteArray> size = r.out.left(eol).split(' ');
    if (eol < 0 || size.size() != 2)
        return QImage();
    const int w = size[0].toInt(), h = size[1].toInt();
    const QByteArray data = r.out.mid(eol + 1);
    // The loop below walks the bytes without checking for their end, so the count must fit first:
    // 24 x 12 needs 1152. The cast comes first so that the product is computed in qsizetype, not
    // int.
    if (data.size() != static_cast<qsizetype>(w) * h * 4) {
        ADD_FAILURE() << what.toStdString() << ": " << data.size() << " bytes for " << w << "x" << h;
        return QImage();
    }
    QImage image(w, h, QImage::Format_ARGB32);
    auto p = reinterpret_cast<const uint8_t*>(data.constData());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 4)
            image.setPixel(x, y, qRgba(p[0], p[1], p[2], p[3]));
    return image;
}

}  // namespace

std::optional<QImage> readWithImageMagick(const QString& path)
{
    // "[0]" picks the first image of a file that may hold several, such as an icon. Both runs need
    // it, or the size and the pixels could belong to different images.
    const Run size = run(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%w %h"), path + "[0]"});
    if (!size.found)
        return std::nullopt;
    Run pixels = run(QStringLiteral("convert"), {path + "[0]", QStringLiteral("-depth"), QStringLiteral("8"),
                                                 QStringLiteral("rgba:-")});
    // Raw RGBA output carries no size, so the one from `identify` goes in front. Trimming leaves
    // exactly one newline between the two.
    pixels.out = size.out.trimmed() + '\n' + pixels.out;
    return parseRgba(pixels, QStringLiteral("ImageMagick ") + path);
}

std::optional<QImage> readWithPillow(const QString& path)
{
    static const char* script =
        "import sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1]).convert('RGBA')\n"
        "sys.stdout.buffer.write(b'%d %d\\n' % im.size + im.tobytes())\n";
    // The system's interpreter, which has the Debian package of Pillow.
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        // Tries the import first, so an interpreter without Pillow leads to the next candidate and
        // not to a failed test.
        const Run probe = run(python, {QStringLiteral("-c"), QStringLiteral("import PIL")});
        if (probe.found && probe.exitCode == 0)
            return parseRgba(run(python, {QStringLiteral("-c"), QString::fromLatin1(script), path}),
                             QStringLiteral("Pillow ") + path);
    }
    return std::nullopt;
}

bool convertWithImageMagick(const QStringList& args)
{
    const Run r = run(QStringLiteral("convert"), args);
    if (!r.found)
        return false;
    // A nonzero exit code fails the test, yet the result is still true, because it only tells that
    // the tool was there.
    EXPECT_EQ(r.exitCode, 0) << "convert " << args.join(' ').toStdString() << ": " << r.err.toStdString();
    return true;
}

QString temporaryFolder()
{
    // Each QTemporaryDir deletes its folder when destroyed, so the list keeps them alive while
    // tests use the paths.
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;  // removed when the tests end
    folders.push_back(std::make_unique<QTemporaryDir>());
    return folders.back()->path();
}

// Only PendraError is caught; any other exception leaves this function and reaches the test.
void expectError(const std::function<void()>& f, const QString& start, const char* what,
                 std::optional<ErrorKind> kind)
{
    try {
        f();
        ADD_FAILURE() << what << ": no error";
    } catch (const PendraError& e) {
        EXPECT_TRUE(e.userMessage().startsWith(start)) << what << ": " << e.userMessage().toStdString();
        // An empty `start` accepts any message, and counting it would say nothing about a repeated
        // prefix.
        if (!start.isEmpty()) {
            EXPECT_EQ(e.userMessage().count(start), 1) << what << ": " << e.userMessage().toStdString();
        }
        if (kind) {
            EXPECT_EQ(e.kind(), *kind) << what << ": " << e.userMessage().toStdString();
        }
    }
}

QString saveFile(const QByteArray& bytes, const QString& name)
{
    // The fresh folder lets tests reuse a name without overwriting an earlier file. The file is
    // closed on return, so the caller can read it at once.
    const QString path = temporaryFolder() + QLatin1Char('/') + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    return path;
}

QByteArray loadFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened fails the test without stopping it, and the result is then
    // empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

int maxDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return INT_MAX;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            worst = std::max(worst, std::abs(qAlpha(p) - qAlpha(q)));
            // Colour under full transparency cannot be seen, so two pixels of alpha 0 count as
            // equal whatever their colours. With alpha 255 against 250 and red 10 against 30, the
            // difference is 20.
            if (qAlpha(p) != 0 || qAlpha(q) != 0)
                worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                  std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

}  // namespace pendra::test
