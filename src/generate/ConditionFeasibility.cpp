#include "generate/ConditionFeasibility.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <set>

#include "generate/NameComposer.h"
#include "generate/SmallKanaAfterMark.h"
#include "model/SubType.h"

namespace kanaforge {
namespace {

using Letters = std::bitset<AlphabetSize>;
using Characters = std::set<std::string>;

constexpr std::size_t CharacterSize = 2;

bool AnyVowelLetter(const Letters& letters) {
    for (int c = 0; c < AlphabetSize; ++c) {
        if (letters[c] && IsVowelLetter(LetterAt(c))) return true;
    }
    return false;
}

// A chosen vowel letter may come out as ｰ.
void AddLongVowel(const NameModel& model, Letters& letters) {
    if (model.LongMarkRate > 0 && AnyVowelLetter(letters)) letters.set(LongVowelIndex);
}

// PickFirstLetter walks FirstOrder: a letter with a rate above 0 can be
// taken unless a letter before it always is (a rate of 100 or more), and the
// fallback FirstOrder[0] can be taken unless some letter always is.
Letters FirstLetters(const NameModel& model) {
    Letters letters;
    for (const std::int32_t c : model.FirstOrder) {
        if (model.FirstLetterRate[c] > 0) letters.set(c);
        if (model.FirstLetterRate[c] >= 100) return letters;
    }
    letters.set(model.FirstOrder[0]);
    return letters;
}

// What the natural style counted after p (with any mark), whatever the
// letter two back: the letters its middle-letter picker can give.
Letters NaturalFollowers(const NaturalCounts& natural, int p) {
    Letters letters;
    for (const PairContextRows& twoBack : natural.PairFollow) {
        for (int mark = 0; mark < MarkKinds; ++mark) {
            const MarkedLetterRow& row = twoBack[MarkedLetter(p, mark)];
            for (int c = 0; c < AlphabetSize; ++c) {
                for (int taken = 0; taken < MarkKinds; ++taken) {
                    if (row[MarkedLetter(c, taken)] > 0) letters.set(c);
                }
            }
        }
    }
    return letters;
}

// What PickNextLetter can give after p: any successor with a weight, the
// fallback, and ｰ; in the natural style also every letter counted after p.
Letters NextLetters(const NameModel& model, const NaturalCounts* natural, int p) {
    Letters letters;
    for (int c = 0; c < AlphabetSize; ++c) {
        if (model.FollowMatrix[p][c] > 0) letters.set(c);
    }
    if (natural != nullptr) letters |= NaturalFollowers(*natural, p);
    letters.set(model.FollowOrder[p][0]);
    AddLongVowel(model, letters);
    return letters;
}

// What PickLastLetter can give after p: a successor with a weight and a last
// rate, the fallback unless a successor that CanFollow never refuses is
// always taken, and ｰ; in the natural style also every ending counted after
// p but ｯ.
Letters LastLetters(const NameModel& model, const NaturalCounts* natural, int p) {
    Letters letters;
    if (natural != nullptr) {
        for (int c = 0; c < AlphabetSize; ++c) {
            if (natural->Endings[p][c] > 0 && c != SmallTsuIndex) letters.set(c);
        }
    }
    bool fallbackReachable = true;
    for (int c = 0; c < AlphabetSize; ++c) {
        if (model.FollowMatrix[p][c] <= 0 || model.LastLetterRate[c] <= 0) continue;
        letters.set(c);
        const bool neverRefused = CanFollow(LetterAt(p), true, LetterAt(c));
        if (model.LastLetterRate[c] >= 100 && neverRefused) fallbackReachable = false;
    }
    if (fallbackReachable) letters.set(model.FollowOrder[p][AlphabetSize - 1]);
    AddLongVowel(model, letters);
    return letters;
}

// The letters that can stand before the last one: the first letter, and
// every letter the middle letters of the longest name can reach from it.
Letters LettersBeforeLast(const NameModel& model, const NaturalCounts* natural, int longestName) {
    Letters reached = FirstLetters(model);
    for (int middle = 0; middle < longestName - 2; ++middle) {
        Letters grown = reached;
        for (int p = 0; p < AlphabetSize; ++p) {
            if (reached[p]) grown |= NextLetters(model, natural, p);
        }
        if (grown == reached) break;
        reached = grown;
    }
    return reached;
}

// Whether the corpus has the letter at index with the mark kind anywhere.
bool NaturalSeen(const NaturalCounts& natural, int index, int mark) {
    const int marked = MarkedLetter(index, mark);
    for (const PairContextRows& twoBack : natural.PairFollow) {
        for (const MarkedLetterRow& row : twoBack) {
            if (row[marked] > 0) return true;
        }
    }
    return false;
}

// The marks DecideVoicing can give the letter: none unless a mark always
// wins, each mark whose rate can win. The natural style falls back to it,
// and may also give none, or any mark the letter took in the corpus.
std::vector<unsigned char> PossibleMarks(const NameModel& model, const NaturalCounts* natural,
                                         unsigned char letter) {
    const bool semiVoiceable = SemiVoiceableSet.Contains(letter);
    const bool voiceable = VoiceableSet.Contains(letter);
    const int index = LetterIndex(letter);
    auto seen = [&](int mark) { return natural != nullptr && NaturalSeen(*natural, index, mark); };
    std::vector<unsigned char> marks;
    const bool semiAlways = semiVoiceable && model.SemiVoicedRate >= 100;
    const bool voicedAlways = voiceable && model.VoicedRate >= 100;
    if ((!semiAlways && !voicedAlways) || natural != nullptr) marks.push_back(0);
    if (voiceable && (model.VoicedRate > 0 || seen(VoicedKind))) marks.push_back(VoicedMark);
    if (semiVoiceable && (model.SemiVoicedRate > 0 || seen(SemiVoicedKind))) {
        marks.push_back(SemiVoicedMark);
    }
    return marks;
}

// The full-width characters the letters can come out as.
Characters CharactersOf(const NameModel& model, const NaturalCounts* natural,
                        const Letters& letters) {
    Characters characters;
    for (int c = 0; c < AlphabetSize; ++c) {
        if (!letters[c]) continue;
        for (const unsigned char mark : PossibleMarks(model, natural, LetterAt(c))) {
            std::string halfWidth(1, static_cast<char>(LetterAt(c)));
            if (mark != 0) halfWidth += static_cast<char>(mark);
            characters.insert(ToFullWidthName(halfWidth));
        }
    }
    return characters;
}

struct ModelCharacters {
    Characters first;
    Characters last;
    Characters any;
};

// natural: the counts of the natural style, or null for the standard one.
ModelCharacters CharactersOfNames(const NameModel& model, const NaturalCounts* natural,
                                  int longestName) {
    const Letters beforeLast = LettersBeforeLast(model, natural, longestName);
    Letters last;
    for (int p = 0; p < AlphabetSize; ++p) {
        if (beforeLast[p]) last |= LastLetters(model, natural, p);
    }
    ModelCharacters characters{CharactersOf(model, natural, FirstLetters(model)),
                               CharactersOf(model, natural, last),
                               CharactersOf(model, natural, beforeLast | last)};
    return characters;
}

int CharacterCount(const std::string& word) {
    return static_cast<int>(word.size() / CharacterSize);
}

std::string CharacterAt(const std::string& word, int index) {
    return word.substr(static_cast<std::size_t>(index) * CharacterSize, CharacterSize);
}

class Checker {
public:
    Checker(const NameModel& model, const NaturalCounts* natural, const GenerationOptions& options,
            const NameConditions& conditions)
        : conditions_(conditions),
          longestName_(LongestNameLength(options, model)),
          characters_(CharactersOfNames(model, natural, longestName_)) {}

    // Why no name can meet the word, or nothing.
    std::optional<ImpossibleCondition> Check(ConditionKind kind, const std::string& word) const {
        if (word.empty()) return std::nullopt;  // every name meets it
        ImpossibleCondition found;
        found.kind = kind;
        found.word = word;
        const int length = CharacterCount(word);
        if (length > longestName_) {
            found.longestName = longestName_;
            return found;
        }
        if (kind == ConditionKind::StartsWith &&
            !characters_.first.contains(CharacterAt(word, 0))) {
            found.reason = Impossibility::NeverStartsWith;
            return found;
        }
        if (kind == ConditionKind::EndsWith &&
            !characters_.last.contains(CharacterAt(word, length - 1))) {
            found.reason = Impossibility::NeverEndsWith;
            return found;
        }
        for (int i = 0; i < length; ++i) {
            if (!characters_.any.contains(CharacterAt(word, i))) {
                found.reason = Impossibility::NeverComposed;
                found.character = CharacterAt(word, i);
                return found;
            }
        }
        for (const auto* unwanted : {&conditions_.excludes, &conditions_.ngWords}) {
            for (const std::string& other : *unwanted) {
                if (HoldsWord(word, other)) {
                    found.reason = Impossibility::HoldsUnwantedWord;
                    found.unwanted = other;
                    return found;
                }
            }
        }
        return std::nullopt;
    }

    // A condition met by any one of its words: impossible when every word is.
    std::optional<ImpossibleCondition> CheckAlternatives(
        ConditionKind kind, const std::vector<std::string>& words) const {
        std::optional<ImpossibleCondition> first;
        for (const std::string& word : words) {
            std::optional<ImpossibleCondition> found = Check(kind, word);
            if (!found) return std::nullopt;
            if (!first) first = std::move(found);
        }
        if (first) first->alternatives = static_cast<int>(words.size());
        return first;
    }

private:
    const NameConditions& conditions_;
    int longestName_;
    ModelCharacters characters_;
};

}  // namespace

int LongestNameLength(const GenerationOptions& options, const NameModel& model) {
    if (options.lengthMode == LengthMode::Fixed) {
        return std::clamp(options.fixedLength, MinNameLength, MaxNameLength);
    }
    return std::max(MinNameLength, RunMaxLength(options, model));
}

namespace {

std::optional<ImpossibleCondition> FindImpossible(const NameModel& model,
                                                  const NaturalCounts* natural,
                                                  const GenerationOptions& options,
                                                  const NameConditions& conditions) {
    if (conditions.startsWith.empty() && conditions.endsWith.empty() &&
        conditions.contains.empty()) {
        return std::nullopt;
    }
    const Checker checker(model, natural, options, conditions);
    if (auto found = checker.CheckAlternatives(ConditionKind::StartsWith, conditions.startsWith)) {
        return found;
    }
    if (auto found = checker.CheckAlternatives(ConditionKind::EndsWith, conditions.endsWith)) {
        return found;
    }
    for (const std::string& word : conditions.contains) {
        if (auto found = checker.Check(ConditionKind::Contains, word)) return found;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImpossibleCondition> FindImpossibleCondition(const NameModel& model,
                                                           const GenerationOptions& options,
                                                           const NameConditions& conditions) {
    return FindImpossible(model, nullptr, options, conditions);
}

std::optional<ImpossibleCondition> FindImpossibleCondition(const NameModel& model,
                                                           const NaturalCounts& natural,
                                                           const GenerationOptions& options,
                                                           const NameConditions& conditions) {
    const bool naturalStyle = options.composeStyle == ComposeStyle::Natural;
    return FindImpossible(model, naturalStyle ? &natural : nullptr, options, conditions);
}

}  // namespace kanaforge
