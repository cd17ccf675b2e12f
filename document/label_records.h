#pragma once
// Pieces the label file and the first-generation import share.
#include "document/label_document.h"
#include "platform/bytes.h"

#include <string>

namespace pendra {

// A short string in a record: an int32 size (the text's length plus 1, from 1 to 256),
// then the length byte and the text.
void WriteRecordString(ByteWriter& out, const std::string& text);
std::string ReadRecordString(ByteReader& in, const char* what);

// On leaving the reader, by any path, puts every item whose layer index names no layer
// of the document on the base layer.
class LayerIndexClamp {
public:
    explicit LayerIndexClamp(LabelDocument& document) : document_(document) {}
    ~LayerIndexClamp();
    LayerIndexClamp(const LayerIndexClamp&) = delete;
    LayerIndexClamp& operator=(const LayerIndexClamp&) = delete;

private:
    LabelDocument& document_;
};

}  // namespace pendra
