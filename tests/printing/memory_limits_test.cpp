// Layouts of a few hundred bytes that claim gigabytes, read and printed by pendra-tool in a
// process whose address space is limited, as on a machine short of memory: each is printed
// or refused with a message, and the process always ends on its own, never by a signal.
#include "document/layout_records.h"
#include "printing/paper.h"
#include "label_files.h"
#include "platform/bytes.h"
#include "test_support.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <optional>

namespace pendra {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

constexpr int64_t kMegabyte = int64_t{1} << 20;

struct ToolRun {
    QProcess::ExitStatus status;
    int code;
    QString errors;
};

// pendra-tool with `args`, its address space held to `limit` bytes when one is given.
ToolRun tool(const QStringList& args, std::optional<int64_t> limit)
{
    QProcess p;
    if (limit)
        p.setChildProcessModifier([bytes = static_cast<rlim_t>(*limit)] {
            const rlimit l{bytes, bytes};
            setrlimit(RLIMIT_AS, &l);
        });
    p.start(test::toolPath(), args);
    EXPECT_TRUE(p.waitForFinished(120000)) << args.join(QLatin1Char(' ')).toStdString();
    return {p.exitStatus(), p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

struct Placed {
    LabelKind kind;
    int32_t widthMm, heightMm, innerMm;
    std::vector<std::unique_ptr<TLabelItem>> items;
};

std::unique_ptr<TShapeItem> filledShape(int w, int h, TDrawStyle style, int32_t penWidth = 1)
{
    auto shape = std::make_unique<TShapeItem>();
    shape->Width = w;
    shape->Height = h;
    shape->DrawType = dtFlood;
    shape->DrawStyle = style;
    shape->S_Color = shape->E_Color = clRed;
    shape->PenWidth = penWidth;
    return shape;
}

std::unique_ptr<TLineItem> line()
{
    auto l = std::make_unique<TLineItem>();
    l->EndPoint = QPoint(100, 100);
    return l;
}

// The bytes of a layout file: a user sheet and the placements at its top left, each label
// with a green background. Nothing is rendered to write them.
QByteArray layoutBytes(SheetSize sheet, std::vector<Placed> placements)
{
    ByteWriter out;
    WriteLayoutHeader(out, LayoutHeader{pkUser, 1, sheet.WidthMm, sheet.HeightMm,
                                        static_cast<int32_t>(placements.size()) - 1});
    for (Placed& p : placements) {
        auto label = test::makeLabel({p.kind, p.widthMm, p.heightMm, p.innerMm, bfSolid, clGreen});
        for (auto& item : p.items)
            label->AppendItem(std::move(item), 0);
        WritePlacementRecord(out, *label, PlacementPosition{0, 0, true});
    }
    return out.take();
}

class MemoryLimits : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (kAddressSanitizer)
            GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
    }
    QString save(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(MemoryLimits, EightOfTheLargestLabelsWithLabelSizedShapesAreRefused)
{
    std::vector<Placed> placements;
    for (int i = 0; i < 8; ++i) {
        Placed p{lkRect, 1083, 1083, 0, {}};
        p.items.push_back(filledShape(4096, 4096, dsRect));
        placements.push_back(std::move(p));
    }
    const QByteArray bytes = layoutBytes({210, 297}, std::move(placements));
    ASSERT_EQ(bytes.size(), 646);
    const QString layout = save(QStringLiteral("eight.vpf"), bytes);
    const QString out = dir.filePath(QStringLiteral("eight.png"));
    const QString refused = QStringLiteral("ラベルと図形と画像の大きさの合計が大きすぎます。");
    const ToolRun unlimited = tool({QStringLiteral("print"), layout, QStringLiteral("-o"), out}, std::nullopt);
    EXPECT_EQ(unlimited.code, 1);
    EXPECT_TRUE(unlimited.errors.contains(refused)) << unlimited.errors.toStdString();
    // Short of memory, what could not be made is named instead.
    for (int64_t limit : {2048 * kMegabyte, 1024 * kMegabyte}) {
        SCOPED_TRACE(limit / kMegabyte);
        const ToolRun run = tool({QStringLiteral("print"), layout, QStringLiteral("-o"), out}, limit);
        EXPECT_EQ(run.status, QProcess::NormalExit);
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.errors.contains(refused) || run.errors.contains(QStringLiteral("メモリが足りません")))
            << run.errors.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(MemoryLimits, ACdLabelOnAMetreWideSheetPrintsAt300PixelsPerInch)
{
    // The ring's clip is thousands of rectangles on each of 11811 rows of the page.
    std::vector<Placed> placements;
    placements.push_back(Placed{lkCD, 1000, 1000, 15, {}});
    placements.back().items.push_back(line());
    const QByteArray bytes = layoutBytes({1000, 1000}, std::move(placements));
    ASSERT_EQ(bytes.size(), 83);
    const QString layout = save(QStringLiteral("metre.vpf"), bytes);
    const QString out = dir.filePath(QStringLiteral("metre.png"));
    const ToolRun run = tool({QStringLiteral("print"), layout, QStringLiteral("-o"), out, QStringLiteral("--ppi"),
                          QStringLiteral("300")},
                         2048 * kMegabyte);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    ASSERT_EQ(run.code, 0) << run.errors.toStdString();
    QImageReader reader(out);
    reader.setAllocationLimit(1024);  // megabytes: the page is larger than Qt reads by default
    const QImage page = reader.read();
    ASSERT_EQ(page.size(), QSize(11811, 11811));
    EXPECT_EQ(page.dotsPerMeterX(), 11811);
    EXPECT_EQ(page.pixel(2000, 5905) & 0xFFFFFF, 0x008000u) << "on the ring";
    EXPECT_EQ(page.pixel(5905, 5905) & 0xFFFFFF, 0xFFFFFFu) << "in the hole";
    EXPECT_EQ(page.pixel(100, 100) & 0xFFFFFF, 0xFFFFFFu) << "outside the disc";
}

TEST_F(MemoryLimits, AShapeThousandsOfRowsTallWithAHugePenIsShown)
{
    // Its outline is an ellipse of 13844 rows; the pen width means nothing to a fill.
    for (const TDrawStyle style : {dsEllipse, dsRound}) {
        SCOPED_TRACE(int(style));
        std::vector<Placed> placements;
        placements.push_back(Placed{lkRect, 50, 10782, 0, {}});
        placements.back().items.push_back(filledShape(20, 13844, style, 17104897));
        const QString layout = save(QStringLiteral("tall.vpf"), layoutBytes({210, 297}, std::move(placements)));
        const ToolRun run = tool({QStringLiteral("info"), layout}, 1024 * kMegabyte);
        EXPECT_EQ(run.status, QProcess::NormalExit);
        EXPECT_EQ(run.code, 0) << run.errors.toStdString();
    }
}

}  // namespace
}  // namespace pendra
