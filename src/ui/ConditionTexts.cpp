/*
 * Words the outcome of a run for the user and reads back the seed such a text shows. An impossible
 * condition is described as field, word and reason, put together from FieldOf and Reason. A
 * finished run is described by its seed alone, or by a count and the cause of the shortfall with
 * the seed at the end.
 */
#include "ui/ConditionTexts.h"

#include <limits>

#include "ui/DisplayText.h"

namespace kanaforge {

namespace {

QString FieldOf(ConditionKind kind) {
    // Contains leaves the switch for the return below it, which also gives every path a value.
    switch (kind) {
        case ConditionKind::StartsWith:
            return QStringLiteral("先頭");
        case ConditionKind::EndsWith:
            return QStringLiteral("末尾");
        case ConditionKind::Contains:
            break;
    }
    return QStringLiteral("含む");
}

QString Reason(const ImpossibleCondition& impossible) {
    const QString word = SjisToDisplay(impossible.word);
    switch (impossible.reason) {
        case Impossibility::LongerThanNames:
            return QStringLiteral("「%1」は %2 文字ですが、名前は最長 %3 文字です。")
                .arg(word)
                .arg(word.size())
                .arg(impossible.longestName);
        case Impossibility::NeverStartsWith:
            // Only the first character is named, since it alone rules the word out: for カナ the
            // sentence speaks of カ. NeverEndsWith does the same with the last one, ナ.
            return QStringLiteral("解析データからは「%1」で始まる名前を作れません。")
                .arg(word.left(1));
        case Impossibility::NeverEndsWith:
            return QStringLiteral("解析データからは「%1」で終わる名前を作れません。")
                .arg(word.right(1));
        case Impossibility::NeverComposed:
            return QStringLiteral("解析データからは「%1」を含む名前を作れません。")
                .arg(SjisToDisplay(impossible.character));
        case Impossibility::HoldsUnwantedWord:
            break;
    }
    return QStringLiteral("「%1」は、除く語（含まない・NGワード）の「%2」を含んでいます。")
        .arg(word, SjisToDisplay(impossible.unwanted));
}

}  // namespace

QString ImpossibleConditionText(const ImpossibleCondition& impossible) {
    const QString field = FieldOf(impossible.kind);
    QString text = QStringLiteral("条件に合う名前は作れません。\n");
    // With several words in a field the condition fails only if none of them works, so the text
    // says that first and then explains just the one word held in impossible.
    if (impossible.alternatives > 1) {
        text += QStringLiteral("「%1」のどの語でも作れません。最初の語「%2」について：")
                    .arg(field, SjisToDisplay(impossible.word));
    } else {
        text += QStringLiteral("「%1」の「%2」：").arg(field, SjisToDisplay(impossible.word));
    }
    return text + Reason(impossible);
}

QString RunStatusText(const BatchOutcome& outcome, int wanted, std::uint32_t seed) {
    // A run that made enough names has nothing to explain, however it ended.
    if (outcome.made >= wanted) return SeedHint(seed);
    const QString why = outcome.end == BatchEnd::TimeUp
                            ? QStringLiteral("１秒で打ち切り")
                            : QStringLiteral("%1 回試行").arg(outcome.attempts);
    // With 20 wanted, 7 made, 5000 attempts and seed 42 this reads 条件に合う名前は 20 件中 7 件でした（5000
    // 回試行、シード 42）.
    return QStringLiteral("条件に合う名前は %1 件中 %2 件でした（%3、%4）")
        .arg(wanted)
        .arg(outcome.made)
        .arg(why, SeedHint(seed));
}

QString SeedHint(std::uint32_t seed) { return QStringLiteral("シード %1").arg(seed); }

std::optional<std::uint32_t> ParseSeedText(const QString& text) {
    QString digits;
    for (const QChar c : text.trimmed()) {
        if (c >= u'０' && c <= u'９') {
            // Full-width digits are consecutive too, so the distance from ０ is the value: ７ is 7
            // above ０ and becomes the plain 7.
            digits += QChar(u'0' + (c.unicode() - u'０'));
        } else if (c >= u'0' && c <= u'9') {
            digits += c;
        } else {
            // Signs, points and spaces between digits all end here.
            return std::nullopt;
        }
    }
    // The largest seed, 4294967295, has ten digits. Ten digits always fit in 64 bits, so the
    // conversion below cannot overflow; leading zeros count towards the ten.
    if (digits.isEmpty() || digits.size() > 10) return std::nullopt;
    const qulonglong value = digits.toULongLong();
    // Ten digits can still be too large for a seed: 4294967296 is refused here.
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

}  // namespace kanaforge
