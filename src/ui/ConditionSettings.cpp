/*
 * Moves the name conditions, romaji and input options between three forms: the ConditionSettings a
 * page edits, the keys of the settings file, and the Shift-JIS NameConditions the engine takes.
 * Loading starts from the defaults and falls back to them key by key, so a file that lacks some
 * keys still gives a full set. Stored words are normalised to full-width katakana on the way in,
 * and become Shift-JIS only in ToNameConditions. Saving writes the same keys that loading reads,
 * so a key changed on one side has to change on the other.
 */
#include "ui/ConditionSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <array>
#include <memory>

#include "generate/DefaultNgWords.h"
#include "text/KanaInput.h"
#include "ui/DisplayText.h"
#include "ui/Settings.h"

namespace kanaforge {
namespace {

// Indexed by the numeric value of LongVowelStyle, in both directions: ReadLongVowels casts the
// index to the style and SaveConditionSettings casts the style to the index. The order must follow
// the enumerators, and a new style needs a name here, or saving would index past the end.
constexpr std::array<const char*, 3> LongVowelNames = {"macron", "ou", "double"};

// Shift-JIS words of the engine from the words a page shows.
std::vector<std::string> EngineWords(const QStringList& words) {
    std::vector<std::string> bytes;
    for (const QString& word : words) {
        // A word with a character that Shift-JIS lacks is dropped, so the result can be shorter
        // than the list given.
        if (std::optional<std::string> sjis = DisplayToSjis(word)) bytes.push_back(*sjis);
    }
    return bytes;
}

// The stored words that are kana, as full-width katakana.
QStringList KatakanaWords(const QStringList& stored) {
    QStringList words;
    for (const QString& word : stored) {
        // Words are converted again on every load because the file can be edited by hand; one that
        // does not convert is skipped and the rest are kept.
        if (const auto katakana = KatakanaWordFromUtf8(word.toStdString())) {
            words << SjisToDisplay(*katakana);
        }
    }
    return words;
}

QStringList ReadWords(const QSettings& file, const QString& key, const QStringList& fallback) {
    // The test is for the key, not for an empty list: a user who removed every NG word gets an
    // empty list back and not the built-in one. The fallback is already katakana and is not
    // converted.
    return file.contains(key) ? KatakanaWords(file.value(key).toStringList()) : fallback;
}

LongVowelStyle ReadLongVowels(const QSettings& file) {
    const QString name = file.value(QStringLiteral("Romaji/LongVowels")).toString();
    for (std::size_t i = 0; i < LongVowelNames.size(); ++i) {
        if (name == QLatin1String(LongVowelNames[i])) return static_cast<LongVowelStyle>(i);
    }
    // A missing key reads as an empty string, which matches no name, so it ends here like an
    // unknown one.
    return LongVowelStyle::Macron;
}

// Stored as the command line's option value ("utf-8", "euc-jp", ...);
// "auto", or a value not known, means detection.
std::optional<InputEncoding> ReadInputEncoding(const QSettings& file) {
    const QString name = file.value(QStringLiteral("Input/Encoding")).toString();
    return EncodingFromOptionName(name.toStdString());
}

QString InputEncodingName(const std::optional<InputEncoding>& encoding) {
    // The counterpart of ReadInputEncoding. The lower-case display name has to be one that
    // EncodingFromOptionName accepts, or the choice would come back as detection.
    if (!encoding) return QStringLiteral("auto");
    const std::string_view display = EncodingDisplayName(*encoding);
    // A string_view need not end in a null byte, so its length is passed along.
    return QString::fromLatin1(display.data(), static_cast<qsizetype>(display.size())).toLower();
}

}  // namespace

ConditionSettings DefaultConditionSettings() {
    ConditionSettings settings;
    // The other fields keep the initial values given in the struct; only the NG words have to be
    // filled in at run time.
    for (const std::string& word : DefaultNgWords()) settings.ngWords << SjisToDisplay(word);
    return settings;
}

NameConditions ToNameConditions(const ConditionSettings& settings) {
    NameConditions conditions;
    conditions.novel = settings.novel;
    conditions.unique = settings.unique;
    conditions.startsWith = EngineWords(settings.startsWith);
    conditions.endsWith = EngineWords(settings.endsWith);
    conditions.contains = EngineWords(settings.contains);
    conditions.excludes = EngineWords(settings.excludes);
    // Switching the NG words off leaves the engine's list empty while the settings keep the words,
    // so they are there when the user switches them on again.
    if (settings.ngOn) conditions.ngWords = EngineWords(settings.ngWords);
    return conditions;
}

ConditionSettings LoadConditionSettings() {
    ConditionSettings defaults = DefaultConditionSettings();
    const std::unique_ptr<QSettings> store = OpenSettingsStore();
    const QSettings& file = *store;
    // A store that cannot be opened or parsed gives the defaults as a whole, not a mix with
    // whatever was read.
    if (file.status() != QSettings::NoError) return defaults;
    auto flag = [&file](const char* key, bool fallback) {
        return file.value(QLatin1String(key), fallback).toBool();
    };
    auto words = [&file](const char* key, const QStringList& fallback) {
        return ReadWords(file, QLatin1String(key), fallback);
    };
    ConditionSettings settings;
    settings.novel = flag("Conditions/Novel", defaults.novel);
    settings.excludeListed = flag("Conditions/ExcludeListed", defaults.excludeListed);
    settings.unique = flag("Conditions/Unique", defaults.unique);
    settings.startsWith = words("Conditions/StartsWith", defaults.startsWith);
    settings.endsWith = words("Conditions/EndsWith", defaults.endsWith);
    settings.contains = words("Conditions/Contains", defaults.contains);
    settings.excludes = words("Conditions/Excludes", defaults.excludes);
    settings.ngOn = flag("Conditions/NgOn", defaults.ngOn);
    settings.ngWords = words("Conditions/NgWords", defaults.ngWords);
    settings.romajiColumn = flag("Romaji/Column", defaults.romajiColumn);
    // These two readers bring their own fallbacks, Macron and detection, instead of taking them
    // from defaults; keep them equal to the initial values in the struct.
    settings.longVowels = ReadLongVowels(file);
    settings.inputEncoding = ReadInputEncoding(file);
    return settings;
}

std::optional<QString> SaveConditionSettings(const ConditionSettings& settings) {
    const QString path = SettingsFile();
    // mkpath also succeeds when the folder is already there, so this ends the save only when the
    // folder is missing and cannot be made.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return QStringLiteral("設定のﾌｫﾙﾀﾞを作れませんでした：") +
               QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    }
    const std::unique_ptr<QSettings> store = OpenSettingsStore();
    QSettings& file = *store;
    file.setValue(QStringLiteral("Conditions/Novel"), settings.novel);
    file.setValue(QStringLiteral("Conditions/ExcludeListed"), settings.excludeListed);
    file.setValue(QStringLiteral("Conditions/Unique"), settings.unique);
    file.setValue(QStringLiteral("Conditions/StartsWith"), settings.startsWith);
    file.setValue(QStringLiteral("Conditions/EndsWith"), settings.endsWith);
    file.setValue(QStringLiteral("Conditions/Contains"), settings.contains);
    file.setValue(QStringLiteral("Conditions/Excludes"), settings.excludes);
    file.setValue(QStringLiteral("Conditions/NgOn"), settings.ngOn);
    file.setValue(QStringLiteral("Conditions/NgWords"), settings.ngWords);
    file.setValue(QStringLiteral("Romaji/Column"), settings.romajiColumn);
    file.setValue(QStringLiteral("Romaji/LongVowels"),
                  QLatin1String(LongVowelNames[static_cast<std::size_t>(settings.longVowels)]));
    file.setValue(QStringLiteral("Input/Encoding"), InputEncodingName(settings.inputEncoding));
    // setValue only changes the values in memory. sync writes them now, so that the status below
    // tells about the write; left to the destructor, a failure would go unnoticed.
    file.sync();
    if (file.status() != QSettings::NoError) {
        return QStringLiteral("設定を保存できませんでした：") + QDir::toNativeSeparators(path);
    }
    return std::nullopt;
}

}  // namespace kanaforge
