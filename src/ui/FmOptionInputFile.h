// The 「入力ﾌｧｲﾙ」 page of the options dialog: the encoding that Open and
// Add read input files in, or detection for each file.
#pragma once

#include <QWidget>

#include "ui/ConditionSettings.h"

class QComboBox;
class QLabel;

namespace kanaforge {

class TInputFilePage : public QWidget {
    Q_OBJECT
public:
    explicit TInputFilePage(QWidget* parent = nullptr);

    void SetSettings(const ConditionSettings& settings);
    // The page's choice over settings.
    ConditionSettings Choices(const ConditionSettings& settings) const;

private:
    // ---- Controls (object names as here) ----
    QLabel* LblEncoding = nullptr;
    QComboBox* CmbEncoding = nullptr;  // 自動判別 first, then each encoding
    QLabel* LblEncodingNote = nullptr;
};

}  // namespace kanaforge
