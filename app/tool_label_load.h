#pragma once
// Reading a label of either generation for the batch tool's commands.
#include "document/label_document.h"

#include <QStringList>

namespace pendra::tool {

// The value of "--ppi N" among `options`, 96 when absent; fails on a bad value.
int ppiOption(const QStringList& options);
// Reads a ".vrx" or ".vrf" file into `document`; any other extension fails.
void loadLabel(LabelDocument& document, const QString& path, int ppi);

}  // namespace pendra::tool
