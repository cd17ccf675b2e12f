// pendra-tool info LAYOUT.vpf [--ppi N]: the sheet and every placement with its label, the
// placements read at N pixels per inch (96 unless told).
#include "app/tool_command.h"
#include "app/tool_label_info.h"
#include "app/tool_label_load.h"
#include "printing/layout_file.h"

#include <QJsonObject>

namespace pendra::tool {
namespace {

QJsonValue readLayoutInfo(const QString& path, const QStringList& options)
{
    // ppiOption runs before OpenLayoutFile is entered, so a bad --ppi throws without the file
    // being touched. Errors from either pass through info to main, which prints them and exits
    // with 1.
    const Layout layout = OpenLayoutFile(path, ppiOption(options));
    QJsonObject o;
    o[QStringLiteral("PaperKind")] = layout.PaperKind;
    o[QStringLiteral("Orientation")] = layout.PaperWay;
    o[QStringLiteral("SheetWidthMm")] = layout.Sheet.WidthMm;
    o[QStringLiteral("SheetHeightMm")] = layout.Sheet.HeightMm;
    QJsonArray placements;
    // Placements are listed in the layout's order, and a layout without any gives an empty array,
    // not a missing key. The items of each label have the same form as in the output for a label
    // file, because both come from labelItemsInfo.
    for (const auto& box : layout.Placements) {
        const LabelDocument& label = box->Label();
        placements.append(QJsonObject{
            {QStringLiteral("TrueLeft"), box->TrueLeft},
            {QStringLiteral("TrueTop"), box->TrueTop},
            {QStringLiteral("TrueWidth"), box->TrueWidth()},
            {QStringLiteral("TrueHeight"), box->TrueHeight()},
            {QStringLiteral("TrueSize"), box->TrueSize()},
            {QStringLiteral("PntFlg"), box->PntFlg},
            {QStringLiteral("Kind"), label.Kind},
            {QStringLiteral("Items"), labelItemsInfo(label)},
            {QStringLiteral("BackFill"), label.BackFill},
            {QStringLiteral("BackColor1"), label.BackColor1},
            {QStringLiteral("BackColor2"), label.BackColor2},
        });
    }
    o[QStringLiteral("Placements")] = placements;
    return o;
}

}  // namespace

PENDRA_INFO_FORMAT(".vpf", readLayoutInfo);

}  // namespace pendra::tool
