// The 「条件」 page of the options dialog: which names a run leaves out and
// which it keeps, and the NG words. The word fields take several words
// apart by spaces or 「、」; hiragana and half-width katakana are shown as
// the full-width katakana they stand for once a field is left.
#pragma once

#include <QWidget>
#include <optional>

#include "ui/ConditionSettings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kanaforge {

class Platform;

class TConditionsPage : public QWidget {
    Q_OBJECT
public:
    explicit TConditionsPage(Platform& platform, QWidget* parent = nullptr);

    // Shows settings (the romaji part is not on this page).
    void SetSettings(const ConditionSettings& settings);
    // The page's choices over settings; nothing, after a message that names
    // the field and the word, when a field holds a word that is not kana.
    std::optional<ConditionSettings> Choices(const ConditionSettings& settings);

private:
    // ---- Handlers ----
    void EditWordsExit(QLineEdit* field);
    void CheckNgWordsClick();

    // The words of a field as full-width katakana, or nothing after a
    // message; the field then has the focus.
    std::optional<QStringList> FieldWords(QLineEdit* field, const QString& name);
    std::optional<QStringList> NgWords();

    Platform& platform_;

    // ---- Controls (object names as here) ----
    QCheckBox* CheckNovel = nullptr;          // コーパスにある語を除く
    QCheckBox* CheckExcludeListed = nullptr;  // リストにある名前を除く
    QCheckBox* CheckUnique = nullptr;         // 同じ名前を繰り返さない
    QLabel* LblStartsWith = nullptr;
    QLineEdit* EditStartsWith = nullptr;  // 先頭
    QLabel* LblEndsWith = nullptr;
    QLineEdit* EditEndsWith = nullptr;  // 末尾
    QLabel* LblContains = nullptr;
    QLineEdit* EditContains = nullptr;  // 含む
    QLabel* LblExcludes = nullptr;
    QLineEdit* EditExcludes = nullptr;  // 含まない
    QCheckBox* CheckNgWords = nullptr;  // NGワード
    QPlainTextEdit* MemoNgWords = nullptr;
};

}  // namespace kanaforge
