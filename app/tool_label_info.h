#pragma once
// The items of a label as `info` prints them, for the label and the layout file.
#include "document/label_document.h"

#include <QJsonArray>

namespace pendra::tool {

QJsonArray labelItemsInfo(const LabelDocument& document);

}  // namespace pendra::tool
