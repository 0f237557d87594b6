/*
 * Builds the version dialog: a sunken panel with the icon, title and two lines of text on a teal
 * window, and an OK button below. All is laid out by fixed pixel positions inside the 241 by 132
 * frame. The widgets are owned by their Qt parents, so nothing is deleted here.
 */
#include "ui/FmAbout.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "ui/Dialogs.h"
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
    // The picture is stretched to the label, so the geometry sets the size seen: the 48 pixel icon
    // is drawn at 33 by 33.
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
    SetUpDialogFrame(*this, {QStringLiteral("FormAbout"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"),
                             QSize(241, 132), HelpMainWindow, true});
    // The palette's Window colour is painted as the background only with this on.
    setAutoFillBackground(true);
    QPalette teal = palette();
    teal.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    setPalette(teal);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(8, 8, 225, 65);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    QPalette face = panel->palette();
    // The panel inherits the teal Window colour from the dialog; taking the Button colour instead
    // gives it the usual face colour.
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    panel->setPalette(face);

    NewPicture(panel, "ProgramIcon", ProgramIcon().pixmap(48, 48), QRect(10, 16, 33, 33));
    NewPicture(panel, "Title", TitlePicture(), QRect(58, 6, 153, 21));
    NewText(panel, "Subtitle", QStringLiteral("カタカナ名前自動生成"), true,
            QRect(58, 28, 160, 17));
    NewText(panel, "Version", QStringLiteral("Version　1.01"), false, QRect(58, 44, 160, 17));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    // The right edge, 158 + 75 = 233, lines up with that of the panel, 8 + 225.
    ok->setGeometry(158, 99, 75, 25);
    // Enter presses this button; Esc closes the dialog as well, through QDialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    InstallContextHelp(this, platform, HelpPlacement::Window);
}

}  // namespace kanaforge
