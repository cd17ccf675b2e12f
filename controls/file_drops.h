#pragma once
// Files dropped on a window from the desktop's file manager.
#include <QStringList>

#include <functional>

class QDragEnterEvent;
class QDropEvent;
class QObject;

namespace pendra {

// Accepts a drag that carries files.
void AcceptFileDrag(QDragEnterEvent* e);

// Accepts the drop and hands its local files to `take` once the drop has ended, in the
// event loop of `receiver` (unless it is gone by then): the file manager waits for the drop
// to finish, so the questions, dialogs and errors that the files bring come after it.
void TakeDroppedFilesLater(QObject* receiver, QDropEvent* e, std::function<void(const QStringList&)> take);

}  // namespace pendra
