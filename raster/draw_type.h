#pragma once
// The fills GradientFill paints, which are a shape's fill types; a label's background fill
// uses the same numbers.
#include <cstdint>

namespace pendra {

enum TDrawType : uint8_t { dtLine, dtFlood, dtHorz, dtVert, dtEllipse, dtRect };

}  // namespace pendra
