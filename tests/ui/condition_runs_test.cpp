// Runs of the main window under the name conditions: each run's seed in the
// status bar and the names' tooltips, the same names as kanaforge-cli gives
// for that seed (with every condition off, and with conditions), the run
// with a typed seed, what no name can meet, a run that runs short, the
// romaji, and the settings kept between runs of the program.
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTest>
#include <sstream>

#include "cli/Commands.h"
#include "generate/DefaultNgWords.h"
#include "support/ConditionPagesControls.h"
#include "support/MainWindowHarness.h"
#include "text/Romaji.h"
#include "ui/ConditionSettings.h"
#include "ui/Settings.h"

using namespace kanaforge;
using namespace kanaforge::test;

// Runs the main window and kanaforge-cli side by side on the same corpus and expects the same
// names for the same seed. A test opens a corpus, sets conditions through the options dialog,
// queues what the coming dialogs will be answered with, and triggers a run; names, status bar and
// messages are then read from the harness. CliNames calls the command line code in this process
// and gives the reference. Other tests cover refused seeds, conditions that cannot be met, the
// romaji and the stored settings.
class ConditionRunsTest : public QObject {
    Q_OBJECT
private slots:
    void typedSeedGivesTheNamesOfTheCli_data();
    void typedSeedGivesTheNamesOfTheCli();
    void eachRunShowsItsSeed();
    void typedSeedMustBeASeed();
    void impossibleConditionsAreReportedNotTried();
    void aShortRunSaysHowManyNamesMetTheConditions();
    void namesInTheListsAreLeftOut();
    void romajiInTheStatusBarAndTheLists();
    void settingsAreKeptBetweenRuns();
    void aFailedSaveIsReported();
};

namespace {

const QString kCorpus = QStringLiteral("options_katakana_words.txt");

// Sets the pages through the dialog, as a person would, and presses "更新";
// natural: 「自然」 is chosen on the first page as well.
void SetConditions(MainWindowHarness& h, std::function<void(ConditionPagesControls&)> set,
                   bool natural = false) {
    // Queued before the trigger below, which opens the dialog and runs this function inside it.
    // Callers may therefore capture their locals by reference: the call is over before
    // SetConditions returns.
    h.platform.NextDialogAs<TFormOption>([set, natural](TFormOption& dialog) {
        if (natural) Child<QRadioButton>(dialog, QStringLiteral("RadioStyleNatural")).click();
        ConditionPagesControls c(dialog);
        set(c);
        // Without this press the choices made above would be dropped, as the close box does.
        Child<QPushButton>(dialog, QStringLiteral("BtnOk")).click();
        return dialog.result();
    });
    h.Trigger("MnuOption");
}

// kanaforge-cli generate with these options on the same corpus: its lines.
QStringList CliNames(const QStringList& options, const QString& corpus = kCorpus,
                     int* exitCode = nullptr) {
    // The order is command, options, corpus file. An option that takes a value is passed as two
    // entries, such as "--seed", "12345".
    std::vector<std::string> args{"generate"};
    for (const QString& option : options) args.push_back(option.toStdString());
    args.push_back(DataFile(corpus).toStdString());
    std::ostringstream out, err;
    const int status = cli::RunCli(args, out, err);
    if (exitCode != nullptr) *exitCode = status;
    // The output ends with a line end, whose empty rest would otherwise count as one more name.
    return QString::fromStdString(out.str()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList Names(const MainWindowHarness& h) { return ShownAll(h.ListCreate().Entries()); }

QString NgFileOfTheDefaultList(const QTemporaryDir& folder) {
    const QString path = folder.filePath(QStringLiteral("ng.txt"));
    QFile file(path);
    // QVERIFY returns without a value on failure, so it cannot be used in a function that returns
    // a path; qFatal ends the run instead.
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    // One word a line in UTF-8, the form in which the tests hand the list to --ng-file.
    for (const std::string& word : DefaultNgWords()) file.write((Shown(word) + u'\n').toUtf8());
    return path;
}

}  // namespace

// Each row: the pages' choices, the options that give kanaforge-cli the
// same conditions (NG: the program's default list as a file), and whether
// the names are composed in the natural style (--style natural).
void ConditionRunsTest::typedSeedGivesTheNamesOfTheCli_data() {
    QTest::addColumn<std::function<void(ConditionPagesControls&)>>("set");
    QTest::addColumn<QStringList>("cliOptions");
    QTest::addColumn<bool>("ngFile");
    QTest::addColumn<bool>("natural");
    // The NG words are on by default, so "no conditions" means switching them off, not leaving the
    // pages alone.
    const std::function<void(ConditionPagesControls&)> noConditions =
        [](ConditionPagesControls& c) { c.CheckNgWords.setChecked(false); };
    // The NG words are not touched here and stay on, which is why the rows using this also set
    // ngFile.
    const std::function<void(ConditionPagesControls&)> conditions = [](ConditionPagesControls& c) {
        c.CheckNovel.setChecked(true);
        c.CheckUnique.setChecked(true);
        // Typed as hiragana and half width on purpose: the window must turn あ、ｶ into the same ア
        // and カ that the command line gets as two --starts-with options.
        c.EditStartsWith.setText(QStringLiteral("あ、ｶ"));
        c.EditEndsWith.setText(QStringLiteral("ン"));
        c.EditExcludes.setText(QStringLiteral("ー"));
    };
    const QStringList conditionOptions{"--novel",       "--unique", "--starts-with", "ア",
                                       "--starts-with", "カ",       "--ends-with",   "ン",
                                       "--excludes",    "ー"};
    QTest::newRow("every condition off") << noConditions << QStringList{} << false << false;
    // The empty function leaves the dialog as it opens, so this row compares the built-in NG list
    // with the same list read from a file.
    QTest::newRow("the program's defaults: the NG words")
        << std::function<void(ConditionPagesControls&)>([](ConditionPagesControls&) {})
        << QStringList{} << true << false;
    QTest::newRow("conditions") << conditions << conditionOptions << true << false;
    QTest::newRow("自然, every condition off") << noConditions << QStringList{} << false << true;
    QTest::newRow("自然, conditions") << conditions << conditionOptions << true << true;
}

void ConditionRunsTest::typedSeedGivesTheNamesOfTheCli() {
    QFETCH(std::function<void(ConditionPagesControls&)>, set);
    QFETCH(QStringList, cliOptions);
    QFETCH(bool, ngFile);
    QFETCH(bool, natural);
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", kCorpus);
    SetConditions(h, set, natural);
    // The seed is queued first, because the trigger asks for it and finishes the run before
    // returning.
    h.platform.NextInput(QStringLiteral("12345"));
    h.Trigger("MnuCreateRunSeed");

    // Must outlive the CliNames call: the NG file lies in this folder, which is deleted when the
    // object goes.
    QTemporaryDir folder;
    // The count equals the 20 names that a run of the window makes; a different number would make
    // the lists differ in length.
    QStringList options{"--seed", "12345", "--count", "20"};
    options += cliOptions;
    if (natural) options += QStringList{"--style", "natural"};
    if (ngFile) options += QStringList{"--ng-file", NgFileOfTheDefaultList(folder)};
    int exitCode = -1;
    const QStringList expected = CliNames(options, kCorpus, &exitCode);
    // Checked before the names, so that a refused option shows as a wrong exit code and not as a
    // puzzling difference. The size check keeps two empty lists from passing as equal.
    QCOMPARE(exitCode, cli::ExitOk);
    QCOMPARE(expected.size(), 20);
    QCOMPARE(Names(h), expected);
    QCOMPARE(h.StatusText(), QString("シード 12345"));
    QCOMPARE(h.platform.inputs.size(), std::size_t(1));
    QCOMPARE(h.platform.inputs[0].caption, QString("シードを指定して生成"));
    QVERIFY(h.platform.messages.empty());
}

// A Run without a typed seed shows the seed it took; the CLI gives the same
// names for it.
void ConditionRunsTest::eachRunShowsItsSeed() {
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", kCorpus);
    SetConditions(h, [](ConditionPagesControls& c) { c.CheckNgWords.setChecked(false); });
    QStringList seeds;
    for (int run = 0; run < 2; ++run) {
        // A run adds to the list, so the names of the run before have to go before the comparison.
        h.ListCreate().clear();
        h.Button("BtnRun").click();
        const QString status = h.StatusText();
        QVERIFY2(status.startsWith(QStringLiteral("シード ")), qPrintable(status));
        // "シード " has four characters, so "シード 12345" gives "12345".
        const QString seed = status.mid(4);
        seeds << seed;
        QCOMPARE(Names(h), CliNames({"--seed", seed, "--count", "20"}));
        // The tooltip keeps the seed with the name, even after the status bar has moved on to
        // something else.
        for (int row = 0; row < h.ListCreate().Count(); ++row)
            QCOMPARE(h.ListCreate().item(row)->toolTip(), status);
    }
    // Two runs without a typed seed must not take the same one, or they would repeat the same
    // names.
    QVERIFY(seeds[0] != seeds[1]);
    // The input box offers the last run's seed.
    h.platform.NextInputCancel();
    h.Trigger("MnuCreateRunSeed");
    QCOMPARE(h.platform.inputs.back().text, seeds[1]);
}

void ConditionRunsTest::typedSeedMustBeASeed() {
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", kCorpus);
    // One trigger asks until it gets a seed, so these five are refused in turn. 4294967296 is
    // 2^32, one more than the largest seed allowed.
    for (const char* typed : {"abc", "-1", "4294967296", "1 2", ""})
        h.platform.NextInput(QString::fromUtf8(typed));
    // The sixth answer is the largest seed in full width digits with spaces around it, and it is
    // taken.
    h.platform.NextInput(QStringLiteral(" ４２９４９６７２９５ "));
    h.Trigger("MnuCreateRunSeed");
    QCOMPARE(h.platform.messages.size(), std::size_t(5));
    for (const auto& shown : h.platform.messages)
        QCOMPARE(shown.text, QString("シードは 0 から 4294967295 までの整数で入力してください"));
    // Each question offers what was typed before.
    QCOMPARE(h.platform.inputs[1].text, QString("abc"));
    QCOMPARE(h.StatusText(), QString("シード 4294967295"));
    // Twenty names, so one run: the refused answers made none.
    QCOMPARE(h.ListCreate().Count(), 20);

    // Cancelling starts no run; one more would have brought the list to 40.
    h.platform.NextInputCancel();
    h.Trigger("MnuCreateRunSeed");
    QCOMPARE(h.ListCreate().Count(), 20);
    QVERIFY(h.platform.ScriptDone());
}

void ConditionRunsTest::impossibleConditionsAreReportedNotTried() {
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", kCorpus);
    const struct {
        std::function<void(ConditionPagesControls&)> set;
        QString message;
    } cases[] = {
        {[](ConditionPagesControls& c) { c.EditStartsWith.setText(QStringLiteral("ヲ")); },
         "条件に合う名前は作れません。\n「先頭」の「ヲ」：解析データからは「ヲ」で始まる名前を作れ"
         "ません。"},
        {[](ConditionPagesControls& c) { c.EditStartsWith.setText(QStringLiteral("ヲ、ぬ")); },
         "条件に合う名前は作れません。\n「先頭」のどの語でも作れません。最初の語「ヲ」について：解"
         "析データからは「ヲ」で始まる名前を作れません。"},
        {[](ConditionPagesControls& c) { c.EditEndsWith.setText(QStringLiteral("ヲ")); },
         "条件に合う名前は作れません。\n「末尾」の「ヲ」：解析データからは「ヲ」で終わる名前を作れ"
         "ません。"},
        {[](ConditionPagesControls& c) { c.EditContains.setText(QStringLiteral("ヰ")); },
         "条件に合う名前は作れません。\n「含む」の「ヰ」：解析データからは「ヰ」を含む名前を作れま"
         "せん。"},
        {[](ConditionPagesControls& c) { c.EditContains.setText(QStringLiteral("クソガキ")); },
         "条件に合う名前は作れません。\n「含む」の「クソガキ」：「クソガキ」は、除く語（含まない・"
         "NGワード）の「クソ」を含んでいます。"},
    };
    // One harness serves all cases, so the settings of a case are still there when the next one
    // opens the dialog.
    for (const auto& c : cases) {
        SetConditions(h, [&c](ConditionPagesControls& controls) {
            // Clears what the case before typed; a leftover word could be reported in place of the
            // one meant. The NG words stay on, which the last case needs: クソガキ is refused because
            // クソ is among them.
            for (QLineEdit* field :
                 {&controls.EditStartsWith, &controls.EditEndsWith, &controls.EditContains})
                field->clear();
            c.set(controls);
        });
        // The list of messages grows over the cases, and the comparison below expects this run's
        // message alone.
        h.platform.messages.clear();
        h.Trigger("MnuCreateRun");
        QCOMPARE(h.platform.Messages(), QStringList{c.message});
        // The run is refused as a whole, with no names added.
        QCOMPARE(h.ListCreate().Count(), 0);
    }
}

// Four words give few names of two letters that begin with ア: twenty
// different ones cannot be found.
void ConditionRunsTest::aShortRunSaysHowManyNamesMetTheConditions() {
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", "ui_input_four_katakana_words.txt");
    // SetConditions hands over the controls of the condition pages alone; the length is set on the
    // dialog itself, so this test queues its own function.
    h.platform.NextDialogAs<TFormOption>([](TFormOption& dialog) {
        Child<QRadioButton>(dialog, "RadioFixLen").click();
        Child<QSlider>(dialog, "TrackBarLen").setValue(2);
        ConditionPagesControls c(dialog);
        c.CheckUnique.setChecked(true);
        c.EditStartsWith.setText(QStringLiteral("ア"));
        Child<QPushButton>(dialog, "BtnOk").click();
        return dialog.result();
    });
    h.Trigger("MnuOption");
    h.platform.NextInput(QStringLiteral("3"));
    h.Trigger("MnuCreateRunSeed");

    const int made = h.ListCreate().Count();
    // A short run gives the same names as the command line too, in the same order; --fixed 2
    // matches the slider set above.
    QCOMPARE(Names(h), CliNames({"--seed", "3", "--fixed", "2", "--unique", "--starts-with", "ア"},
                                QStringLiteral("ui_input_four_katakana_words.txt")));
    // Both bounds matter: with no name at all or with all twenty, this would not be a short run.
    QVERIFY(made > 0 && made < 20);
    const QStringList names = Names(h);
    // A set drops repeats, so equal sizes mean that no name came twice.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), made);
    const QString status = h.StatusText();
    // The start and the end are checked apart because the text between them is left open. With 5
    // names it would begin 条件に合う名前は 20 件中 5 件でした（.
    QVERIFY2(status.startsWith(QStringLiteral("条件に合う名前は 20 件中 %1 件でした（").arg(made)),
             qPrintable(status));
    QVERIFY2(status.endsWith(QStringLiteral("、シード 3）")), qPrintable(status));
    // A short run is told in the status bar, while a condition that nothing can meet gets a
    // message.
    QVERIFY(h.platform.messages.empty());
}

void ConditionRunsTest::namesInTheListsAreLeftOut() {
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", "ui_input_four_katakana_words.txt");
    h.platform.NextDialogAs<TFormOption>([](TFormOption& dialog) {
        Child<QRadioButton>(dialog, "RadioFixLen").click();
        Child<QSlider>(dialog, "TrackBarLen").setValue(3);
        ConditionPagesControls(dialog).CheckExcludeListed.setChecked(true);
        Child<QPushButton>(dialog, "BtnOk").click();
        return dialog.result();
    });
    h.Trigger("MnuOption");
    // Puts a name into the extraction list by hand, so that both lists are covered: this one here,
    // and the list of made names by the second run.
    h.ListSelect().SetEntries({Sjis("アメリ")});
    h.Trigger("MnuCreateRun");
    const QStringList first = Names(h);
    h.Trigger("MnuCreateRun");
    // The second run's names follow the first's, so skipping first.size() entries leaves just the
    // new ones.
    const QStringList second = Names(h).mid(first.size());
    // Without this, an empty second run would pass the loop below unchecked.
    QVERIFY(!second.isEmpty());
    for (const QString& name : second) {
        QVERIFY2(!first.contains(name), qPrintable(name));
        QVERIFY(name != QStringLiteral("アメリ"));
    }
    QVERIFY(!first.contains(QStringLiteral("アメリ")));
}

void ConditionRunsTest::romajiInTheStatusBarAndTheLists() {
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", kCorpus);
    // The seed is fixed because the checks below count on the first name being アラン.
    h.platform.NextInput(QStringLiteral("7"));
    h.Trigger("MnuCreateRunSeed");
    QCOMPARE(h.ListCreate().AnnotationOf(0), QString());

    h.ListCreate().SetItemIndex(0);
    // Choosing a name replaces the seed in the status bar by the name, a full width space and its
    // romaji, even with the romaji column off.
    QCOMPARE(h.StatusText(), QString("アラン　Aran"));
    h.ListSelect().SetEntries({Sjis("トーキョー")});
    h.ListSelect().SetItemIndex(0);
    QCOMPARE(h.StatusText(), QString("トーキョー　Tōkyō"));

    SetConditions(h, [](ConditionPagesControls& c) {
        c.CheckRomajiColumn.setChecked(true);
        c.RadioLongOu.setChecked(true);
    });
    // The romaji of names already in the lists appears at once, with no new run. アラン has no long
    // vowel, so the new style leaves it as it was.
    QCOMPARE(h.ListSelect().AnnotationOf(0), QString("Toukyou"));
    QCOMPARE(h.ListCreate().AnnotationOf(0), QString("Aran"));
    // Leaves the row and chooses it again, so that the status bar is written anew in the style now
    // set.
    h.ListSelect().SetItemIndex(-1);
    h.ListSelect().SetItemIndex(0);
    QCOMPARE(h.StatusText(), QString("トーキョー　Toukyou"));

    SetConditions(h, [](ConditionPagesControls& c) { c.CheckRomajiColumn.setChecked(false); });
    QCOMPARE(h.ListSelect().AnnotationOf(0), QString());
}

// What "更新" takes is there again after the program starts anew; a
// program with no settings starts with the NG words on.
void ConditionRunsTest::settingsAreKeptBetweenRuns() {
    // Comes before the windows, which read their settings when they are made, and is destroyed
    // after them. Two windows have to share it, so this test does without the harness.
    TemporaryConfig config;
    ScriptedPlatform platform;
    ConditionSettings chosen;
    {
        // The inner block ends the first window before the second is made, as leaving and starting
        // the program would.
        TFormMain form(platform);
        QCOMPARE(form.conditionSettings(), DefaultConditionSettings());
        QVERIFY(form.conditionSettings().ngOn);
        platform.NextDialogAs<TFormOption>([](TFormOption& dialog) {
            ConditionPagesControls c(dialog);
            c.CheckNovel.setChecked(true);
            c.EditStartsWith.setText(QStringLiteral("あ、か"));
            c.CheckNgWords.setChecked(false);
            c.MemoNgWords.setPlainText(QStringLiteral("アホ\nバカ"));
            c.RadioLongDouble.setChecked(true);
            Child<QPushButton>(dialog, "BtnOk").click();
            return dialog.result();
        });
        Child<QAction>(form, "MnuOption").trigger();
        chosen = form.conditionSettings();
        // The converted words are what gets stored, not the hiragana as typed.
        QCOMPARE(chosen.startsWith, (QStringList{"ア", "カ"}));
    }
    QVERIFY(QFile::exists(SettingsFile()));
    // Makes sure that the file lies in the temporary folder and not among the settings of the
    // person running the test.
    QVERIFY(SettingsFile().startsWith(config.Path()));
    TFormMain again(platform);
    QCOMPARE(again.conditionSettings(), chosen);

    // Words that are not kana in a file edited by hand are left out.
    QFile file(SettingsFile());
    // Appends to the file just saved, as a hand edit would: of the two words, abc is dropped and
    // the other is kept and comes back as katakana.
    QVERIFY(file.open(QIODevice::Append));
    file.write("\n[Conditions]\nEndsWith=abc, \xE3\x82\x93\n");
    file.close();
    QCOMPARE(LoadConditionSettings().endsWith, QStringList{"ン"});
}

// The settings folder cannot be made where a file stands in its way.
void ConditionRunsTest::aFailedSaveIsReported() {
    MainWindowHarness h;
    // A plain file under the name of the settings folder. It has to be there before "更新" is
    // pressed, since that is when the settings are saved.
    QFile blocker(QDir(h.config.Path()).filePath(QStringLiteral("kanaforge")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetConditions(h, [](ConditionPagesControls& c) { c.CheckUnique.setChecked(true); });
    QCOMPARE(h.platform.messages.size(), std::size_t(1));
    QVERIFY2(
        h.platform.messages[0].text.startsWith(QStringLiteral("設定のﾌｫﾙﾀﾞを作れませんでした")),
        qPrintable(h.platform.messages[0].text));
    // The choice still holds for the running program; the failure concerns only keeping it for the
    // next start.
    QVERIFY(h.form.conditionSettings().unique);
}

QTEST_MAIN(ConditionRunsTest)
#include "condition_runs_test.moc"
