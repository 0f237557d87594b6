#include "generate/NameComposer.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "generate/LetterPickers.h"
#include "generate/NaturalComposer.h"
#include "text/HenkanJ.h"

namespace kanaforge {

void AppendWithMark(std::string& name, unsigned char letter, Voicing mark) {
    name += static_cast<char>(letter);
    if (mark == Voicing::Voiced) name += static_cast<char>(VoicedMark);
    if (mark == Voicing::SemiVoiced) name += static_cast<char>(SemiVoicedMark);
}

int RunMaxLength(const GenerationOptions& options, const NameModel& model) {
    int maxLength = options.customMaxLength;
    if (options.maxLengthSource == MaxLengthSource::Model) maxLength = model.ModelMaxLength;
    if (options.maxLengthSource == MaxLengthSource::Input) maxLength = model.InputMaxLength;
    return std::min(maxLength, MaxNameLength);
}

std::string ToFullWidthName(std::string_view halfWidthName) {
    return ToFullWidthKatakana(ToFullWidth(halfWidthName));
}

namespace {

constexpr int Marks = 3;  // Voicing::None, Voiced, SemiVoiced

// The full-width form of one letter with its mark: a letter and a mark that
// joins it are one character, one that does not join stays a second one.
struct FullWidthLetter {
    std::array<char, 4> bytes{};
    std::size_t size = 0;
};
using FullWidthLetters = std::array<std::array<FullWidthLetter, Marks>, AlphabetSize>;

// Every letter with every mark as ToFullWidthName converts it. A name's
// full-width form is the forms of its letters in a row: each letter with
// its mark is converted on its own (a mark only ever follows its letter).
const FullWidthLetters& FullWidthLetterTable() {
    static const FullWidthLetters table = [] {
        FullWidthLetters letters{};
        for (int index = 0; index < AlphabetSize; ++index) {
            for (int mark = 0; mark < Marks; ++mark) {
                std::string half;
                AppendWithMark(half, LetterAt(index), static_cast<Voicing>(mark));
                const std::string full = ToFullWidthName(half);
                FullWidthLetter& letter = letters[index][mark];
                letter.size = std::min(full.size(), letter.bytes.size());
                std::copy_n(full.begin(), letter.size, letter.bytes.begin());
            }
        }
        return letters;
    }();
    return table;
}

// The text of a name as it is composed: half-width letters followed by
// their marks, or full-width characters, gathered in a buffer of its own
// and written into the name once it is whole.
class NameText {
public:
    explicit NameText(bool fullWidth) : fullWidth_(fullWidth ? &FullWidthLetterTable() : nullptr) {}

    // Every letter with its mark takes at most one full-width letter's bytes,
    // and a name has at most MaxNameLength letters.
    void Append(const LetterPick& pick, Voicing mark) {
        if (fullWidth_ == nullptr) {
            bytes_[size_++] = static_cast<char>(pick.Letter);
            if (mark == Voicing::Voiced) bytes_[size_++] = static_cast<char>(VoicedMark);
            if (mark == Voicing::SemiVoiced) bytes_[size_++] = static_cast<char>(SemiVoicedMark);
            return;
        }
        const FullWidthLetter& letter = (*fullWidth_)[pick.Index][static_cast<int>(mark)];
        std::copy_n(letter.bytes.begin(), letter.bytes.size(), bytes_.begin() + size_);
        size_ += letter.size;
    }

    std::string_view Text() const { return {bytes_.data(), size_}; }

private:
    const FullWidthLetters* fullWidth_;
    std::array<char,
               std::size_t{MaxNameLength} * std::tuple_size_v<decltype(FullWidthLetter::bytes)>>
        bytes_;
    std::size_t size_ = 0;
};

template <typename Random>
int NameLength(const GenerationOptions& options, int maxLength, Random& random) {
    if (options.lengthMode == LengthMode::Fixed) {
        return std::clamp(options.fixedLength, MinNameLength, MaxNameLength);
    }
    return RandomLength(MinNameLength, std::min(maxLength, MaxNameLength), random);
}

// The first letter and the mark it takes; with a gate, drawn again until
// the gate takes it. False when the gate gives up.
template <typename Random>
bool DrawFirstLetter(const NameModel& model, Random& random, FirstLetterGate* gate,
                     const PickTables* tables, LetterPick& pick, Voicing& mark) {
    for (;;) {
        pick = PickFirstLetter(model, random, tables);
        mark = DecideVoicing(model, pick.Letter, random);
        if (gate == nullptr) return true;
        std::string letter;
        AppendWithMark(letter, pick.Letter, mark);
        switch (gate->Judge(letter)) {
            case FirstLetterGate::Verdict::Take:
                return true;
            case FirstLetterGate::Verdict::GiveUp:
                return false;
            case FirstLetterGate::Verdict::DrawAgain:
                break;
        }
    }
}

// The length, then the first letter (steered by gate when given), then the
// middle letters and the last, written into text; the pickers walk tables
// when given. False when gate gives up.
template <typename Random>
bool Compose(NameText& text, const NameModel& model, const GenerationOptions& options,
             int maxLength, Random& random, FirstLetterGate* gate, const PickTables* tables) {
    const int length = NameLength(options, maxLength, random);
    LetterPick pick;
    Voicing mark = Voicing::None;
    if (!DrawFirstLetter(model, random, gate, tables, pick, mark)) return false;
    text.Append(pick, mark);
    for (int placed = 1; placed < length - 1; ++placed) {
        pick = PickNextLetter(model, pick, mark != Voicing::None, random, tables);
        mark = DecideVoicing(model, pick.Letter, random);
        text.Append(pick, mark);
    }
    pick = PickLastLetter(model, pick, mark != Voicing::None, random, tables);
    text.Append(pick, DecideVoicing(model, pick.Letter, random));
    return true;
}

// Compose with the draws made directly where random is the real generator.
bool ComposeInto(std::string& name, bool fullWidth, const NameModel& model,
                 const GenerationOptions& options, int maxLength, RandomSource& random,
                 FirstLetterGate* gate, const PickTables* tables = nullptr) {
    NameText text(fullWidth);
    const bool composed = WithDirectDraws(random, [&](auto& draws) {
        return Compose(text, model, options, maxLength, draws, gate, tables);
    });
    name.assign(text.Text());
    return composed;
}

}  // namespace

std::string ComposeHalfWidthName(const NameModel& model, const GenerationOptions& options,
                                 int maxLength, RandomSource& random) {
    std::string name;
    ComposeInto(name, false, model, options, maxLength, random, nullptr);
    return name;
}

std::optional<std::string> ComposeHalfWidthName(const NameModel& model,
                                                const GenerationOptions& options, int maxLength,
                                                RandomSource& random, FirstLetterGate& gate) {
    std::string name;
    if (!ComposeInto(name, false, model, options, maxLength, random, &gate)) return std::nullopt;
    return name;
}

bool ComposeFullWidthName(std::string& name, const NameModel& model,
                          const GenerationOptions& options, int maxLength, RandomSource& random,
                          FirstLetterGate* gate, const PickTables* tables) {
    if (ComposeInto(name, true, model, options, maxLength, random, gate, tables)) return true;
    name.clear();
    return false;
}

std::string GenerateName(const NameModel& model, const GenerationOptions& options, int maxLength,
                         RandomSource& random) {
    std::string name;
    ComposeFullWidthName(name, model, options, maxLength, random, nullptr);
    return name;
}

std::string GenerateName(const NameModel& model, const NaturalCounts& natural,
                         const GenerationOptions& options, int maxLength, RandomSource& random) {
    if (options.composeStyle == ComposeStyle::Standard) {
        return GenerateName(model, options, maxLength, random);
    }
    return ToFullWidthName(ComposeNaturalHalfWidthName(model, natural, options, maxLength, random));
}

}  // namespace kanaforge
