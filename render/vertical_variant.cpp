/*
 * Draws text in faces whose name begins with '@' by turning the plain face 270 degrees. One-byte
 * characters are drawn turned; two-byte ones stand upright, shifted where their vertical glyph
 * sits elsewhere, unless that glyph is itself just the ordinary one on its side. VerticalForms
 * finds this out through HarfBuzz and remembers the answer per character. VerticalVariantFont
 * switches to the upright font only while drawing such a character, so between calls the canvas
 * holds the turned font that callers measure with.
 */
#include "render/vertical_variant.h"

#include <hb.h>

#include <cmath>

namespace pendra {

bool IsVerticalVariantName(std::string_view faceName) { return !faceName.empty() && faceName.front() == '@'; }

// A HarfBuzz face over the tables of the font Qt resolved, so that glyph numbers agree.
struct VerticalForms::HarfBuzz {
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
    // Both pointers stay null when the raw font is invalid; HarfBuzz's destroy functions accept
    // null.
    ~HarfBuzz()
    {
        hb_font_destroy(font);
        hb_face_destroy(face);
    }
};

namespace {

hb_blob_t* tableOf(hb_face_t*, hb_tag_t tag, void* user)
{
    const char name[5] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), 0};
    // The table bytes live on the heap because the blob only points at them; HarfBuzz runs the
    // deleter when it lets go of the blob.
    auto* bytes = new QByteArray(static_cast<QRawFont*>(user)->fontTable(name));
    return hb_blob_create(bytes->constData(), static_cast<unsigned>(bytes->size()), HB_MEMORY_MODE_READONLY, bytes,
                          [](void* b) { delete static_cast<QByteArray*>(b); });
}

bool near(double a, double b) { return std::abs(a - b) <= 1.5; }

}  // namespace

VerticalForms::VerticalForms(const QFont& font) : raw_(QRawFont::fromFont(font)), hb_(std::make_unique<HarfBuzz>())
{
    if (!raw_.isValid())
        return;
    // The face keeps the address of raw_ and fetches tables through it on demand, so raw_ must
    // neither move nor die before the face.
    hb_->face = hb_face_create_for_tables(tableOf, &raw_, nullptr);
    hb_->font = hb_font_create(hb_->face);
}

// Defined here because the unique_ptr can only delete HarfBuzz where that type is complete.
VerticalForms::~VerticalForms() = default;

VerticalForm VerticalForms::of(char32_t ch)
{
    if (auto known = known_.find(ch); known != known_.end())
        return known->second;
    VerticalForm form;
    hb_codepoint_t nominal = 0;
    if (hb_->font && hb_font_get_nominal_glyph(hb_->font, ch, &nominal)) {
        hb_buffer_t* buffer = hb_buffer_create();
        const uint32_t text[] = {static_cast<uint32_t>(ch)};
        hb_buffer_add_utf32(buffer, text, 1, 0, 1);
        // Set before the guess, which fills in only the properties still unset and would otherwise
        // choose the direction from the script.
        hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
        hb_buffer_guess_segment_properties(buffer);
        const hb_feature_t features[] = {{HB_TAG('v', 'e', 'r', 't'), 1, 0, ~0u}, {HB_TAG('v', 'r', 't', '2'), 1, 0, ~0u}};
        hb_shape(hb_->font, buffer, features, 2);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        // Anything but exactly one glyph counts as having no vertical form.
        const hb_codepoint_t vertical = count == 1 ? info[0].codepoint : nominal;
        hb_buffer_destroy(buffer);
        if (vertical != nominal) {
            const QRectF upright = raw_.boundingRect(nominal), alternate = raw_.boundingRect(vertical);
            const bool square = near(upright.width(), upright.height());
            // A dash 20 wide and 4 high whose alternate is 4 by 20 is merely turned. For a nearly
            // square glyph the boxes cannot show a turn, so it is treated as moved by the distance
            // between the top left corners.
            if (!square && near(alternate.width(), upright.height()) && near(alternate.height(), upright.width()))
                form.kind = VerticalForm::Turned;
            else
                form = {VerticalForm::Moved, alternate.topLeft() - upright.topLeft()};
            form.glyph = vertical;
        }
    }
    // Characters without a vertical form are stored too, so each is shaped only once.
    known_.emplace(ch, form);
    return form;
}

VerticalVariantFont::VerticalVariantFont(Canvas& canvas, const std::string& faceName, bool bold, bool italic,
                                         bool underline, bool strikeOut)
    : canvas_(canvas)
{
    // Read from the font the caller has already set, before setLogFont replaces it.
    turned_.height = canvas.textHeight(QStringLiteral("H"));
    turned_.escapement = 2700;
    turned_.orientation = 2700;
    turned_.weight = bold ? 700 : 0;
    turned_.italic = italic;
    turned_.underline = underline;
    turned_.strikeOut = strikeOut;
    turned_.charSet = 1;
    turned_.quality = 2;
    turned_.faceName = IsVerticalVariantName(faceName) ? faceName.substr(1) : faceName;
    upright_ = turned_;
    upright_.escapement = 0;
    upright_.orientation = 0;
    canvas_.setLogFont(upright_);
    // Built while the upright font is set, so that glyph boxes are compared unturned; the turned
    // font goes on afterwards.
    forms_ = std::make_unique<VerticalForms>(canvas_.qfont());
    canvas_.setLogFont(turned_);
}

void VerticalVariantFont::draw(int x, int y, const TextCharacter& ch)
{
    const QString& text = ch.text;
    const VerticalForm form = !ch.twoByte || text.isEmpty() ? VerticalForm{VerticalForm::Turned, {}}
                                                             : forms_->of(text.toUcs4().value(0));
    if (form.kind == VerticalForm::Turned) {
        canvas_.textOut(x, y, text);
        return;
    }
    // The turned cell spans [x - cell, x) across and [y, y + advance) down; the upright
    // glyph is centred in it.
    const int cell = canvas_.textHeight(text);
    const int advance = canvas_.textWidth(text);
    const QPoint moved = form.offset.toPoint();
    canvas_.setLogFont(upright_);
    // With a cell of 24 and an advance of 20, the glyph starts at x - 22, leaving 2 on either
    // side, and at y - 2. Both sizes were measured before the switch to the upright font.
    canvas_.textOut(x - cell + (cell - advance) / 2 + moved.x(), y + (advance - cell) / 2 + moved.y(), text);
    // The next character is measured and drawn on the assumption that the turned font is back.
    canvas_.setLogFont(turned_);
}

}  // namespace pendra
