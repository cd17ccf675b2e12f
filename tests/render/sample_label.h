#pragma once
// The sample label of the fixtures: a CD label holding every item kind and arrangement,
// built through the document model.
#include "document/label_document.h"

namespace pendra::test {

void BuildSampleLabel(LabelDocument& document);

}  // namespace pendra::test
