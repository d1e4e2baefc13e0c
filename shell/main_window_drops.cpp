#include "shell/main_window_drops.h"

#include "platform/doc_manager.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QUrl>

namespace {

class CDropFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::DragEnter) {
            auto* e = static_cast<QDragEnterEvent*>(event);
            if (e->mimeData()->hasUrls()) {
                e->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            // The program has one document: the first local file is the one opened.
            for (const QUrl& url : e->mimeData()->urls())
                if (url.isLocalFile()) {
                    e->acceptProposedAction();
                    AfxGetDocManager()->OpenDocumentFile(url.toLocalFile().toUtf8().constData());
                    return true;
                }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void AcceptDroppedFiles(QMainWindow* window)
{
    window->setAcceptDrops(true);
    window->installEventFilter(new CDropFilter(window));
}
