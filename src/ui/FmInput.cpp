/*
 * Asks a yes-or-no question about a list of words and ends with the answer as the dialog's result
 * code. SetWords supplies the words; the question beside them is fixed text. The two buttons and
 * Esc all finish through done, so the caller learns the answer from the result code alone.
 */
#include "ui/FmInput.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>

#include "ui/Fonts.h"
#include "ui/HelpContext.h"
#include "ui/MemoText.h"
#include "ui/Platform.h"
#include "ui/SjisListBox.h"

namespace kanaforge {

namespace {

QPushButton* NewAnswerButton(QWidget* parent, const char* objectName, const QString& caption,
                             QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setGeometry(geometry);
    // Enter presses whichever answer has the focus.
    button->setAutoDefault(true);
    return button;
}

}  // namespace

TFormInput::TFormInput(Platform& platform, QWidget* parent) : DialogWithoutCancel(parent) {
    SetUpDialogFrame(*this, {QStringLiteral("FormInput"), QStringLiteral("検出文字列の確認"),
                             QSize(372, 114), HelpMainWindow, true});

    List = new SjisListBox(false, this);
    List->setObjectName(QStringLiteral("List"));
    List->setGeometry(0, 0, 161, 114);
    List->setBackgroundRole(QPalette::Button);
    QPalette listColours = List->palette();
    // setColor without a colour group changes all the groups, so the list keeps the button colour
    // when the window is inactive too. The palette is a copy and takes effect only through
    // setPalette.
    listColours.setColor(QPalette::Base, listColours.color(QPalette::Button));
    List->setPalette(listColours);
    List->SetItemHeight(12);
    List->setAccessibleName(QStringLiteral("検出文字列"));

    CreateMemo();

    BtnYes = NewAnswerButton(this, "BtnYes", QStringLiteral("挿入する"), QRect(192, 80, 73, 25));
    BtnNo = NewAnswerButton(this, "BtnNo", QStringLiteral("挿入しない"), QRect(272, 80, 73, 25));
    // done is called with the Answer values because accept would give 1, which is no Answer, and
    // reject would give 0, which is AnswerCancel.
    connect(BtnYes, &QPushButton::clicked, this, [this] { done(AnswerYes); });
    connect(BtnNo, &QPushButton::clicked, this, [this] { done(AnswerNo); });
    // Without this, Tab would follow the order of creation and reach the list before the buttons.
    setTabOrder(BtnYes, BtnNo);
    setTabOrder(BtnNo, List);
    InstallContextHelp(this, platform, HelpPlacement::Window);
}

void TFormInput::CreateMemo() {
    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(164, 6, 205, 65);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With neither wrapping nor scroll bars, text wider than the memo is cut off, so the lines
    // below are broken by hand.
    Memo1->setLineWrapMode(QTextEdit::NoWrap);
    Memo1->document()->setDocumentMargin(0);
    // The lines are laid out for a proportional Gothic, whose kana are
    // narrower than the full-width ones of the substitute font; tighter
    // spacing keeps each line within the memo's width.
    QFont memoFont = PixelFont(PGothicFamily(), 12);
    memoFont.setLetterSpacing(QFont::PercentageSpacing, 88);
    Memo1->setFont(memoFont);
    // Lets the dialog's background show through, so that the memo looks like a label.
    Memo1->viewport()->setAutoFillBackground(false);
    SetMemoLines(
        *Memo1,
        {QStringLiteral("　入力ファイルから、左記のカタカナ文字"),
         QStringLiteral("列を検出し、解析を終了しました。"), QString(),
         QStringLiteral("　これらの文字列を、抽出リストに挿入し"), QStringLiteral("ますか？")},
        12);
}

void TFormInput::SetWords(const std::vector<std::string>& words) { List->SetEntries(words); }

void TFormInput::keyPressEvent(QKeyEvent* event) {
    // Esc answers no: the words stay out of the extraction list.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // Ending here keeps the key from the base class, so the result is AnswerNo and no second
        // handling follows.
        done(AnswerNo);
        return;
    }
    DialogWithoutCancel::keyPressEvent(event);
}

void TFormInput::showEvent(QShowEvent* event) {
    DialogWithoutCancel::showEvent(event);
    // Done at every showing, so a dialog used again does not start on the button last pressed.
    // Enter therefore answers yes at first.
    BtnYes->setFocus();
}

}  // namespace kanaforge
