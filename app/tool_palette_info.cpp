// pendra-tool info FILE.plt: the colour palette file as JSON.
#include "app/tool_command.h"
#include "document/palette_file.h"

#include <QJsonArray>
#include <QJsonObject>

namespace pendra::tool {
namespace {

// The options are left unnamed because nothing here depends on them: a --ppi after the file name
// changes nothing and is not checked.
QJsonValue readPaletteInfo(const QString& path, const QStringList&)
{
    PaletteFile p = loadPaletteFile(path);
    QJsonArray cells;
    for (Color c : p.cells)
        cells.append(c);
    // The style is cast to int so that it prints as a number.
    return QJsonObject{
        {QStringLiteral("Cells"), cells},       {QStringLiteral("Col"), p.col},
        {QStringLiteral("Row"), p.row},         {QStringLiteral("Ctl3D"), p.ctl3D},
        {QStringLiteral("Style"), int(p.style)}, {QStringLiteral("Width"), p.width},
        {QStringLiteral("Height"), p.height},
    };
}

}  // namespace

PENDRA_INFO_FORMAT(".plt", readPaletteInfo);

}  // namespace pendra::tool
