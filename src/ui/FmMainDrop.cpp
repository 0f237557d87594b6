// Files dropped on the window: a text file is opened as by 「開いて解析..」
// (with Ctrl held, added as by 「追加で開いて解析..」); a selection file is
// opened as by 「抽出ﾌｧｲﾙを開く..」, asking first when the list is not empty.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "ui/FmMain.h"
#include "ui/WorkProgress.h"

namespace kanaforge {

namespace {

// The local file of a drop of exactly one file; empty for anything else.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || data->urls().size() != 1) return QString();
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return QString();
    const QString path = url.toLocalFile();
    return QFileInfo(path).isFile() ? path : QString();
}

}  // namespace

void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
    // Nothing is taken while long work holds the commands.
    if (WorkBar->Running()) return;
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty() || WorkBar->Running()) return;
    event->acceptProposedAction();
    OpenGivenFile(path, event->modifiers().testFlag(Qt::ControlModifier));
}

}  // namespace kanaforge
