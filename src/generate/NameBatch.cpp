/*
 * Composes names one after another, drops those that fail the conditions and hands the rest to the
 * caller's callback until something ends the batch. One attempt counter is shared by the batch
 * loop, which pays for each name, and by the first-letter gate, which pays for each letter drawn
 * again, so neither can run on past the budget or the deadline. Whichever of them is refused an
 * attempt, the reason is read back from that counter into the outcome. Both public overloads lead
 * to the same loop and differ only in whether natural counts are passed.
 */
#include "generate/NameBatch.h"

#include <array>
#include <memory>

#include "generate/LetterPickers.h"
#include "generate/NameComposer.h"
#include "generate/NaturalComposer.h"
#include "model/SubType.h"

namespace kanaforge {
namespace {

// Counts attempts against the budget and watches the deadline.
class Attempts {
public:
    Attempts(std::int64_t budget, Deadline deadline) : budget_(budget), deadline_(deadline) {}

    // Counts one attempt; false, with why, when none may be made.
    bool Take() {
        // The budget is tested before the deadline, so BudgetSpent is reported when both have run
        // out. A refused attempt is not counted.
        if (count_ >= budget_) {
            end_ = BatchEnd::BudgetSpent;
            return false;
        }
        // The clock is read only when a deadline is set. One that has already passed refuses the
        // first attempt, so the batch ends with no names.
        if (deadline_ && std::chrono::steady_clock::now() >= *deadline_) {
            end_ = BatchEnd::TimeUp;
            return false;
        }
        ++count_;
        return true;
    }

    std::int64_t Count() const { return count_; }
    BatchEnd End() const { return end_; }

private:
    std::int64_t budget_;
    Deadline deadline_;
    std::int64_t count_ = 0;
    BatchEnd end_ = BatchEnd::Complete;
};

// Takes a first letter (with its mark) that begins one of the start words;
// draws it again otherwise, as long as attempts are left.
class StartGate final : public FirstLetterGate {
public:
    StartGate(const std::vector<std::string>& startsWith, Attempts& attempts)
        : attempts_(attempts) {
        // The order matters: Judge maps a letter's mark to the same positions 0, 1 and 2.
        constexpr std::array<unsigned char, 3> marks{0, VoicedMark, SemiVoicedMark};
        for (int c = 0; c < AlphabetSize; ++c) {
            for (std::size_t m = 0; m < marks.size(); ++m) {
                std::string letter(1, static_cast<char>(LetterAt(c)));
                if (marks[m] != 0) letter += static_cast<char>(marks[m]);
                // Two bytes are one full-width character, so ｶﾞ is compared as ガ: a start word
                // beginning with ガ allows ｶ with the voiced mark but not plain ｶ.
                const std::string character = ToFullWidthName(letter).substr(0, 2);
                for (const std::string& word : startsWith) {
                    // An empty word allows every letter, while an empty list would allow none,
                    // which is why Compose passes the gate only when there are start words.
                    if (word.empty() || word.starts_with(character)) allowed_[c][m] = true;
                }
            }
        }
    }

    Verdict Judge(std::string_view halfWidthLetter) override {
        const int c = LetterIndex(static_cast<unsigned char>(halfWidthLetter[0]));
        const std::size_t m = halfWidthLetter.size() < 2                                     ? 0
                              : static_cast<unsigned char>(halfWidthLetter[1]) == VoicedMark ? 1
                                                                                             : 2;
        if (c >= 0 && allowed_[c][m]) return Verdict::Take;
        // The first draw is covered by the attempt the loop took for the name; each further draw
        // costs one more. With one name wanted, the budget of 1000 covers the name and 999
        // redraws.
        return attempts_.Take() ? Verdict::DrawAgain : Verdict::GiveUp;
    }

private:
    std::array<std::array<bool, 3>, AlphabetSize> allowed_{};
    Attempts& attempts_;
};

// True only when natural is non-null, so ComposeOne may dereference it after this test.
bool NaturalStyle(const NaturalCounts* natural, const GenerationOptions& options) {
    return natural != nullptr && options.composeStyle == ComposeStyle::Natural;
}

// One name of the batch into name, full-width: in the natural style when
// natural is given and the options ask for it, else in the standard one;
// steered by gate when given (false when it gives up).
bool ComposeOne(std::string& name, const NameModel& model, const NaturalCounts* natural,
                const PickTables* tables, const GenerationOptions& options, int maxLength,
                RandomSource& random, FirstLetterGate* gate) {
    if (!NaturalStyle(natural, options)) {
        return ComposeFullWidthName(name, model, options, maxLength, random, gate, tables);
    }
    const std::optional<std::string> halfWidth =
        gate != nullptr
            ? ComposeNaturalHalfWidthName(model, *natural, options, maxLength, random, *gate)
            : ComposeNaturalHalfWidthName(model, *natural, options, maxLength, random);
    // Here name keeps its previous text when the gate gives up, so the caller must not read it
    // after false.
    if (!halfWidth) return false;
    name = ToFullWidthName(*halfWidth);
    return true;
}

BatchOutcome Compose(const NameModel& model, const NaturalCounts* natural,
                     const GenerationOptions& options, const NameConditions& conditions,
                     const WordList& corpusWords, int wanted, RandomSource& random,
                     const std::function<bool(const std::string&)>& take, Deadline deadline) {
    const int maxLength = RunMaxLength(options, model);
    const bool filtered = HasConditions(conditions);
    NameFilter filter(conditions, corpusWords);
    // Widened before multiplying: 3,000,000 wanted names give a budget of 3,000,000,000, too large
    // for a 32-bit int.
    Attempts attempts(std::int64_t{wanted} * AttemptsPerName, deadline);
    // The gate keeps a reference to attempts, so attempts must be declared first and outlive it.
    StartGate gate(conditions.startsWith, attempts);
    const bool steered = !conditions.startsWith.empty();

    BatchOutcome outcome;
    std::string name;  // reused from name to name
    // The standard style's candidate lists, gathered once for the batch.
    const std::unique_ptr<const PickTables> tables =
        NaturalStyle(natural, options) ? nullptr : std::make_unique<const PickTables>(model);
    while (outcome.made < wanted) {
        if (!attempts.Take()) {
            outcome.end = attempts.End();
            break;
        }
        if (!ComposeOne(name, model, natural, tables.get(), options, maxLength, random,
                        steered ? &gate : nullptr)) {
            // The gate gives up only after Take has refused, so End() already holds the reason.
            outcome.end = attempts.End();
            break;
        }
        // A dropped name has still used its attempt, which lets conditions that no name can meet
        // end the batch through the budget.
        if (filtered && !filter.Admit(name)) continue;
        // Counted before take is called, so the name on which take stops the batch is included in
        // made, and stopping on the last wanted name reports Stopped, not Complete.
        ++outcome.made;
        if (!take(name)) {
            outcome.end = BatchEnd::Stopped;
            break;
        }
    }
    // Reached from every way out of the loop. With wanted at zero or below the loop never runs,
    // giving no attempts and Complete.
    outcome.attempts = attempts.Count();
    return outcome;
}

}  // namespace

BatchOutcome ComposeBatch(const NameModel& model, const GenerationOptions& options,
                          const NameConditions& conditions, const WordList& corpusWords, int wanted,
                          RandomSource& random, const std::function<bool(const std::string&)>& take,
                          Deadline deadline) {
    // The null counts make NaturalStyle false, so options.composeStyle has no effect here.
    return Compose(model, nullptr, options, conditions, corpusWords, wanted, random, take,
                   deadline);
}

BatchOutcome ComposeBatch(const NameModel& model, const NaturalCounts& natural,
                          const GenerationOptions& options, const NameConditions& conditions,
                          const WordList& corpusWords, int wanted, RandomSource& random,
                          const std::function<bool(const std::string&)>& take, Deadline deadline) {
    return Compose(model, &natural, options, conditions, corpusWords, wanted, random, take,
                   deadline);
}

}  // namespace kanaforge
