// Long work of the main window off its thread: the progress and 「中止」 in
// the status bar, every other command held until the work ends, and a close
// asked for meanwhile.
#include <QAction>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QWidgetAction>
#include <utility>
#include <vector>

#include "ui/BackgroundWork.h"
#include "ui/FmMain.h"
#include "ui/WorkProgress.h"

namespace kanaforge {

namespace {

// Every command of the window disabled: its entries (and so their
// shortcuts), the menu bar, the tool bars, the lists and the buttons between
// them. Each gets back its own state at the end.
class CommandsHeld {
public:
    explicit CommandsHeld(QMainWindow& window) {
        // A tool bar's widget actions would pass their own state on to
        // their widgets (BtnRun) when given back; the bar is held instead.
        for (QAction* action : window.findChildren<QAction*>())
            if (qobject_cast<QWidgetAction*>(action) == nullptr) Hold(action);
        Hold(window.menuBar());
        for (QToolBar* bar : window.findChildren<QToolBar*>()) Hold(bar);
        Hold(window.centralWidget());
    }
    CommandsHeld(const CommandsHeld&) = delete;
    CommandsHeld& operator=(const CommandsHeld&) = delete;
    ~CommandsHeld() {
        for (const auto& [action, enabled] : actions_)
            if (action) action->setEnabled(enabled);
        for (const auto& [widget, enabled] : widgets_)
            if (widget) widget->setEnabled(enabled);
    }

private:
    void Hold(QAction* action) {
        actions_.emplace_back(action, action->isEnabled());
        action->setEnabled(false);
    }
    void Hold(QWidget* widget) {
        widgets_.emplace_back(widget, widget->isEnabled());
        widget->setEnabled(false);
    }

    std::vector<std::pair<QPointer<QAction>, bool>> actions_;
    std::vector<std::pair<QPointer<QWidget>, bool>> widgets_;
};

}  // namespace

void TFormMain::CreateWorkProgress() {
    WorkBar = new WorkProgress(*this, StatusBar1);
    StatusBar1->addPermanentWidget(WorkBar);
}

bool TFormMain::RunLongWork(const std::function<void(StatusSink&)>& work,
                            std::optional<std::uint64_t> readBytes) {
    WorkWatch& watch = readBytes ? WorkBar->BeginReading(*readBytes) : WorkBar->BeginWaiting();
    const auto ended = qScopeGuard([this] {
        WorkBar->End();
        // Queued: the close comes once the command that ran the work has
        // ended.
        if (std::exchange(closeAfterWork_, false))
            QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
    });
    const CommandsHeld held(*this);
    try {
        RunInBackground([&] { work(watch); });
    } catch (...) {
        if (!watch.StopRequested()) throw;
    }
    return !watch.StopRequested();
}

bool TFormMain::StopLongWorkToClose() {
    if (!WorkBar->Running()) return false;
    closeAfterWork_ = true;
    WorkBar->RequestStop();
    return true;
}

}  // namespace kanaforge
