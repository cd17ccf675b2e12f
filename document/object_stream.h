#pragma once
// The object stream: the self-describing encoding of an item's published properties by
// name ("TPF0", class name, properties, end markers). Label files store images and
// multi-line texts this way; the clipboard carries every item kind in it.
#include "document/items.h"
#include "platform/bytes.h"

namespace pendra {

// Appends the encoding of `item`.
void WriteObjectStream(ByteWriter& stream, const TLabelItem& item);
// Reads one encoded object into the existing `item` (its class chosen by the caller),
// leaving the position just after the final 0x00. Fails with a PendraError.
void ReadObjectStream(ByteReader& stream, TLabelItem& item);

}  // namespace pendra
