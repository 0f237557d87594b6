// Acting on the main window while its long work runs, from the window's
// own event loop.
#pragma once

#include <QTimer>
#include <functional>
#include <utility>

#include "support/MainWindowHarness.h"
#include "ui/WorkProgress.h"

namespace kanaforge::test {

// Runs act once, from the window's event loop, as soon as long work runs
// and ready() holds.
class DuringWork {
public:
    DuringWork(MainWindowHarness& h, std::function<bool()> ready, std::function<void()> act)
        : ready_(std::move(ready)), act_(std::move(act)) {
        const auto& progress = h.Find<WorkProgress>(QStringLiteral("WorkProgress"));
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this, &progress] {
            if (done_ || progress.isHidden() || !ready_()) return;
            done_ = true;
            act_();
        });
        timer_.start(5);
    }
    bool Done() const { return done_; }

private:
    std::function<bool()> ready_;
    std::function<void()> act_;
    QTimer timer_;
    bool done_ = false;
};

}  // namespace kanaforge::test
