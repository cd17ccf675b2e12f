/*
 * Queues the making of a label on a pool thread and hands the result back through a future. The
 * worker sets up the document, reads the file over it, draws it if it fits, then lets go of
 * thread-bound recordings.
 */
#include "render/label_preparation.h"

#include "document/label_limits.h"
#include "platform/color.h"
#include "render/label_canvas.h"

#include <QGuiApplication>
#include <QPromise>
#include <QThreadPool>

namespace pendra {

namespace {

PreparedLabel prepare(const LabelSetup& start, int ppi, const QString& path, EditorCanvasState view,
                      const QPalette& palette)
{
    const ThreadPalette systemColors(palette);
    PreparedLabel p{std::make_unique<LabelDocument>(), OpenResult::Refused, nullptr, std::move(view), false};
    LabelDocument& label = *p.document;
    NewLabel(label, start, ppi);
    if (!path.isEmpty()) {
        try {
            p.opened = OpenLabelFile(label, path, ppi);
        } catch (...) {
            // Kept as a value so that drawing still goes ahead with whatever the document now
            // holds.
            p.failure = std::current_exception();
        }
    }
    // Tested after the read, which may have changed the sizes.
    if (LabelFits(label.LabelWidthPx, label.LabelHeightPx, label.InnerDiameterPx)) {
        try {
            PrepareCanvas(label, p.view);
            p.drawn = true;
        } catch (...) {
            // The window draws it, and meets the failure, itself.
        }
    }
    // Also needed after a failed drawing, which may have recorded some items before it threw.
    p.view.LabelPicture.LeaveThread();
    return p;
}

}  // namespace

QFuture<PreparedLabel> PrepareLabel(const LabelSetup& start, int ppi, const QString& path, EditorCanvasState view)
{
    auto promise = std::make_shared<QPromise<PreparedLabel>>();
    QFuture<PreparedLabel> prepared = promise->future();
    promise->start();
    // The pool's std::function must be copyable, hence the shared pointers around move-only
    // values.
    QThreadPool::globalInstance()->start([promise, start, ppi, path, view = std::make_shared<EditorCanvasState>(std::move(view)),
                                          palette = QGuiApplication::palette()] {
        promise->addResult(prepare(start, ppi, path, std::move(*view), palette));
        promise->finish();
    });
    return prepared;
}

}  // namespace pendra
