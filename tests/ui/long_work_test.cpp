// Reading and analysing an input file off the window's thread: the progress
// and 「中止」 in the status bar, the commands held meanwhile, a stopped
// command that changes nothing, a close while the work runs, and the
// event loop's latency during a long read (printed, for the README).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "support/DuringWork.h"
#include "support/MainWindowHarness.h"
#include "ui/MemoText.h"
#include "ui/WorkProgress.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

const char* const kFourWords = "ui_input_four_katakana_words.txt";

// A writer that feeds a FIFO with katakana lines and keeps it open, so
// that its reader never comes to the end, until it is destroyed.
class EndlessWriter {
public:
    explicit EndlessWriter(const QString& path) : path_(QFile::encodeName(path)) {
        thread_ = std::thread([this] { Write(); });
    }
    EndlessWriter(const EndlessWriter&) = delete;
    EndlessWriter& operator=(const EndlessWriter&) = delete;
    ~EndlessWriter() {
        stop_ = true;
        thread_.join();
    }

private:
    void Write() {
        int fd = -1;
        // O_NONBLOCK: opening waits for no reader, so that the writer can
        // give up when none comes.
        while (fd < 0 && !stop_) {
            fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (fd < 0) return;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        const QByteArray lines =
            QByteArray::fromStdString(Sjis(QStringLiteral("ゼルダ\r\nリンク\r\n"))).repeated(20000);
        for (qsizetype done = 0; done < lines.size() && !stop_;) {
            const ssize_t n = ::write(fd, lines.constData() + done, lines.size() - done);
            if (n <= 0) break;
            done += n;
        }
        while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::close(fd);
    }

    QByteArray path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

QString AmountShown(MainWindowHarness& h) {
    return h.Find<QLabel>(QStringLiteral("LblWorkAmount")).text();
}

enum class Source { SilentPipe, PipeWithWords, DevZero };
enum class StopBy { Button, Escape };

}  // namespace

class LongWorkTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    void stoppedReadChangesNothing_data();
    void stoppedReadChangesNothing();
    void closeStopsTheWorkFirst();
    void eventLoopLatencyWhileReading();

private:
    QString Fifo(const QString& name) const {
        const QString path = dir_->filePath(name);
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0) qFatal("mkfifo failed");
        return path;
    }
    std::unique_ptr<QTemporaryDir> dir_;
};

void LongWorkTest::stoppedReadChangesNothing_data() {
    QTest::addColumn<bool>("add");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("stopBy");
    const int silent = int(Source::SilentPipe);
    const int words = int(Source::PipeWithWords);
    const int zero = int(Source::DevZero);
    const int button = int(StopBy::Button);
    const int escape = int(StopBy::Escape);
    QTest::newRow("open, pipe without writer, 中止") << false << silent << button;
    QTest::newRow("add, pipe without writer, Esc") << true << silent << escape;
    QTest::newRow("open, pipe with words, Esc") << false << words << escape;
    QTest::newRow("add, pipe with words, 中止") << true << words << button;
    QTest::newRow("open, /dev/zero, 中止") << false << zero << button;
    QTest::newRow("add, /dev/zero, Esc") << true << zero << escape;
}

// The words read before the stop are dropped with everything else: the
// lists, the model, the file names and the commands are as before.
void LongWorkTest::stoppedReadChangesNothing() {
    QFETCH(bool, add);
    QFETCH(int, source);
    QFETCH(int, stopBy);
    MainWindowHarness h;
    h.form.show();
    h.OpenInput("MnuOpenFile", kFourWords, PressYes);
    h.form.activateWindow();  // again, after the confirmation dialog
    QVERIFY(QTest::qWaitForWindowActive(&h.form));
    const std::vector<std::string> corpus = h.form.corpusWords().Words();
    const std::vector<std::string> fileWords = h.form.fileWords().Words();
    const kanaforge::NameModel model = h.form.nameModel();
    const kanaforge::NaturalCounts natural = h.form.naturalCounts();
    const std::vector<std::string> entries = h.ListSelect().Entries();
    const std::size_t cursorChanges = h.platform.cursorChanges.size();
    // The cursor while the work runs.
    ScreenCursor cursorMeanwhile = ScreenCursor::Normal;

    const QStringList held = {"MnuOpenFile", "MnuAddFile",   "MnuOpenSelect", "MnuSaveSelect",
                              "MnuUndo",     "MnuCreateRun", "MnuExit",       "BtnRun",
                              "ListSelect",  "ListCreate"};
    QStringList enabledBefore;
    for (const QString& name : held)
        if (h.Enabled(name)) enabledBefore << name;

    std::unique_ptr<EndlessWriter> writer;
    QString path = QStringLiteral("/dev/zero");
    if (Source(source) != Source::DevZero) path = Fifo(QStringLiteral("input.txt"));
    if (Source(source) == Source::PipeWithWords) writer = std::make_unique<EndlessWriter>(path);
    // Something has been read, where there is something to read.
    const auto ready = [&] {
        return Source(source) == Source::SilentPipe || AmountShown(h) != QStringLiteral("0.0 MB");
    };

    QStringList enabledMeanwhile;
    DuringWork stop(h, ready, [&] {
        for (const QString& name : held)
            if (h.Enabled(name)) enabledMeanwhile << name;
        if (h.form.menuBar()->isEnabled()) enabledMeanwhile << "menu bar";
        cursorMeanwhile = h.platform.cursor;
        auto& button = h.Find<QPushButton>(QStringLiteral("BtnStopWork"));
        if (StopBy(stopBy) == StopBy::Escape) QTest::keyClick(&h.form, Qt::Key_Escape);
        if (button.isEnabled()) {
            // Stopped all the same, so that the test ends.
            if (StopBy(stopBy) == StopBy::Escape)
                QTest::qFail("Esc did not stop", __FILE__, __LINE__);
            button.click();
        }
        QVERIFY(!button.isEnabled());
    });
    h.platform.NextFileName(path);
    h.Trigger(add ? "MnuAddFile" : "MnuOpenFile");

    QVERIFY(stop.Done());
    QCOMPARE(enabledMeanwhile, QStringList());
    QCOMPARE(cursorMeanwhile, ScreenCursor::Hourglass);
    QCOMPARE(h.form.corpusWords().Words(), corpus);
    QCOMPARE(h.form.fileWords().Words(), fileWords);
    QVERIFY(h.form.nameModel() == model);
    QVERIFY(h.form.naturalCounts() == natural);
    QCOMPARE(h.ListSelect().Entries(), entries);
    QCOMPARE(h.form.inputFileName(), DataFile(kFourWords));
    QCOMPARE(MemoLines(h.FileInfo()).front(),
             QStringLiteral("入力ﾌｧｲﾙ名 > %1 (Shift-JIS)").arg(kFourWords));
    // A stop is no failure, and nothing waits for an answer.
    QCOMPARE(h.platform.messages.size(), std::size_t{0});
    QCOMPARE(h.platform.dialogsShown, 1);
    QVERIFY(h.platform.ScriptDone());
    QCOMPARE(h.StatusText(), QString());
    QVERIFY(h.Find<WorkProgress>(QStringLiteral("WorkProgress")).isHidden());
    QCOMPARE(h.platform.cursorChanges.size(), cursorChanges + 2);
    QCOMPARE(h.platform.cursor, ScreenCursor::Normal);
    QStringList enabledAfter;
    for (const QString& name : held)
        if (h.Enabled(name)) enabledAfter << name;
    QCOMPARE(enabledAfter, enabledBefore);

    // The window goes on working.
    h.OpenInput("MnuAddFile", "ui_add_overlapping_words.txt", PressNo);
    QCOMPARE(h.form.corpusWords().Size(), corpus.size() + 1);
}

// Closing the window while a read runs stops the read; the close comes
// once it has ended, with the question about the unsaved list.
void LongWorkTest::closeStopsTheWorkFirst() {
    MainWindowHarness h;
    h.form.show();
    h.OpenInput("MnuOpenFile", kFourWords, PressYes);
    const std::vector<std::string> corpus = h.form.corpusWords().Words();
    DuringWork closing(
        h, [] { return true; }, [&] { h.form.close(); });
    h.platform.NextFileName(Fifo(QStringLiteral("silent.txt")));
    h.platform.NextChoice(Answer::No);
    h.Trigger("MnuAddFile");
    QVERIFY(closing.Done());
    QCOMPARE(h.form.corpusWords().Words(), corpus);
    QTRY_VERIFY(!h.form.isVisible());
    QCOMPARE(h.platform.questions.size(), std::size_t{1});
    QCOMPARE(h.platform.questions[0].text, QStringLiteral("抽出リストの変更を保存しますか？"));
}

// How long the window's event loop waits while a large file is read and
// analysed: the longest gap between the ticks of a 10 ms timer, printed.
// KANAFORGE_LATENCY_MIB sets the size (default 32 MiB).
void LongWorkTest::eventLoopLatencyWhileReading() {
    const int mebibytes = qEnvironmentVariableIntValue("KANAFORGE_LATENCY_MIB") > 0
                              ? qEnvironmentVariableIntValue("KANAFORGE_LATENCY_MIB")
                              : 32;
    const QString path = dir_->filePath(QStringLiteral("large.txt"));
    {
        QByteArray block;
        for (int i = 0; block.size() < (1 << 20); ++i)
            block += QByteArray::fromStdString(Sjis(QStringLiteral("　ある日、"))) +
                     QByteArray::number(i % 977) +
                     QByteArray::fromStdString(Sjis(
                         QStringLiteral("番目のカタカナ語ガラスとスープがテーブルに並んだ。\r\n")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int m = 0; m < mebibytes; ++m) QVERIFY(file.write(block) == block.size());
    }
    MainWindowHarness h;
    h.form.show();
    const auto& progress = h.Find<WorkProgress>(QStringLiteral("WorkProgress"));
    QElapsedTimer clock;
    qint64 last = -1;
    qint64 longest = 0;
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        if (progress.isHidden()) {
            last = -1;
            return;
        }
        const qint64 now = clock.elapsed();
        if (last >= 0) longest = std::max(longest, now - last);
        last = now;
        ++ticks;
    });
    clock.start();
    tick.start(10);
    h.platform.NextFileName(path);
    h.platform.NextDialogAs<TFormInput>(PressNo);
    h.Trigger("MnuOpenFile");
    const qint64 took = clock.elapsed();
    QVERIFY(h.form.fileWords().Size() > 0);
    qInfo(
        "event loop while a %d MiB file was read and analysed in %lld ms: %d ticks of a 10 ms "
        "timer, longest gap %lld ms",
        mebibytes, took, ticks, longest);
}

QTEST_MAIN(LongWorkTest)
#include "long_work_test.moc"
