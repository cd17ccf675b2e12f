/*
 * Prints a CD label at one or two places of a single page. EasyPrint checks the label and turns
 * the chosen preset's text lines into millimetre positions before it opens the page, so bad input
 * stops it early. The page callback then draws the label once for each position through
 * PrintCdLabel, which prepares the background fill and leaves shape, clipping and items to
 * PrintLabelOnPage.
 */
#include "printing/easy_printing.h"

#include "document/label_document.h"
#include "document/label_limits.h"
#include "platform/bitmap_memory.h"
#include "platform/canvas.h"
#include "platform/error.h"
#include "platform/sjis.h"
#include "platform/whole_number.h"
#include "printing/label_printing.h"
#include "printing/print_geometry.h"
#include "printing/printer.h"
#include "raster/raster.h"

#include <QImage>

namespace pendra {

QString notCdLabelMessage() { return QStringLiteral("このメニューはＣＤラベルの印刷のみに対応しています。"); }

QString noPresetChosenMessage() { return QStringLiteral("用紙の設定を一覧から選んでください。"); }

std::vector<QPoint> PresetPositions(const PresetLines& presets, int preset, EasyPrintOption option)
{
    if (preset < 0 || preset >= kPresetCount)
        throw PendraError(noPresetChosenMessage());
    const auto at = [&](int k) {
        const int line = preset * kLinesPerPreset + k;
        return QPoint(StrToInt(sjisToUnicode(presets[line])), StrToInt(sjisToUnicode(presets[line + 1])));
    };
    std::vector<QPoint> positions;
    if (option != EasyPrintOption::Lower)
        positions.push_back(at(1));
    if (option != EasyPrintOption::Upper)
        positions.push_back(at(3));
    return positions;
}

void PrintCdLabel(Canvas& canvas, const PrintGeometry& printer, const LabelDocument& label, int32_t ppi,
                  int32_t leftMm, int32_t topMm)
{
    if (label.ItemCount() == 0)
        return;
    // Stays null without a fill, where PrintLabelOnPage does not read it.
    QImage background;
    if (label.BackFill != bfNone) {
        background = newImage(MmToPixel(ppi, static_cast<float>(label.LabelWidthMm)),
                              MmToPixel(ppi, static_cast<float>(label.LabelHeightMm)), QImage::Format_RGB32);
        // This canvas ends with the block, before the image is read for printing.
        Canvas fill(&background, ppi);
        // Half the hole, where the editor's canvas passes the ring's width.
        GradientFill(fill, background.width(), background.height(),
                     MmToPixel(ppi, static_cast<float>(label.InnerDiameterMm)) / 2, label.BackColor1,
                     label.BackColor2, BackgroundGradient(label.BackFill));
    }
    // With the millimetres added first, an item 0.5 mm left of a label at 20 mm goes to
    // trunc(19.5) = 19 mm.
    PrintLabelOnPage(canvas, printer, label, ppi, leftMm, topMm, background, ItemOffsets::MillimetresAdded);
}

void EasyPrint(Printer& printer, const LabelDocument& label, int32_t ppi, const PresetLines& presets, int preset,
               EasyPrintOption option, const QString& title, SheetSize sheet)
{
    if (label.Kind != lkCD)
        throw PendraError(notCdLabelMessage());
    if (!LabelFitsMm(label.LabelWidthMm, label.LabelHeightMm, ppi))
        throw PendraError(QStringLiteral("ラベルが大きすぎて印刷できません。"));
    const std::vector<QPoint> positions = PresetPositions(presets, preset, option);
    const PrintGeometry geometry{printer.ResolutionX(), printer.ResolutionY(), printer.Scale(), printer.OffsetX(),
                                 printer.OffsetY()};
    PrintPage(printer, geometry, title, sheet, [&](Canvas& canvas) {
        for (const QPoint& at : positions)
            PrintCdLabel(canvas, geometry, label, ppi, at.x(), at.y());
    });
}

}  // namespace pendra
