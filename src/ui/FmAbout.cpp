#include "ui/FmAbout.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "ui/Fonts.h"
#include "ui/HelpContext.h"
#include "ui/Pictures.h"
#include "ui/Platform.h"

namespace kanaforge {

namespace {

QLabel* NewPicture(QWidget* parent, const char* objectName, const QPixmap& picture,
                   QRect geometry) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setPixmap(picture);
    label->setScaledContents(true);
    label->setGeometry(geometry);
    return label;
}

QLabel* NewText(QWidget* parent, const char* objectName, const QString& text, bool bold,
                QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setFont(PixelFont(PGothicFamily(), 12, bold));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::gray);
    label->setPalette(colours);
    label->setGeometry(geometry);
    return label;
}

}  // namespace

TFormAbout::TFormAbout(Platform& platform, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(PixelFont(PGothicFamily(), 12));
    setFixedSize(241, 132);
    setAutoFillBackground(true);
    QPalette teal = palette();
    teal.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    setPalette(teal);
    SetHelpContext(this, HelpMainWindow);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 225, 65);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    Panel1->setAutoFillBackground(true);
    QPalette face = Panel1->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    Panel1->setPalette(face);

    ProgramIcon = NewPicture(Panel1, "ProgramIcon", kanaforge::ProgramIcon().pixmap(48, 48),
                             QRect(10, 16, 33, 33));
    Title = NewPicture(Panel1, "Title", TitlePicture(), QRect(58, 6, 153, 21));
    Subtitle = NewText(Panel1, "Subtitle", QStringLiteral("カタカナ名前自動生成"), true,
                       QRect(58, 28, 160, 17));
    Version =
        NewText(Panel1, "Version", QStringLiteral("Version　1.01"), false, QRect(58, 44, 160, 17));

    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setGeometry(158, 99, 75, 25);
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    InstallContextHelp(this, platform, HelpPlacement::Window);
}

}  // namespace kanaforge
