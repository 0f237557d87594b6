/*
 * Builds the controls at fixed pixel positions and carries settings into and out of them.
 * SetSettings loads a set of settings into the controls, and Choices reads them back over a copy
 * of the settings it is given. The page keeps no settings of its own, so the checked state of the
 * controls is the one record of the choice. A change of style, by mouse or by SetSettings, also
 * rewrites the sample label.
 */
#include "ui/FmOptionRomaji.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "ui/DisplayText.h"
#include "ui/Hints.h"

namespace kanaforge {

namespace {

const QString kSampleName = QStringLiteral("トーキョー");

// The page becomes the parent, so it owns the button. Sharing that parent also makes the buttons
// exclusive: checking one unchecks the other.
QRadioButton* MakeRadio(QWidget* page, const char* name, const QString& caption, int y) {
    auto* radio = new QRadioButton(caption, page);
    radio->setObjectName(QString::fromLatin1(name));
    radio->move(32, y);
    radio->adjustSize();
    return radio;
}

}  // namespace

TRomajiPage::TRomajiPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheetRomaji"));
    CheckRomajiColumn = new QCheckBox(QStringLiteral("リストにローマ字を表示する"), this);
    CheckRomajiColumn->setObjectName(QStringLiteral("CheckRomajiColumn"));
    CheckRomajiColumn->move(16, 12);
    CheckRomajiColumn->adjustSize();
    SetHint(CheckRomajiColumn,
            QStringLiteral("|生成ﾘｽﾄと抽出ﾘｽﾄの各名前の後ろにﾍﾎﾞﾝ式のﾛｰﾏ字を表示します"), false);
    LblLongVowels = new QLabel(QStringLiteral("長音（ー）の書き方"), this);
    LblLongVowels->setObjectName(QStringLiteral("LblLongVowels"));
    LblLongVowels->move(16, 44);
    LblLongVowels->adjustSize();
    RadioLongMacron = MakeRadio(this, "RadioLongMacron", QStringLiteral("長音符号（ō）"), 64);
    RadioLongOu = MakeRadio(this, "RadioLongOu", QStringLiteral("ou（ほかの母音は重ねる）"), 88);
    RadioLongDouble = MakeRadio(this, "RadioLongDouble", QStringLiteral("母音を重ねる（oo）"), 112);
    // Checked before the signals are connected, because the handler writes to LblRomajiSample,
    // which is still null here.
    RadioLongMacron->setChecked(true);
    LblRomajiSample = new QLabel(this);
    LblRomajiSample->setObjectName(QStringLiteral("LblRomajiSample"));
    LblRomajiSample->setGeometry(32, 144, 220, 16);
    for (QRadioButton* radio : {RadioLongMacron, RadioLongOu, RadioLongDouble}) {
        // toggled also fires when SetSettings changes a button, which clicked would not. A switch
        // of style emits it from the button going off and from the one going on, so the handler
        // runs twice and must not depend on which button sent it.
        connect(radio, &QRadioButton::toggled, this, &TRomajiPage::RadioLongVowelClick);
    }
    // The initial setChecked came before the connections, so the sample needs this first fill.
    RadioLongVowelClick();
}

void TRomajiPage::SetSettings(const ConditionSettings& settings) {
    CheckRomajiColumn->setChecked(settings.romajiColumn);
    switch (settings.longVowels) {
        case LongVowelStyle::Macron:
            RadioLongMacron->setChecked(true);
            break;
        case LongVowelStyle::Ou:
            RadioLongOu->setChecked(true);
            break;
        case LongVowelStyle::Double:
            RadioLongDouble->setChecked(true);
            break;
    }
}

ConditionSettings TRomajiPage::Choices(const ConditionSettings& settings) const {
    // Starting from a copy lets the settings that this page does not show pass through unchanged.
    ConditionSettings chosen = settings;
    chosen.romajiColumn = CheckRomajiColumn->isChecked();
    chosen.longVowels = ChosenLongVowels();
    return chosen;
}

LongVowelStyle TRomajiPage::ChosenLongVowels() const {
    if (RadioLongOu->isChecked()) return LongVowelStyle::Ou;
    if (RadioLongDouble->isChecked()) return LongVowelStyle::Double;
    return LongVowelStyle::Macron;
}

void TRomajiPage::RadioLongVowelClick() {
    const std::optional<std::string> sample = DisplayToSjis(kSampleName);
    LblRomajiSample->setText(QStringLiteral("例：%1 → %2")
                                 .arg(kSampleName, QString::fromStdString(RomajiOf(
                                                       sample.value_or(""), ChosenLongVowels()))));
}

}  // namespace kanaforge
