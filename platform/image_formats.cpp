/*
 * Queries Qt's image formats on the global pool, discarding the list.
 */
#include "platform/image_formats.h"

#include <QImageReader>
#include <QThreadPool>

namespace pendra {

void prepareImageFormats()
{
    QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
}

}  // namespace pendra
