/*
 * Turns an analysis into SVG pictures, shows them on four tabs and saves the one in view.
 * ShowAnalysis brings the data in: it copies the model, stores one SVG text per PictureKind in
 * pictures_ and hands the texts to the views. The letters tab has two stored pictures, and its
 * check box swaps them without drawing again. Hover text reads the copied model while saving reads
 * the stored pictures or their views, so model and pictures have to be replaced together.
 */
#include "ui/FmAnalysis.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "text/FileReplace.h"
#include "ui/ErrorMessages.h"
#include "ui/Fonts.h"
#include "ui/Platform.h"
#include "ui/SvgPictureView.h"

namespace kanaforge {

namespace {

using pictures::PictureKind;

// PNG files are drawn at twice the picture's size, sharp on screens and
// paper of high resolution.
constexpr qreal PngScale = 2;
// Room around a picture for the tab, the scroll area and the buttons.
constexpr QSize Chrome(48, 112);

SvgPictureView* NewView(const char* objectName) {
    auto* view = new SvgPictureView;
    view->setObjectName(QString::fromLatin1(objectName));
    return view;
}

// The scroll area takes ownership of the view, which NewView makes without a parent. The area does
// not resize its widget, so a picture larger than the tab scrolls instead of shrinking.
QScrollArea* Scrolled(SvgPictureView* view) {
    auto* area = new QScrollArea;
    area->setWidget(view);
    area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area->setBackgroundRole(QPalette::Base);
    return area;
}

QPushButton* NewButton(const char* objectName, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// Qt::Window makes this a window of its own even with a parent, which still owns it. The layout is
// installed before CreateButtons runs, because that method adds its row to it.
TFormAnalysis::TFormAnalysis(Platform& platform, QString saveFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform), saveFolder_(std::move(saveFolder)) {
    setObjectName(QStringLiteral("FormAnalysis"));
    setWindowTitle(QStringLiteral("解析結果"));
    setFont(PixelFont(PGothicFamily(), 12));
    auto* layout = new QVBoxLayout(this);
    CreateTabs();
    layout->addWidget(TabPictures);
    CreateButtons();
}

// The order of the addTab calls is a contract with CurrentPicture, which knows the tabs only by
// index: letters 0, lengths 1, follow 2, classes 3. A tab inserted or moved here needs the same
// change there, or the wrong picture is saved.
void TFormAnalysis::CreateTabs() {
    TabPictures = new QTabWidget;
    TabPictures->setObjectName(QStringLiteral("TabPictures"));
    ViewLetters = NewView("ViewLetters");
    ViewLengths = NewView("ViewLengths");
    ViewFollow = NewView("ViewFollow");
    ViewClasses = NewView("ViewClasses");
    ViewFollow->SetHoverText([this](QPointF point) { return FollowHoverText(point); });

    ChkByFrequency = new QCheckBox(QStringLiteral("出現率の高い順に並べる"));
    ChkByFrequency->setObjectName(QStringLiteral("ChkByFrequency"));
    connect(ChkByFrequency, &QCheckBox::toggled, this, [this] { ShowLetterOrder(); });
    auto* letters = new QWidget;
    auto* lettersLayout = new QVBoxLayout(letters);
    lettersLayout->setContentsMargins(0, 4, 0, 0);
    lettersLayout->addWidget(ChkByFrequency);
    lettersLayout->addWidget(Scrolled(ViewLetters));

    TabPictures->addTab(letters, QStringLiteral("文字の頻度"));
    TabPictures->addTab(Scrolled(ViewLengths), QStringLiteral("語の長さ"));
    TabPictures->addTab(Scrolled(ViewFollow), QStringLiteral("文字のつながり"));
    TabPictures->addTab(Scrolled(ViewClasses), QStringLiteral("母音と記号"));
}

void TFormAnalysis::CreateButtons() {
    BtnSavePng = NewButton("BtnSavePng", QStringLiteral("PNG で保存.."));
    BtnSaveSvg = NewButton("BtnSaveSvg", QStringLiteral("SVG で保存.."));
    BtnClose = NewButton("BtnClose", QStringLiteral("閉じる"));
    connect(BtnSavePng, &QPushButton::clicked, this, [this] { SavePicture(true); });
    connect(BtnSaveSvg, &QPushButton::clicked, this, [this] { SavePicture(false); });
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);
    auto* row = new QHBoxLayout;
    row->addWidget(BtnSavePng);
    row->addWidget(BtnSaveSvg);
    row->addStretch();
    row->addWidget(BtnClose);
    // The cast holds because the constructor installs a QVBoxLayout. The row lands below the tabs
    // because they were added first.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void TFormAnalysis::ShowAnalysis(const Analysis& analysis, const GenerationOptions& options) {
    model_ = analysis.model;
    // The enum value is the array index, and the array is as long as AllPictureKinds, so the kinds
    // must be numbered from 0 without gaps.
    for (const PictureKind kind : pictures::AllPictureKinds) {
        pictures_[static_cast<std::size_t>(kind)] =
            pictures::DrawPicture(kind, analysis.model, analysis.words, options);
    }
    ShowLetterOrder();
    ViewLengths->SetPicture(PictureOf(PictureKind::Lengths));
    ViewFollow->SetPicture(PictureOf(PictureKind::Follow));
    ViewClasses->SetPicture(PictureOf(PictureKind::Classes));
}

// Both letter kinds share one view, so the view returned shows the kind asked for only if that is
// the order now chosen. SavePicture meets this by passing the result of CurrentPicture.
SvgPictureView* TFormAnalysis::ViewOf(PictureKind kind) const {
    switch (kind) {
        case PictureKind::Letters:
        case PictureKind::LettersByFrequency:
            return ViewLetters;
        case PictureKind::Lengths:
            return ViewLengths;
        case PictureKind::Follow:
            return ViewFollow;
        case PictureKind::Classes:
            return ViewClasses;
    }
    return ViewLetters;
}

const std::string& TFormAnalysis::PictureOf(PictureKind kind) const {
    return pictures_[static_cast<std::size_t>(kind)];
}

void TFormAnalysis::ShowLetterOrder() {
    ViewLetters->SetPicture(PictureOf(ChkByFrequency->isChecked() ? PictureKind::LettersByFrequency
                                                                  : PictureKind::Letters));
}

PictureKind TFormAnalysis::CurrentPicture() const {
    switch (TabPictures->currentIndex()) {
        case 1:
            return PictureKind::Lengths;
        case 2:
            return PictureKind::Follow;
        case 3:
            return PictureKind::Classes;
        default:
            return ChkByFrequency->isChecked() ? PictureKind::LettersByFrequency
                                               : PictureKind::Letters;
    }
}

// Takes the greatest width and the greatest height separately, so that each tab's picture fits.
// Hints of 600 x 300 and 400 x 500 give 600 x 500, and 648 x 612 with Chrome added. The default
// QSize is -1 x -1, so the first hint replaces it.
QSize TFormAnalysis::sizeHint() const {
    QSize largest;
    for (const SvgPictureView* view : {ViewLetters, ViewLengths, ViewFollow, ViewClasses}) {
        largest = largest.expandedTo(view->sizeHint());
    }
    return largest + Chrome;
}

QString TFormAnalysis::FollowHoverText(QPointF point) const {
    const std::optional<pictures::LetterPair> pair = pictures::FollowCellAt(point.x(), point.y());
    // No pair lies under the point, and the empty text means there is nothing to tell.
    if (!pair) return QString();
    // The three values go into one arg call, which fills all the places at once. With chained
    // calls, a label containing a percent sign and a digit could be taken for a place itself.
    return QStringLiteral("「%1」→「%2」　重み %3")
        .arg(QString::fromStdString(pictures::LetterLabel(pair->preceding)),
             QString::fromStdString(pictures::LetterLabel(pair->following)),
             QString::number(model_.FollowMatrix[pair->preceding][pair->following]));
}

// Saves the picture of the current tab. Cancelling the file dialog, or declining to overwrite,
// ends the command with nothing written. The folder chosen is not remembered, so each save starts
// in saveFolder_ again.
void TFormAnalysis::SavePicture(bool png) {
    const PictureKind kind = CurrentPicture();
    const QString extension = png ? QStringLiteral("png") : QStringLiteral("svg");
    FileDialogRequest request;
    request.filter =
        png ? QStringLiteral("PNG 画像 (*.png)|*.PNG") : QStringLiteral("SVG 画像 (*.svg)|*.SVG");
    const std::string_view name = pictures::PictureName(kind);
    // The length is passed along because a string_view need not end in a null character.
    request.fileName =
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + u'.' + extension;
    request.initialDir = saveFolder_;
    const std::optional<QString> path = platform_.SaveFileName(this, request);
    if (!path) return;
    if (QFileInfo::exists(*path) &&
        !platform_.AskYesNo(this,
                            QStringLiteral("同名ﾌｧｲﾙが存在します。上書きしてよろしいですか？"))) {
        return;
    }
    try {
        if (png) {
            // The PNG is rendered from the view, whereas the SVG below is the stored text as it
            // stands. bytes has to outlive the ReplaceFile call, since the string_view only points
            // into it.
            const QByteArray bytes = ViewOf(kind)->PngBytes(PngScale);
            ReplaceFile(
                QFile::encodeName(*path).toStdString(),
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        } else {
            ReplaceFile(QFile::encodeName(*path).toStdString(), PictureOf(kind));
        }
    } catch (const std::exception& failure) {
        // Reported here because this runs from a button's signal, and Qt does not support
        // exceptions passing through its event loop.
        platform_.ShowMessage(this, FailureMessage(failure));
    }
}

}  // namespace kanaforge
