// What the program keeps between runs: the settings store on its own, the
// main window restoring options, folders and recent files, the
// 「最近使ったﾌｧｲﾙ」 submenu, and files given on the command line.
#include "ui/Settings.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <algorithm>

#include "support/FormOptionControls.h"
#include "support/MainWindowHarness.h"
#include "ui/ConditionSettings.h"
#include "ui/FmOption.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

// Removes any file already at to, because QFile::copy refuses to overwrite one. A failed copy
// marks the running test as failed but returns only from this helper, not from the test that
// called it.
void CopyFixture(const QString& fixture, const QString& to) {
    QFile::remove(to);
    QVERIFY(QFile::copy(DataFile(fixture), to));
}

// Emits aboutToShow by hand, the signal QMenu sends just before it opens, so entries filled in at
// that moment can be read without a popup on the screen.
QStringList RecentMenuTexts(MainWindowHarness& h) {
    auto& menu = h.Find<QMenu>(QStringLiteral("MnuRecent"));
    emit menu.aboutToShow();
    QStringList texts;
    for (const QAction* entry : menu.actions()) texts << entry->text();
    return texts;
}

// Signals the menu as RecentMenuTexts does, then compares whole texts; null means no entry has
// that text. The menu may rebuild its entries at each signal, so use the action at once and fetch
// it anew later.
QAction* RecentEntry(MainWindowHarness& h, const QString& text) {
    auto& menu = h.Find<QMenu>(QStringLiteral("MnuRecent"));
    emit menu.aboutToShow();
    for (QAction* entry : menu.actions())
        if (entry->text() == text) return entry;
    return nullptr;
}

}  // namespace

// Tests that reach the store first make a TemporaryConfig, directly or as the first member of
// MainWindowHarness, so none finds what another stored. A slot ending in _data supplies the rows
// for the slot named without that ending.
class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void storeRoundTrip();
    void oneFileHoldsEverySetting();
    void badStoredValuesFallBack_data();
    void badStoredValuesFallBack();
    void recentFiles_data();
    void recentFiles();
    void startFolder();
    void windowRestoresOptionsFoldersAndRecentFiles();
    void missingRecentFileIsDropped();
    void givenFilesOpen();
    void droppedFiles_data();
    void droppedFiles();
};

// Saving and loading each call OpenSettingsStore for themselves, so the values compared have gone
// through the store and are not read off the object that was saved.
void SettingsTest::storeRoundTrip() {
    TemporaryConfig config;
    StoredSettings stored;
    // In order: length mode, source of the maximum, fixed length, custom maximum, style. The two
    // lengths differ, 7 and 11, so a mix-up of their keys would show.
    stored.options = {LengthMode::Fixed, MaxLengthSource::Custom, 7, 11, ComposeStyle::Natural};
    stored.windowGeometry = QByteArray("geometry");
    stored.inputFolder = QStringLiteral("/texts/入力");
    stored.selectFolder = QStringLiteral("/texts/抽出");
    stored.recentInputs = {QStringLiteral("/a/b.txt"), QStringLiteral("/a/c.txt")};
    // One list has two entries and this one has one, because an INI file writes a one-item string
    // list just like a plain string; it must still load as a list.
    stored.recentSelections = {QStringLiteral("/a/名前.sel")};
    SaveSettings(*OpenSettingsStore(), stored);

    const StoredSettings loaded = LoadSettings(*OpenSettingsStore());
    QCOMPARE(loaded.options.lengthMode, LengthMode::Fixed);
    QCOMPARE(loaded.options.maxLengthSource, MaxLengthSource::Custom);
    QCOMPARE(loaded.options.fixedLength, 7);
    QCOMPARE(loaded.options.customMaxLength, 11);
    QCOMPARE(loaded.options.composeStyle, ComposeStyle::Natural);
    QCOMPARE(loaded.windowGeometry, stored.windowGeometry);
    QCOMPARE(loaded.inputFolder, stored.inputFolder);
    QCOMPARE(loaded.selectFolder, stored.selectFolder);
    QCOMPARE(loaded.recentInputs, stored.recentInputs);
    QCOMPARE(loaded.recentSelections, stored.recentSelections);
}

// A hand-edited or damaged file gives the defaults, never a length a run
// cannot use.
// The window's settings and the conditions on the names live in one file;
// storing either keeps what the other stored.
void SettingsTest::oneFileHoldsEverySetting() {
    TemporaryConfig config;
    StoredSettings stored;
    stored.options = {LengthMode::Fixed, MaxLengthSource::Custom, 7, 11};
    stored.recentInputs = {QStringLiteral("/a/b.txt")};
    ConditionSettings conditions = DefaultConditionSettings();
    conditions.unique = true;
    conditions.endsWith = QStringList{QStringLiteral("ン")};
    conditions.inputEncoding = InputEncoding::Utf16Be;
    // The window's settings are saved before and after the conditions. The second save is the one
    // that would wipe the conditions if it rewrote the whole file.
    SaveSettings(*OpenSettingsStore(), stored);
    QCOMPARE(SaveConditionSettings(conditions), std::nullopt);
    stored.recentInputs.prepend(QStringLiteral("/a/c.txt"));
    SaveSettings(*OpenSettingsStore(), stored);

    QCOMPARE(LoadConditionSettings(), conditions);
    QCOMPARE(LoadSettings(*OpenSettingsStore()).recentInputs, stored.recentInputs);
    QCOMPARE(LoadSettings(*OpenSettingsStore()).options.fixedLength, 7);
    QStringList files;
    // Walks the whole sandbox, hidden files included, so a second settings file or a leftover
    // anywhere below it makes the comparison fail.
    QDirIterator found(config.Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext()) files << QDir(config.Path()).relativeFilePath(found.next());
    QCOMPARE(files, QStringList{QStringLiteral("kanaforge/kanaforge.conf")});
    QCOMPARE(SettingsFile(), config.Path() + QStringLiteral("/kanaforge/kanaforge.conf"));
}

// Each row spoils one key and leaves the others unset. Values are text, as in a file edited by
// hand, and cover a word in place of a number as well as numbers outside the range.
void SettingsTest::badStoredValuesFallBack_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("length mode out of range") << "generation/lengthMode"
                                              << "7";
    QTest::newRow("source not a number") << "generation/maxLengthSource"
                                         << "many";
    QTest::newRow("style out of range") << "generation/composeStyle"
                                        << "2";
    QTest::newRow("fixed length too long") << "generation/fixedLength"
                                           << "15";
    QTest::newRow("custom length too short") << "generation/customMaxLength"
                                             << "1";
    QTest::newRow("custom length negative") << "generation/customMaxLength"
                                            << "-3";
}

void SettingsTest::badStoredValuesFallBack() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    TemporaryConfig config;
    // Written straight to the store, because going through SaveSettings would need a value that
    // fits the option's type.
    OpenSettingsStore()->setValue(key, value);
    const GenerationOptions loaded = LoadSettings(*OpenSettingsStore()).options;
    // The expected values come from a default-constructed object, so the test follows a change of
    // the defaults. All five are compared, which also catches a bad value that spoils a
    // neighbouring option.
    const GenerationOptions defaults;
    QCOMPARE(loaded.lengthMode, defaults.lengthMode);
    QCOMPARE(loaded.maxLengthSource, defaults.maxLengthSource);
    QCOMPARE(loaded.fixedLength, defaults.fixedLength);
    QCOMPARE(loaded.customMaxLength, defaults.customMaxLength);
    QCOMPARE(loaded.composeStyle, defaults.composeStyle);
}

void SettingsTest::recentFiles_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("first") << QStringList{} << "a" << QStringList{"a"};
    // The file opened again leaves its third place and goes to the front, giving c, a, b: no
    // duplicate, and the others keep their order.
    QTest::newRow("again moves to the top")
        << QStringList{"a", "b", "c"} << "c" << QStringList{"c", "a", "b"};
    // The list holds five at most: f goes in front of a to e, and e, the last, falls off.
    QTest::newRow("sixth drops the oldest")
        << QStringList{"a", "b", "c", "d", "e"} << "f" << QStringList{"f", "a", "b", "c", "d"};
}

void SettingsTest::recentFiles() {
    QFETCH(QStringList, before);
    QFETCH(QString, opened);
    QFETCH(QStringList, after);
    // The list is changed in place, so from here on before holds the result.
    RememberRecentFile(before, opened);
    QCOMPARE(before, after);
}

// An existing folder comes back unchanged; a missing one and a null string both give the same
// fallback.
void SettingsTest::startFolder() {
    QTemporaryDir used;
    QCOMPARE(StartFolder(used.path()), used.path());
    const QString fallback = StartFolder(used.path() + "/gone");
    // Which of the two it is depends on the machine, so either passes, but the program's own
    // folder does not.
    QVERIFY(fallback == QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) ||
            fallback == QDir::homePath());
    QVERIFY(fallback != QCoreApplication::applicationDirPath());
    QCOMPARE(StartFolder(QString()), fallback);
}

// Options, the folders last used and the recent files come back in the next
// window.
void SettingsTest::windowRestoresOptionsFoldersAndRecentFiles() {
    QTemporaryDir texts;
    const QString input = texts.path() + "/words.txt";
    const QString selection = texts.path() + "/names.sel";
    CopyFixture("options_katakana_words.txt", input);
    CopyFixture("sel_no_final_line_end.sel", selection);
    {
        // The inner scope destroys this harness and its sandbox before fresh sets up another.
        MainWindowHarness h;
        // Dialogs run inside Trigger, so each answer has to be queued before the command that asks
        // for it.
        h.platform.NextDialogAs<TFormOption>([](TFormOption& dialog) {
            FormOptionControls c(dialog);
            c.RadioFixLen.click();
            c.TrackBarLen.setValue(6);
            c.RadioStyleNatural.click();
            c.BtnOk.click();
            return dialog.result();
        });
        h.Trigger("MnuOption");
        h.platform.NextFileName(input);
        h.platform.NextDialogAs<TFormInput>(PressNo);
        h.Trigger("MnuOpenFile");
        h.platform.NextFileName(selection);
        h.Trigger("MnuOpenSelect");
        h.form.close();

        // Shares the sandbox of h, which is still alive, and is built only after the first window
        // closed, so anything stored on closing is there to be read.
        TFormMain next(h.platform);
        QCOMPARE(next.options().lengthMode, LengthMode::Fixed);
        QCOMPARE(next.options().fixedLength, 6);
        QCOMPARE(next.options().composeStyle, ComposeStyle::Natural);
        // The folder is taken from the path of the selection file: names.sel in texts gives texts.
        QCOMPARE(next.LastSelectFolder(), texts.path());
        QVERIFY(h.platform.ScriptDone());
    }
    MainWindowHarness fresh;  // a new sandbox: nothing remembered
    QCOMPARE(fresh.form.options().lengthMode, LengthMode::Variable);
}

// Follows one file from opening to deletion. Answering No to the confirmation still leaves it in
// the recent files.
void SettingsTest::missingRecentFileIsDropped() {
    QTemporaryDir texts;
    const QString input = texts.path() + "/words.txt";
    CopyFixture("options_katakana_words.txt", input);
    MainWindowHarness h;
    h.platform.NextFileName(input);
    h.platform.NextDialogAs<TFormInput>(PressNo);
    h.Trigger("MnuOpenFile");
    QCOMPARE(RecentMenuTexts(h), QStringList{"words.txt"});
    // With nothing remembered yet, the first dialog starts in the same fallback folder that a null
    // string gives.
    QCOMPARE(h.platform.fileDialogs.at(0).request.initialDir, StartFolder(QString()));

    // The next dialog starts where the file was.
    h.platform.NextFileCancel();
    h.Trigger("MnuOpenFile");
    QCOMPARE(h.platform.fileDialogs.at(1).request.initialDir, texts.path());

    QVERIFY(QFile::remove(input));
    // The file is gone but its entry is still in the menu, so choosing it must give exactly one
    // message naming the file, and then the entry must disappear.
    RecentEntry(h, "words.txt")->trigger();
    QCOMPARE(h.platform.messages.size(), std::size_t(1));
    QVERIFY(h.platform.messages[0].text.contains("words.txt"));
    QVERIFY(h.platform.messages[0].text.contains("見つかりません"));
    QVERIFY(RecentEntry(h, "words.txt") == nullptr);
}

// A text file opens as by 「開いて解析..」, a .sel file as a selection file.
void SettingsTest::givenFilesOpen() {
    MainWindowHarness h;
    // Yes puts names into the extraction list, which is why opening the selection file next asks
    // whether to replace it.
    h.platform.NextDialogAs<TFormInput>(PressYes);
    h.form.OpenGivenFile(DataFile("ui_input_four_katakana_words.txt"));
    QCOMPARE(h.form.inputFileName(), DataFile("ui_input_four_katakana_words.txt"));
    QVERIFY(h.ListSelect().Count() > 0);

    h.platform.NextAnswer(true);  // replace the list
    h.form.OpenGivenFile(DataFile("sel_no_final_line_end.sel"));
    QCOMPARE(h.form.selectFileName(), DataFile("sel_no_final_line_end.sel"));
    QCOMPARE(h.ListSelect().Entries(), SjisAll({"アイ", "カ"}));
    // The paths were given, so no file dialog may appear; ScriptDone then checks that both queued
    // answers were used.
    QVERIFY(h.platform.fileDialogs.empty());
    QVERIFY(h.platform.ScriptDone());
}

// Each row: the file dropped after a first text file was opened, whether
// Ctrl was held; then whether the learned words were kept (add) and which
// selection file is current.
void SettingsTest::droppedFiles_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("wordsKept");
    QTest::addColumn<QString>("selection");
    QTest::newRow("text file opens") << "ui_add_overlapping_words.txt" << false << false << "";
    // The same file as in the row above, so only Ctrl decides whether the first file's words stay.
    QTest::newRow("text file with Ctrl adds")
        << "ui_add_overlapping_words.txt" << true << true << "";
    QTest::newRow("selection file")
        << "sel_no_final_line_end.sel" << false << true << "sel_no_final_line_end.sel";
}

void SettingsTest::droppedFiles() {
    QFETCH(QString, fixture);
    QFETCH(bool, ctrl);
    QFETCH(bool, wordsKept);
    QFETCH(QString, selection);
    MainWindowHarness h;
    // Answering Yes fills the extraction list, which the question queued for a .sel file depends
    // on.
    h.OpenInput("MnuOpenFile", "ui_input_four_katakana_words.txt", PressYes);
    if (fixture.endsWith(".sel"))
        h.platform.NextAnswer(true);  // the list is not empty: replace it
    else
        h.platform.NextDialogAs<TFormInput>(PressNo);

    // The events keep only a pointer to the data, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(DataFile(fixture))});
    const QPoint middle = h.form.rect().center();
    // Sent without Ctrl in every row: only the drop event carries the modifier, so the choice
    // between opening and adding has to be made there.
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&h.form, &enter);
    // Qt delivers a real drop only where the drag was accepted. Sending events directly skips that
    // condition, so it is checked here.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton,
                    ctrl ? Qt::ControlModifier : Qt::NoModifier);
    QApplication::sendEvent(&h.form, &drop);

    QVERIFY(h.platform.ScriptDone());
    QVERIFY(h.platform.fileDialogs.size() == 1);  // only the first open asked
    if (selection.isEmpty()) {
        // Adding keeps the first file as the current input; opening puts the dropped one in its
        // place.
        QCOMPARE(h.form.inputFileName(),
                 DataFile(ctrl ? "ui_input_four_katakana_words.txt" : fixture));
    } else {
        QCOMPARE(h.form.selectFileName(), DataFile(selection));
    }
    // ドイツ is only in the first file.
    const std::vector<std::string>& words = h.form.corpusWords().Words();
    QCOMPARE(std::find(words.begin(), words.end(), Sjis("ドイツ")) != words.end(), wordsKept);
}

// Supplies a main that creates the QApplication the windows need. The .moc include below is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
