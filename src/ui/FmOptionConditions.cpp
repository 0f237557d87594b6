/*
 * Shows the condition settings as check boxes and word lists and reads them back, turning each
 * word into full-width katakana. Choices copies the settings it is given, overwrites this page's
 * part and returns the copy. The first word that is not kana ends the reading: the user gets a
 * message, the field gets the focus and the caller gets nothing. Leaving a word field runs the
 * same conversion silently, so a complaint comes only when the choices are read.
 */
#include "ui/FmOptionConditions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include "text/KanaInput.h"
#include "ui/DisplayText.h"
#include "ui/Hints.h"
#include "ui/Platform.h"

namespace kanaforge {

namespace {

// Joins words for display. It has to stay among the separators that Pieces splits at, or a list
// written by SetSettings would read back as a single word.
const QString kWordSeparator = QStringLiteral("、");

QCheckBox* MakeCheck(QWidget* page, const char* name, const QString& caption, int x, int y) {
    auto* check = new QCheckBox(caption, page);
    check->setObjectName(QString::fromLatin1(name));
    check->move(x, y);
    check->adjustSize();
    return check;
}

// Returns the field and hands the label back through the reference; the page owns both. The label
// sits 3 pixels lower to line up with the text, and the field starts 50 to the right: for 146, 74
// the label is at (146,77) and the field at (196,74).
QLineEdit* MakeWordField(QWidget* page, QLabel*& label, const char* labelName,
                         const char* fieldName, const QString& caption, const QString& hint, int x,
                         int y) {
    label = new QLabel(caption, page);
    label->setObjectName(QString::fromLatin1(labelName));
    label->move(x, y + 3);
    label->adjustSize();
    auto* field = new QLineEdit(page);
    field->setObjectName(QString::fromLatin1(fieldName));
    field->setGeometry(x + 50, y, 78, 20);
    label->setBuddy(field);
    SetHint(field, hint, true);
    return field;
}

// The pieces of a field: words apart by spaces (also full-width ones), 「、」
// or commas.
QStringList Pieces(const QString& text) {
    // A run of separators counts as one and empty ends are dropped, so "、アカ,  サナ、" gives アカ and
    // サナ. A blank field gives an empty list, which is valid and means no words. The expression is
    // static, so it is built only once.
    static const QRegularExpression separators(QStringLiteral("[\\s　、,，]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

// The check works on UTF-8, which toStdString delivers; the accepted word comes back through
// SjisToDisplay as text for the screen.
std::optional<QString> Katakana(const QString& typed) {
    const std::optional<std::string> word = KatakanaWordFromUtf8(typed.toStdString());
    if (!word) return std::nullopt;
    return SjisToDisplay(*word);
}

QString NotKanaMessage(const QString& field, const QString& word) {
    // The two-argument form of arg fills both places in one pass. With two chained calls, a typed
    // word that itself contains "%1" or "%2" could be replaced again.
    return QStringLiteral(
               "「%1」の「%2」は、カタカナ・ひらがな・半角カタカナの語ではありません。"
               "カタカナ・ひらがな・半角カタカナで入力してください")
        .arg(field, word);
}

}  // namespace

// The platform is kept by reference and used for messages later, so it has to outlive the page.
TConditionsPage::TConditionsPage(Platform& platform, QWidget* parent)
    : QWidget(parent), platform_(platform) {
    setObjectName(QStringLiteral("TabSheetConditions"));
    CheckNovel = MakeCheck(this, "CheckNovel", QStringLiteral("コーパスにある語を除く"), 16, 8);
    // The part of a hint before the bar is the tooltip and the rest is for the status bar. The
    // check boxes leave the tooltip empty; the word fields below give both.
    SetHint(CheckNovel, QStringLiteral("|解析した入力ﾌｧｲﾙにある語と同じ名前を除きます"), false);
    CheckExcludeListed =
        MakeCheck(this, "CheckExcludeListed", QStringLiteral("リストにある名前を除く"), 16, 28);
    SetHint(CheckExcludeListed, QStringLiteral("|生成ﾘｽﾄまたは抽出ﾘｽﾄにすでにある名前を除きます"),
            false);
    CheckUnique = MakeCheck(this, "CheckUnique", QStringLiteral("同じ名前を繰り返さない"), 16, 48);
    SetHint(CheckUnique, QStringLiteral("|一回の生成で同じ名前を二度作りません"), false);

    EditStartsWith = MakeWordField(this, LblStartsWith, "LblStartsWith", "EditStartsWith",
                                   QStringLiteral("先頭"),
                                   QStringLiteral("先頭|この語で始まる名前だけを作ります。"
                                                  "複数の語は「、」で区切ります（どれかで始まる）"),
                                   16, 74);
    EditEndsWith =
        MakeWordField(this, LblEndsWith, "LblEndsWith", "EditEndsWith", QStringLiteral("末尾"),
                      QStringLiteral("末尾|この語で終わる名前だけを作ります。"
                                     "複数の語は「、」で区切ります（どれかで終わる）"),
                      146, 74);
    EditContains =
        MakeWordField(this, LblContains, "LblContains", "EditContains", QStringLiteral("含む"),
                      QStringLiteral("含む|この語を含む名前だけを作ります。"
                                     "複数の語は「、」で区切ります（すべてを含む）"),
                      16, 100);
    EditExcludes =
        MakeWordField(this, LblExcludes, "LblExcludes", "EditExcludes", QStringLiteral("含まない"),
                      QStringLiteral("含まない|この語を含む名前を除きます。"
                                     "複数の語は「、」で区切ります（どれも含まない）"),
                      146, 100);

    CheckNgWords = MakeCheck(this, "CheckNgWords", QStringLiteral("NGワード"), 16, 128);
    SetHint(CheckNgWords, QStringLiteral("|下の一覧（１行に１語）の語を含む名前を除きます"), false);
    MemoNgWords = new QPlainTextEdit(this);
    MemoNgWords->setObjectName(QStringLiteral("MemoNgWords"));
    MemoNgWords->setGeometry(16, 148, 258, 52);
    // Tab moves on to the next control instead of putting a tab character into the word list.
    MemoNgWords->setTabChangesFocus(true);

    // The lambda copies the field pointer, since the loop variable is gone by the time the signal
    // arrives. editingFinished comes when a field loses the focus or Enter is pressed in it, not
    // at each letter.
    for (QLineEdit* field : {EditStartsWith, EditEndsWith, EditContains, EditExcludes}) {
        connect(field, &QLineEdit::editingFinished, this, [this, field] { EditWordsExit(field); });
    }
    connect(CheckNgWords, &QCheckBox::toggled, this, &TConditionsPage::CheckNgWordsClick);
}

void TConditionsPage::SetSettings(const ConditionSettings& settings) {
    CheckNovel->setChecked(settings.novel);
    CheckExcludeListed->setChecked(settings.excludeListed);
    CheckUnique->setChecked(settings.unique);
    EditStartsWith->setText(settings.startsWith.join(kWordSeparator));
    EditEndsWith->setText(settings.endsWith.join(kWordSeparator));
    EditContains->setText(settings.contains.join(kWordSeparator));
    EditExcludes->setText(settings.excludes.join(kWordSeparator));
    CheckNgWords->setChecked(settings.ngOn);
    MemoNgWords->setPlainText(settings.ngWords.join(u'\n'));
    // Called directly because setChecked sends no toggled signal when the box already has that
    // state. The memo, enabled when created, would otherwise stay so on a first showing with NG
    // words off.
    CheckNgWordsClick();
}

std::optional<ConditionSettings> TConditionsPage::Choices(const ConditionSettings& settings) {
    ConditionSettings chosen = settings;
    chosen.novel = CheckNovel->isChecked();
    chosen.excludeListed = CheckExcludeListed->isChecked();
    chosen.unique = CheckUnique->isChecked();
    // Ties each field to its label, whose caption names the field in the message, and to the list
    // in chosen that receives its words.
    const struct {
        QLineEdit* field;
        QLabel* label;
        QStringList* words;
    } fields[] = {
        {EditStartsWith, LblStartsWith, &chosen.startsWith},
        {EditEndsWith, LblEndsWith, &chosen.endsWith},
        {EditContains, LblContains, &chosen.contains},
        {EditExcludes, LblExcludes, &chosen.excludes},
    };
    for (const auto& f : fields) {
        std::optional<QStringList> words = FieldWords(f.field, f.label->text());
        // Stopping at the first bad field means one message at a time; the half-filled copy is
        // dropped and settings stays untouched.
        if (!words) return std::nullopt;
        *f.words = *words;
    }
    // The words are read whether or not the box is checked, so switching NG words off keeps the
    // list.
    std::optional<QStringList> ngWords = NgWords();
    if (!ngWords) return std::nullopt;
    chosen.ngOn = CheckNgWords->isChecked();
    chosen.ngWords = *ngWords;
    return chosen;
}

// An empty list and no list differ here: a blank field returns an empty list and passes, while
// nothing at all means that a word was refused.
std::optional<QStringList> TConditionsPage::FieldWords(QLineEdit* field, const QString& name) {
    QStringList words;
    for (const QString& piece : Pieces(field->text())) {
        const std::optional<QString> word = Katakana(piece);
        if (!word) {
            platform_.ShowMessage(window(), NotKanaMessage(name, piece));
            field->setFocus();
            return std::nullopt;
        }
        words << *word;
    }
    return words;
}

std::optional<QStringList> TConditionsPage::NgWords() {
    QStringList words;
    // The memo is split by lines, not by Pieces, so a comma or 「、」 does not separate two NG words
    // here.
    for (const std::string& line : WordLines(MemoNgWords->toPlainText().toStdString())) {
        const QString piece = QString::fromStdString(line);
        const std::optional<QString> word = Katakana(piece);
        if (!word) {
            platform_.ShowMessage(window(), NotKanaMessage(QStringLiteral("NGワード"), piece));
            MemoNgWords->setFocus();
            return std::nullopt;
        }
        words << *word;
    }
    return words;
}

// A field whose every word is kana shows them as katakana; one that is not
// is left as typed, for the message when the dialog is closed.
void TConditionsPage::EditWordsExit(QLineEdit* field) {
    // The words are collected first and the field is rewritten only when all of them convert: "あか
    // ｻﾅ" becomes "アカ、サナ", but one bad word leaves the whole text alone. setText does not emit
    // editingFinished, so this does not call itself again.
    QStringList words;
    for (const QString& piece : Pieces(field->text())) {
        const std::optional<QString> word = Katakana(piece);
        if (!word) return;
        words << *word;
    }
    field->setText(words.join(kWordSeparator));
}

// Disabling only blocks editing; the text stays in the memo and Choices still reads it.
void TConditionsPage::CheckNgWordsClick() { MemoNgWords->setEnabled(CheckNgWords->isChecked()); }

}  // namespace kanaforge
