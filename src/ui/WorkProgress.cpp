/*
 * Shows how far a long job has come and lets the user ask it to stop. Each Begin call resets the
 * one shared watch_ and hands it to the caller; a timer then reads the byte count from it, so the
 * window's events must be processed while the job runs. A stop is only a request recorded in
 * watch_: the display stays until the caller calls End.
 */
#include "ui/WorkProgress.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>

namespace kanaforge {

namespace {

constexpr int kRefreshMs = 50;
// A fixed number of steps keeps the bar's int range independent of the 64-bit byte count.
constexpr int kBarSteps = 1000;
constexpr int kBarWidth = 120;
constexpr double kMegabyte = 1024.0 * 1024.0;

QString Megabytes(std::uint64_t bytes) {
    return QString::number(static_cast<double>(bytes) / kMegabyte, 'f', 1);
}

}  // namespace

WorkProgress::WorkProgress(QWidget& window, QWidget* parent)
    : QWidget(parent),
      bar_(new QProgressBar(this)),
      amount_(new QLabel(this)),
      stop_(new QPushButton(QStringLiteral("中止"), this)),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), &window)) {
    setObjectName(QStringLiteral("WorkProgress"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    amount_->setObjectName(QStringLiteral("LblWorkAmount"));
    bar_->setObjectName(QStringLiteral("BarWork"));
    bar_->setAccessibleName(QStringLiteral("進み具合"));
    bar_->setTextVisible(false);
    bar_->setFixedWidth(kBarWidth);
    stop_->setObjectName(QStringLiteral("BtnStopWork"));
    stop_->setToolTip(QStringLiteral("読みこみと解析を中止します（Esc）"));
    // Clicking the button leaves the keyboard focus where it was.
    stop_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(amount_);
    row->addWidget(bar_);
    row->addWidget(stop_);

    // The shortcut is a child of the window, so Esc works wherever the focus is in it. It is
    // enabled only between Begin and End, which leaves Esc free at other times.
    escape_->setContext(Qt::WindowShortcut);
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &WorkProgress::RequestStop);
    connect(stop_, &QPushButton::clicked, this, &WorkProgress::RequestStop);
    refresh_.setInterval(kRefreshMs);
    connect(&refresh_, &QTimer::timeout, this, &WorkProgress::Refresh);
    hide();
}

WorkWatch& WorkProgress::BeginReading(std::uint64_t totalBytes) {
    Begin(totalBytes, true);
    return watch_;
}

WorkWatch& WorkProgress::BeginWaiting() {
    Begin(0, false);
    return watch_;
}

void WorkProgress::Begin(std::uint64_t totalBytes, bool reading) {
    // Must come before Refresh, which returns early while a stop request from the previous job
    // still stands.
    watch_.Reset();
    totalBytes_ = totalBytes;
    reading_ = reading;
    if (reading && totalBytes > 0)
        bar_->setRange(0, kBarSteps);
    else
        bar_->setRange(0, 0);  // to and fro: the end is not known
    bar_->setValue(0);
    amount_->setVisible(reading);
    stop_->setEnabled(true);
    escape_->setEnabled(true);
    running_ = true;
    // Fills in the amount before the widget appears, so the text of an earlier job is not seen.
    Refresh();
    show();
    refresh_.start();
}

void WorkProgress::End() {
    refresh_.stop();
    escape_->setEnabled(false);
    running_ = false;
    hide();
}

void WorkProgress::RequestStop() {
    if (!running_) return;
    watch_.RequestStop();
    stop_->setEnabled(false);
    amount_->setText(QStringLiteral("中止しています.."));
    // The label is hidden while waiting, so it has to be shown for this text. Refresh leaves the
    // text alone once a stop is requested.
    amount_->setVisible(true);
}

void WorkProgress::Refresh() {
    if (!reading_ || watch_.StopRequested()) return;
    const std::uint64_t bytes = watch_.BytesRead();
    if (totalBytes_ == 0) {
        amount_->setText(Megabytes(bytes) + QStringLiteral(" MB"));
        return;
    }
    // More bytes than announced may be counted; the cap keeps the bar within its range.
    const std::uint64_t shown = std::min(bytes, totalBytes_);
    // Multiplies before dividing, since the integer quotient alone would be 0 until the end. 3 MB
    // of 12 MB gives 250 of 1000 steps and the text 3.0 / 12.0 MB.
    bar_->setValue(static_cast<int>(shown * kBarSteps / totalBytes_));
    amount_->setText(Megabytes(shown) + QStringLiteral(" / ") + Megabytes(totalBytes_) +
                     QStringLiteral(" MB"));
}

}  // namespace kanaforge
