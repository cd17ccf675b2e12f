#pragma once
// What one read of an untrusted file may make in pixels. A few bytes of a file can claim a
// label-sized shape, a decoded picture or (in a layout) a label's rendering; the reader
// charges each to one budget for the whole file before it is made (a picture right after
// it is decoded, the decoder bounding each one), so that a file's pictures together stay
// within kMostReadPixels (document/label_limits.h). A charge beyond it, or a shape beyond
// kMostShapePixels, fails with a PendraError.
#include <cstdint>

namespace pendra {

class Picture;
class TShapeItem;

class PixelBudget {
public:
    // A filled shape's picture, before it is prepared.
    void chargeShape(const TShapeItem& item);
    // The decoded pixels an image item's picture holds (a metafile holds none until drawn).
    void chargePicture(const Picture& picture);
    // A placement's rendering of its label, in a layout file.
    void chargeLabel(int32_t widthPx, int32_t heightPx);

private:
    void charge(int64_t pixels);

    int64_t used_ = 0;
    bool labels_ = false;
};

}  // namespace pendra
