// pendra-tool render LABEL -o OUT.png: the label as the editor's paint box shows it.
#include "app/tool_command.h"
#include "app/tool_ppi.h"
#include "document/label_document.h"
#include "document/label_file.h"
#include "document/label_limits.h"
#include "platform/file_io.h"
#include "render/label_canvas.h"

#include <QBuffer>
#include <QImage>

namespace pendra::tool {
namespace {

// Turns the command's arguments into a canvas state, opens the label into a document, draws both
// into an image in memory and writes that as a PNG file. The arguments are read to the end before
// the label is opened, because opening needs the resolution from --ppi, and the --select index can
// be checked only once the items are there. Bad arguments end with status 2, a label that is
// refused or cannot be drawn with 1, and success with 0.
constexpr const char* kUsage = "LABEL -o OUT.png [--zoom 50|75|100|150|200] [--ppi N] [--grid] [--select INDEX]";

int usage(const QString& problem)
{
    printError(QStringLiteral("render: %1\nusage: pendra-tool render %2").arg(problem, QLatin1String(kUsage)));
    return 2;
}

int runRender(const QStringList& args)
{
    QString label, out;
    EditorCanvasState state;
    state.ShowGrid = false;
    int selected = -1;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option given last has no value, so it matches no branch and is reported as
        // unexpected: "a.vrx --zoom" names --zoom.
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == QLatin1String("-o") && hasValue) {
            out = args[++i];
        } else if (a == QLatin1String("--zoom") && hasValue) {
            state.ZoomPercent = args[++i].toInt(&ok);
            ok = ok && (state.ZoomPercent == 50 || state.ZoomPercent == 75 || state.ZoomPercent == 100 ||
                        state.ZoomPercent == 150 || state.ZoomPercent == 200);
        } else if (a == QLatin1String("--ppi") && hasValue) {
            const std::optional<int> ppi = ppiValue(args[++i]);
            ok = ppi.has_value();
            // A bad value leaves the default resolution in place until the check of ok below
            // returns.
            state.PixelsPerInch = ppi.value_or(state.PixelsPerInch);
        } else if (a == QLatin1String("--grid")) {
            state.ShowGrid = true;
        } else if (a == QLatin1String("--select") && hasValue) {
            selected = args[++i].toInt(&ok);
        } else if (label.isEmpty() && !a.startsWith(QLatin1Char('-'))) {
            // Only the first bare argument is the label; a second one falls through to the usage
            // error.
            label = a;
        } else {
            return usage(QStringLiteral("unexpected argument: %1").arg(a));
        }
        // Here i has moved on to the value while a still refers to the option, so the message can
        // name both.
        if (!ok)
            return usage(a == QLatin1String("--ppi") ? badPpiMessage(args[i])
                                                     : QStringLiteral("bad value for %1: %2").arg(a, args[i]));
    }
    if (label.isEmpty() || out.isEmpty())
        return usage(QStringLiteral("a label and -o OUT.png are needed"));

    LabelDocument document;
    if (OpenLabelFile(document, label, state.PixelsPerInch) == OpenResult::Refused) {
        printError(notLabelFileMessage());
        return 1;
    }
    // Indexes count from 0, so a label of 3 items takes 0 to 2 and --select 3 is refused. Without
    // --select the index stays -1 and passes.
    if (selected >= document.ItemCount())
        return usage(QStringLiteral("--select %1: the label holds %2 items").arg(selected).arg(document.ItemCount()));
    document.SelectedIndex = selected;
    // A label the editor would not show either is refused before any drawing: one of
    // absurd size would otherwise record millions of gradient rings.
    const QSize size = PaintBoxSize(document, state);
    if (!LabelFits(document.LabelWidthPx, document.LabelHeightPx, document.InnerDiameterPx) || size.isEmpty()) {
        printError(QStringLiteral("%1 × %2 ピクセルのラベルは画像にできません。")
                       .arg(document.LabelWidthPx)
                       .arg(document.LabelHeightPx));
        return 1;
    }
    QImage paintBox;
    RefreshCanvas(paintBox, document, state);
    // The PNG is encoded in memory first, so a failed encoding returns before OUT.png is touched.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!paintBox.save(&png, "PNG")) {
        printError(QStringLiteral("%1 × %2 ピクセルの PNG 画像を作れません。").arg(paintBox.width()).arg(paintBox.height()));
        return 1;
    }
    writeFileAtomically(out, png.data());
    return 0;
}

}  // namespace

PENDRA_TOOL_COMMAND("render", kUsage, "draw a label as the editor canvas shows it, as a PNG file", runRender);

}  // namespace pendra::tool
