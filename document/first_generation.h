#pragma once
// Import of first-generation label files (".vrf"): a CD label of 460 pixels holding texts,
// shapes and bitmap images on two layers.
#include "document/label_document.h"

#include <QByteArray>
#include <QString>

namespace pendra {

// Replaces the document's content by the file's; millimetre sizes from the fixed pixel
// sizes at `ppi`. On an error (a PendraError) the document holds what was read.
void ReadFirstGeneration(const QByteArray& bytes, LabelDocument& document, int ppi);
// ReadFirstGeneration with the hourglass shown while it reads.
void ImportFirstGeneration(LabelDocument& document, const QByteArray& bytes, int ppi);

}  // namespace pendra
