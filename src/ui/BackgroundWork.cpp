#include "ui/BackgroundWork.h"

#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

namespace kanaforge {

void RunInBackground(const std::function<void()>& work) {
    std::exception_ptr failure;
    const std::unique_ptr<QThread> thread(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop waiting;
    // Queued to this thread: the loop below is running when it arrives.
    QObject::connect(thread.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    thread->start();
    if (thread->isRunning() || thread->isFinished())
        waiting.exec();
    else
        work();  // no thread to be had: the window waits, but the work is done
    thread->wait();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace kanaforge
