// What the 「条件」, 「ローマ字」 and 「入力ﾌｧｲﾙ」 pages of the options dialog
// set, and how it is kept between runs of the program: in the groups
// Conditions, Romaji and Input of the settings file (Settings.h).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "generate/NameConditions.h"
#include "text/EncodingDetection.h"
#include "text/Romaji.h"

namespace kanaforge {

struct ConditionSettings {
    bool novel = false;          // コーパスにある語を除く
    bool excludeListed = false;  // リストにある名前を除く
    bool unique = false;         // 同じ名前を繰り返さない
    // Full-width katakana words.
    QStringList startsWith;  // 先頭
    QStringList endsWith;    // 末尾
    QStringList contains;    // 含む
    QStringList excludes;    // 含まない
    bool ngOn = true;        // NGワード
    QStringList ngWords;     // the built-in list unless the user changed it
    bool romajiColumn = false;
    LongVowelStyle longVowels = LongVowelStyle::Macron;
    // The encoding Open and Add read input files in; nothing: detect it.
    std::optional<InputEncoding> inputEncoding;

    friend bool operator==(const ConditionSettings&, const ConditionSettings&) = default;
};

// The settings of a program that has none stored: every condition off but
// the NG words, with the built-in list.
ConditionSettings DefaultConditionSettings();

// The engine's conditions (taken names aside, which the run adds).
NameConditions ToNameConditions(const ConditionSettings& settings);

// The stored settings; the defaults for what is not stored or cannot be
// read, and a stored word that is not katakana is left out.
ConditionSettings LoadConditionSettings();

// Stores the settings; the file is replaced only once the new one is
// written. The reason in Japanese when they could not be stored.
std::optional<QString> SaveConditionSettings(const ConditionSettings& settings);

}  // namespace kanaforge
