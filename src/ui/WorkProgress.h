// The progress of long work in the status bar: a bar that fills with the
// bytes read of the file's size (or moves to and fro while the end is not
// known, and during the analysis), the amount read, and the button 「中止」
// that, like Esc, asks the work to stop.
#pragma once

#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cstdint>

#include "scan/StatusSink.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;

namespace kanaforge {

// What the reading threads report, read by the window's thread.
class WorkWatch final : public StatusSink {
public:
    // Texts are shown by the window itself, on its own thread.
    void ShowStatus(const std::string&) override {}
    void ShowBytesRead(std::uint64_t count) override { bytes_ += count; }
    bool StopRequested() const override { return stop_; }

    void Reset() {
        bytes_ = 0;
        stop_ = false;
    }
    void RequestStop() { stop_ = true; }
    std::uint64_t BytesRead() const { return bytes_; }

private:
    std::atomic<std::uint64_t> bytes_{0};
    std::atomic<bool> stop_{false};
};

class WorkProgress final : public QWidget {
    Q_OBJECT
public:
    // window: where Esc asks to stop.
    explicit WorkProgress(QWidget& window, QWidget* parent = nullptr);

    // Shows the progress of a read of totalBytes (0: not known) and offers
    // to stop it; a fresh watch for the reading threads.
    WorkWatch& BeginReading(std::uint64_t totalBytes);
    // Shows work whose end is not known, such as the analysis; a fresh
    // watch that only hears the stop request.
    WorkWatch& BeginWaiting();
    void End();
    bool Running() const { return running_; }
    // Whether 「中止」 or Esc was pressed since the work began.
    bool StopRequested() const { return watch_.StopRequested(); }
    void RequestStop();

private:
    void Begin(std::uint64_t totalBytes, bool reading);
    void Refresh();

    WorkWatch watch_;
    std::uint64_t totalBytes_ = 0;
    bool reading_ = false;
    bool running_ = false;
    QProgressBar* bar_;
    QLabel* amount_;
    QPushButton* stop_;
    QShortcut* escape_;
    QTimer refresh_;
};

}  // namespace kanaforge
