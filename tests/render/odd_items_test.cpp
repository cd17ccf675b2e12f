// Items read from a file may hold any values: drawing them must neither fail nor overflow.
#include "document/label_document.h"
#include "document/shape_image.h"
#include "render/item_drawing.h"
#include "render/label_canvas.h"
#include "render_test_support.h"

#include <gtest/gtest.h>
#include <limits>

namespace pendra {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Builds items whose positions, sizes and pitches lie at the ends of the 32-bit range, so that
// plain int sums such as left plus width would overflow.
std::vector<std::unique_ptr<TLabelItem>> oddItems()
{
    std::vector<std::unique_ptr<TLabelItem>> items;
    // Each text type takes its own way through layout, so each is tried with both the largest and
    // the smallest pitch.
    for (const TTextTypes type : {ttHorizone, ttVertical, ttArcUp, ttArcDn}) {
        for (const int32_t pitch : {kMax, kMin}) {
            auto t = std::make_unique<TTextItem>();
            t->Text = "ABC";
            t->TextType = type;
            t->FontName = "IPAGothic";
            t->FontSize = 12;
            t->TextPich = pitch;
            t->Left = kMax - 5;
            t->Top = kMin + 5;
            t->ZeroX = kMin;
            t->ZeroY = kMax;
            // Switches on the six lowest style bits together, so that their strokes are drawn with
            // the extreme pen width as well.
            t->TextStyle = TTextStyles::fromBits(0x3F);
            t->PenWidth = kMax;
            items.push_back(std::move(t));
        }
    }
    auto list = std::make_unique<TTextListItem>();
    list->Lines = {"abc", "def"};
    list->Font.Name = "@IPAGothic";
    list->CharPich = kMax;
    list->LinePich = kMax;
    list->Left = kMax - 10;
    list->Top = kMax - 10;
    list->Width = kMax;
    list->Height = kMax;
    items.push_back(std::move(list));
    auto vertical = std::make_unique<TTextListItem>();
    vertical->Lines = {"abc", "def"};
    vertical->Vertical = true;
    vertical->CharPich = kMin;
    vertical->Left = kMin;
    vertical->Width = kMax;
    vertical->Height = kMax;
    items.push_back(std::move(vertical));
    // The size is ordinary; it is the right edge, kMax + 5, that no longer fits.
    auto shape = std::make_unique<TShapeItem>();
    shape->Left = kMax;
    shape->Top = kMin;
    shape->Width = 5;
    shape->Height = 5;
    shape->DrawStyle = dsRound;
    shape->DrawType = dtFlood;
    PrepareShapeImage(*shape);
    items.push_back(std::move(shape));
    auto image = std::make_unique<TImageItem>();
    image->Left = kMax;
    image->Width = kMax;
    image->Height = -5;
    image->DrawStyle = dsEllipse;
    items.push_back(std::move(image));
    auto line = std::make_unique<TLineItem>();
    // The difference of the end points needs 33 bits, and the pen width is negative.
    line->StartPoint = QPoint(kMin, kMin);
    line->EndPoint = QPoint(kMax, kMax);
    line->PenWidth = -3;
    items.push_back(std::move(line));
    return items;
}

TEST(OddItems, AreDrawnAndMarkedWithoutFailing)
{
    LabelDocument doc;
    for (auto& item : oddItems())
        doc.AppendItem(std::move(item), 0);
    EditorCanvasState state;
    state.ZoomPercent = 200;
    QImage box;
    RefreshCanvas(box, doc, state);
    // The default CD is 484 pixels wide, at 200 % 968: the items have not changed the canvas size.
    EXPECT_EQ(box.size(), QSize(968, 968));
    for (int i = 0; i < doc.ItemCount(); ++i) {
        doc.SelectedIndex = i;
        const QImage before = box;
        Canvas canvas(&box, 96);
        ToggleSelectionMarks(canvas, doc, state);
        // The second call takes the marks away again, so the next item starts from an unmarked
        // image and state.
        ToggleSelectionMarks(canvas, doc, state);
        // Ends the painting while the Canvas still exists, so that box is complete when compared.
        canvas.painter().end();
        EXPECT_EQ(box, before) << i;
    }
}

}  // namespace
}  // namespace pendra
