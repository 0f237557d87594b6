// The 「ローマ字」 page of the options dialog: whether both lists show each
// name's reading in Latin letters, and how the reading writes long vowels.
#pragma once

#include <QWidget>

#include "ui/ConditionSettings.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace kanaforge {

class TRomajiPage : public QWidget {
    Q_OBJECT
public:
    explicit TRomajiPage(QWidget* parent = nullptr);

    void SetSettings(const ConditionSettings& settings);
    // The page's choices over settings.
    ConditionSettings Choices(const ConditionSettings& settings) const;

private:
    LongVowelStyle ChosenLongVowels() const;
    // ---- Handlers ----
    void RadioLongVowelClick();

    // ---- Controls (object names as here) ----
    QCheckBox* CheckRomajiColumn = nullptr;
    QLabel* LblLongVowels = nullptr;
    QRadioButton* RadioLongMacron = nullptr;
    QRadioButton* RadioLongOu = nullptr;
    QRadioButton* RadioLongDouble = nullptr;
    QLabel* LblRomajiSample = nullptr;  // a name read in the chosen style
};

}  // namespace kanaforge
