// Merging entries into a list: the sorted union without duplicates, with a
// list box or plain entries on either side, and what a list keeps when the
// merge fails midway.
#include <QTest>
#include <ranges>
#include <stdexcept>

#include "support/SjisBytes.h"
#include "ui/ListMerge.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

struct ReadFailure : std::runtime_error {
    ReadFailure() : std::runtime_error("the source could not be read") {}
};

// The entries of texts as Shift-JIS, read one at a time; reading the text
// "<fail>" fails.
auto SourceFailingAtMark(const QStringList& texts) {
    return std::views::transform(std::vector<QString>(texts.begin(), texts.end()),
                                 [](const QString& text) {
                                     if (text == QStringLiteral("<fail>")) throw ReadFailure();
                                     return Sjis(text);
                                 });
}

}  // namespace

class ListMergeTest : public QObject {
    Q_OBJECT
private slots:
    void merge_data();
    void merge();
    void failureKeepsWhatWasHeld_data();
    void failureKeepsWhatWasHeld();
};

void ListMergeTest::merge_data() {
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("into empty") << QStringList{} << QStringList{"ドイツ", "アメリカ", "ドイツ"}
                                << QStringList{"アメリカ", "ドイツ"};
    QTest::newRow("overlap") << QStringList{"カナダ", "ゼルダ"} << QStringList{"カナダ", "イタリア"}
                             << QStringList{"イタリア", "カナダ", "ゼルダ"};
    QTest::newRow("target duplicates reduced")
        << QStringList{"カナダ", "カナダ"} << QStringList{} << QStringList{"カナダ"};
    QTest::newRow("empty entry stays one")
        << QStringList{"", "アイ"} << QStringList{"", "アイ"} << QStringList{"", "アイ"};
    QTest::newRow("case ignored, first kept")
        << QStringList{"abc"} << QStringList{"ABC", "ａｂｃ", "ＡＢＣ"}
        << QStringList{"abc", "ａｂｃ"};
}

void ListMergeTest::merge() {
    QFETCH(QStringList, target);
    QFETCH(QStringList, source);
    QFETCH(QStringList, expected);

    std::vector<std::string> entries = SjisAll(target);
    MergeEntries(entries, SjisAll(source));
    QCOMPARE(entries, SjisAll(expected));

    SjisListBox list(true);
    list.SetEntries(SjisAll(target));
    MergeIntoList(SjisAll(source), list);
    QCOMPARE(list.Entries(), SjisAll(expected));

    SjisListBox fromBox(false), into(true);
    fromBox.SetEntries(SjisAll(source));
    into.SetEntries(SjisAll(target));
    MergeIntoList(fromBox, into);
    QCOMPARE(into.Entries(), SjisAll(expected));
}

// Each row: a list, a source whose reading fails at "<fail>", and what the
// list holds afterwards: its own entries, duplicates reduced, with the
// source entries read before the failure.
void ListMergeTest::failureKeepsWhatWasHeld_data() {
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("fails midway") << QStringList{"ゼルダ", "カナダ", "カナダ"}
                                  << QStringList{"イタリア", "<fail>", "ドイツ"}
                                  << QStringList{"イタリア", "カナダ", "ゼルダ"};
    QTest::newRow("fails at once") << QStringList{"カナダ", "カナダ"}
                                   << QStringList{"<fail>", "ドイツ"} << QStringList{"カナダ"};
    QTest::newRow("empty list") << QStringList{} << QStringList{"ドイツ", "アメリカ", "<fail>"}
                                << QStringList{"アメリカ", "ドイツ"};
}

void ListMergeTest::failureKeepsWhatWasHeld() {
    QFETCH(QStringList, target);
    QFETCH(QStringList, source);
    QFETCH(QStringList, kept);

    std::vector<std::string> entries = SjisAll(target);
    QVERIFY_THROWS_EXCEPTION(ReadFailure, MergeEntries(entries, SourceFailingAtMark(source)));
    QCOMPARE(entries, SjisAll(kept));

    SjisListBox list(true);
    list.SetEntries(SjisAll(target));
    QVERIFY_THROWS_EXCEPTION(ReadFailure, MergeIntoList(SourceFailingAtMark(source), list));
    QCOMPARE(list.Entries(), SjisAll(kept));
}

QTEST_MAIN(ListMergeTest)
#include "list_merge_test.moc"
