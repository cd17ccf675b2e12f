/*
 * Accepts drags that carry URLs and, on the drop, queues the local paths among them for the
 * receiver.
 */
#include "controls/file_drops.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QUrl>

namespace pendra {

void AcceptFileDrag(QDragEnterEvent* e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void TakeDroppedFilesLater(QObject* receiver, QDropEvent* e, std::function<void(const QStringList&)> take)
{
    // Read now, as the event's data ends with the drop; a drop of web links alone yields an empty
    // list.
    QStringList paths;
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    e->acceptProposedAction();
    QMetaObject::invokeMethod(
        receiver, [take = std::move(take), paths] { take(paths); }, Qt::QueuedConnection);
}

}  // namespace pendra
