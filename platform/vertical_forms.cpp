/*
 * Finds a face's vertical glyphs by shaping one character at a time from top to bottom and
 * comparing the result with its nominal glyph. The constructor sets up a HarfBuzz font that
 * fetches its tables from the stored QRawFont, and glyph() remembers each answer, including 0.
 */
#include "platform/vertical_forms.h"

#include <hb.h>

namespace pendra {

struct VerticalForms::HarfBuzz {
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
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
    // The blob points into these bytes without copying them, so they live on the heap until
    // HarfBuzz releases the blob and the callback deletes them.
    auto* bytes = new QByteArray(static_cast<QRawFont*>(user)->fontTable(name));
    return hb_blob_create(bytes->constData(), static_cast<unsigned>(bytes->size()), HB_MEMORY_MODE_READONLY, bytes,
                          [](void* b) { delete static_cast<QByteArray*>(b); });
}

}  // namespace

VerticalForms::VerticalForms(const QRawFont& font) : raw_(font), hb_(std::make_unique<HarfBuzz>())
{
    if (!raw_.isValid())
        return;
    // HarfBuzz keeps the address of raw_, which must therefore outlive the face; being declared
    // before hb_, it is destroyed after it. For an invalid font both pointers stay null and
    // glyph() gives 0.
    hb_->face = hb_face_create_for_tables(tableOf, &raw_, nullptr);
    hb_->font = hb_font_create(hb_->face);
}

VerticalForms::~VerticalForms() = default;

uint32_t VerticalForms::glyph(char32_t ch)
{
    if (auto known = known_.find(ch); known != known_.end())
        return known->second;
    uint32_t vertical = 0;
    hb_codepoint_t nominal = 0;
    if (hb_->font && hb_font_get_nominal_glyph(hb_->font, ch, &nominal)) {
        hb_buffer_t* buffer = hb_buffer_create();
        const uint32_t text[] = {static_cast<uint32_t>(ch)};
        hb_buffer_add_utf32(buffer, text, 1, 0, 1);
        hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
        hb_buffer_guess_segment_properties(buffer);
        const hb_feature_t features[] = {{HB_TAG('v', 'e', 'r', 't'), 1, 0, ~0u},
                                         {HB_TAG('v', 'r', 't', '2'), 1, 0, ~0u}};
        hb_shape(hb_->font, buffer, features, 2);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        // A result of several glyphs cannot be given as one number, so it counts as no vertical
        // form.
        if (count == 1 && info[0].codepoint != nominal)
            vertical = info[0].codepoint;
        hb_buffer_destroy(buffer);
    }
    known_.emplace(ch, vertical);
    return vertical;
}

}  // namespace pendra
