/*
 * Supplies icons in two steps: a ToolIcon is turned into a theme name and looked up, and only when
 * the lookup fails is a 16 × 16 pixmap painted. Both switches cover the enumerators of ToolIcon,
 * so a new one needs a case in each; without it the name is empty and the drawing stays
 * transparent. The program's icon does not consult the theme. QPixmap needs a running
 * QGuiApplication, so neither public function may be called before it exists.
 */
#include "controls/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pendra {

namespace {

const char* themeName(ToolIcon icon)
{
    switch (icon) {
    case ToolIcon::FileNew: return "document-new";
    case ToolIcon::FileOpen: return "document-open";
    case ToolIcon::FileSave: return "document-save";
    case ToolIcon::EditCut: return "edit-cut";
    case ToolIcon::EditCopy: return "edit-copy";
    case ToolIcon::EditPaste: return "edit-paste";
    case ToolIcon::EditCopyItem: return "edit-duplicate";
    case ToolIcon::EditDelete: return "edit-delete";
    case ToolIcon::EditUndo: return "edit-undo";
    case ToolIcon::EditRedo: return "edit-redo";
    case ToolIcon::Grid: return "view-grid";
    case ToolIcon::Ruler: return "measure";
    case ToolIcon::Background: return "color-fill";
    case ToolIcon::Options: return "preferences-system";
    case ToolIcon::Help: return "help-contents";
    case ToolIcon::Print: return "document-print";
    case ToolIcon::LabelAdd: return "list-add";
    case ToolIcon::LabelLoad: return "document-import";
    case ToolIcon::ClearAll: return "edit-clear-all";
    case ToolIcon::Close: return "window-close";
    case ToolIcon::LabelSheet: return "x-office-document-template";
    }
    // Reached only by a value that matches no case. With no default label, compilers can warn when
    // an enumerator is left out.
    return "";
}

// Draws a sheet whose top right corner is cut from (10, 1) to (13, 4), then the two edges of the
// fold. The outline takes the pen the painter already has, but the brush is left white, so a
// caller that fills something else afterwards sets its own, as LabelSheet does.
void page(QPainter& p)
{
    QPainterPath path;
    path.moveTo(3, 1);
    path.lineTo(10, 1);
    path.lineTo(13, 4);
    path.lineTo(13, 15);
    path.lineTo(3, 15);
    path.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.drawLine(10, 1, 10, 4);
    p.drawLine(10, 4, 13, 4);
}

// A 16 × 16 drawing of each icon, for desktops without a theme that has it.
QIcon drawnIcon(ToolIcon icon)
{
    QPixmap pix(16, 16);
    // A new QPixmap has undefined contents, so it is cleared before anything is drawn; the parts
    // no shape covers stay transparent and let the tool bar show through.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    // The outline is one pixel wide unless a case changes the pen. Such a rectangle covers one
    // pixel more than its width and height: drawRect(1, 1, 14, 14) reaches from 1 to 15, the last
    // column and row of the pixmap.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    switch (icon) {
    case ToolIcon::FileNew: page(p); break;
    case ToolIcon::FileOpen:
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(1, 4, 13, 10);
        p.drawRect(1, 2, 5, 2);
        break;
    case ToolIcon::FileSave:
        p.setBrush(QColor(60, 90, 160));
        p.drawRect(1, 1, 14, 14);
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 8, 5);
        p.drawRect(3, 9, 10, 6);
        break;
    case ToolIcon::EditCut:
        p.drawEllipse(1, 10, 5, 5);
        p.drawEllipse(10, 10, 5, 5);
        p.drawLine(5, 10, 12, 1);
        p.drawLine(11, 10, 4, 1);
        break;
    case ToolIcon::EditCopy:
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 9, 10);
        p.drawRect(6, 5, 9, 10);
        break;
    case ToolIcon::EditPaste:
        p.setBrush(QColor(180, 130, 70));
        p.drawRect(2, 2, 10, 13);
        p.setBrush(Qt::white);
        p.drawRect(7, 6, 8, 9);
        break;
    case ToolIcon::EditCopyItem:
        // The item and its copy, a little right and down.
        p.setBrush(QColor(150, 190, 240));
        p.drawRect(1, 1, 9, 9);
        p.drawRect(6, 6, 9, 9);
        break;
    case ToolIcon::EditDelete:
        p.setPen(QPen(QColor(200, 30, 30), 2));
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
        break;
    case ToolIcon::EditUndo: {
        p.setPen(QPen(QColor(30, 80, 160), 2));
        // Qt counts angles in sixteenths of a degree, and a negative span runs clockwise. From 90°
        // at the top, -270° passes the right and the bottom and ends at the left, which leaves the
        // upper left quarter open with the arrowhead at its top end.
        p.drawArc(3, 4, 10, 9, 90 * 16, -270 * 16);
        p.drawLine(3, 4, 7, 4);
        p.drawLine(7, 4, 7, 0);
        break;
    }
    case ToolIcon::EditRedo: {
        // The undo arrow mirrored.
        p.setPen(QPen(QColor(30, 80, 160), 2));
        p.drawArc(3, 4, 10, 9, 90 * 16, 270 * 16);
        p.drawLine(13, 4, 9, 4);
        p.drawLine(9, 4, 9, 0);
        break;
    }
    case ToolIcon::Grid:
        for (int x = 2; x < 16; x += 4)
            for (int y = 2; y < 16; y += 4)
                p.drawPoint(x, y);
        // No brush is set in this case, so the frame is only an outline and the dots drawn before
        // it stay visible.
        p.drawRect(0, 0, 15, 15);
        break;
    case ToolIcon::Ruler:
        p.setBrush(QColor(250, 230, 150));
        p.drawRect(0, 5, 15, 6);
        // Multiples of 4 get the long tick: x = 4, 8 and 12 go down to 9, while 2, 6, 10 and 14
        // stop at 7.
        for (int x = 2; x < 15; x += 2)
            p.drawLine(x, 5, x, x % 4 ? 7 : 9);
        break;
    case ToolIcon::Background: {
        QLinearGradient g(0, 0, 16, 16);
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(60, 120, 220));
        p.setBrush(g);
        p.drawRect(1, 1, 14, 14);
        break;
    }
    case ToolIcon::Options:
        p.setBrush(QColor(160, 160, 160));
        p.drawEllipse(2, 2, 12, 12);
        p.setBrush(Qt::white);
        p.drawEllipse(5, 5, 6, 6);
        break;
    case ToolIcon::Help:
        p.setBrush(QColor(40, 110, 200));
        p.drawEllipse(0, 0, 15, 15);
        // Text is drawn with the pen, not the brush, so the pen turns white only after the disc
        // has its dark outline.
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case ToolIcon::Print:
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(1, 6, 14, 7);
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 8, 5);
        p.drawRect(4, 11, 8, 4);
        break;
    case ToolIcon::LabelAdd:
        p.setPen(QPen(QColor(30, 130, 50), 3));
        p.drawLine(8, 2, 8, 14);
        p.drawLine(2, 8, 14, 8);
        break;
    case ToolIcon::LabelLoad:
        page(p);
        p.setPen(QPen(QColor(30, 80, 160), 2));
        p.drawLine(8, 5, 8, 12);
        p.drawLine(5, 9, 8, 12);
        p.drawLine(11, 9, 8, 12);
        break;
    case ToolIcon::ClearAll:
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 9, 9);
        p.drawRect(6, 6, 9, 9);
        p.setPen(QPen(QColor(200, 30, 30), 2));
        p.drawLine(4, 12, 14, 2);
        break;
    case ToolIcon::LabelSheet:
        // A sheet with two discs on it.
        page(p);
        p.setBrush(QColor(150, 190, 240));
        p.drawEllipse(5, 3, 6, 5);
        p.drawEllipse(5, 9, 6, 5);
        break;
    case ToolIcon::Close:
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(1, 1, 14, 14);
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.drawLine(5, 5, 11, 11);
        p.drawLine(11, 5, 5, 11);
        break;
    }
    // The painter lets go of the pixmap before the icon copies it; a pixmap should not be handed
    // on while painting on it is active.
    p.end();
    return QIcon(pix);
}

}  // namespace

QIcon ToolBarIcon(ToolIcon icon)
{
    const QString name = QString::fromLatin1(themeName(icon));
    // The plain name goes first, then its symbolic variant, such as edit-cut and
    // edit-cut-symbolic. Asking hasThemeIcon() is what makes the fallback work, since fromTheme()
    // would give an empty icon for a name the theme lacks.
    for (const QString& candidate : {name, name + QStringLiteral("-symbolic")})
        if (QIcon::hasThemeIcon(candidate))
            return QIcon::fromTheme(candidate);
    return drawnIcon(icon);
}

QIcon ProgramIcon()
{
    // A disc label with its centre hole.
    QPixmap pix(48, 48);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(24, 24, 23);
    g.setColorAt(0, QColor(250, 250, 255));
    g.setColorAt(1, QColor(90, 140, 220));
    p.setBrush(g);
    p.setPen(QPen(QColor(40, 60, 120), 1.5));
    // The outline is centred on the ellipse's edge, so half its width, 0.75, lies outside: it
    // spans 0.75 to 47.25 and is not clipped by the 48 pixels. The hole, from 17 to 31, shares the
    // centre at 24.
    p.drawEllipse(QRectF(1.5, 1.5, 45, 45));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(17, 17, 14, 14));
    p.end();
    return QIcon(pix);
}

}  // namespace pendra
