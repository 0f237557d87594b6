// A run under the name conditions: the names that meet them appended one by
// one to the generated list, each with its run's seed as its tooltip; the
// run with a seed typed by the user; and the romaji of the names.
#include <QScopeGuard>
#include <chrono>

#include "generate/ConditionFeasibility.h"
#include "generate/NameBatch.h"
#include "text/Romaji.h"
#include "ui/ConditionTexts.h"
#include "ui/DisplayText.h"
#include "ui/FmMain.h"
#include "ui/Platform.h"
#include "ui/SjisListBox.h"
#include "ui/SubProc.h"

namespace kanaforge {

namespace {

// A run with conditions may take this long at most, so that the window is
// never held for longer; without conditions it makes its names directly.
constexpr auto RunTimeLimit = std::chrono::seconds(1);

const QString kSeedCaption = QStringLiteral("シードを指定して生成");
const QString kSeedPrompt = QStringLiteral("シード（0～4294967295）を入力してください");
const QString kSeedRange =
    QStringLiteral("シードは 0 から 4294967295 までの整数で入力してください");

}  // namespace

void TFormMain::RunBatch(std::uint32_t seed) {
    NameConditions conditions = ToNameConditions(conditions_);
    if (conditions_.excludeListed) {
        for (const SjisListBox* list : {ListCreate, ListSelect}) {
            for (std::string& name : list->Entries())
                conditions.takenNames.push_back(std::move(name));
        }
    }
    if (const auto impossible =
            FindImpossibleCondition(NameModel, NaturalCounts, Options, conditions)) {
        platform_.ShowMessage(this, ImpossibleConditionText(*impossible));
        return;
    }
    lastSeed_ = seed;
    ListCreate->SetItemIndex(-1);
    ListSelect->setFocus();
    const QString seedHint = SeedHint(seed);
    MersenneRandom random(seed);
    const Deadline deadline = HasConditions(conditions)
                                  ? Deadline(std::chrono::steady_clock::now() + RunTimeLimit)
                                  : std::nullopt;
    composing_ = true;
    const auto composed = qScopeGuard([this] { composing_ = false; });
    const BatchOutcome outcome = ComposeBatch(
        NameModel, NaturalCounts, Options, conditions, CorpusWords, BatchSize, random,
        [&](const std::string& name) {
            if (ListCreate->Count() >= CreateListLimit) ListCreate->DeleteRow(0);
            const int row = ListCreate->Append(name);
            ListCreate->SetItemToolTip(row, seedHint);
            ListCreate->SetItemIndex(row);
            // The names appear as they are made.
            ListCreate->RepaintNow();
            return true;
        },
        deadline);
    UpdateCreateCommands(*this);
    ShowStatus(*this, RunStatusText(outcome, BatchSize, seed));
}

void TFormMain::MnuCreateRunSeedClick() {
    QString text = QString::number(lastSeed_);
    for (;;) {
        const std::optional<QString> entered =
            platform_.InputText(this, kSeedCaption, kSeedPrompt, text);
        if (!entered) return;
        if (const std::optional<std::uint32_t> seed = ParseSeedText(*entered)) {
            RunBatch(*seed);
            return;
        }
        platform_.ShowMessage(this, kSeedRange);
        text = *entered;
    }
}

void TFormMain::ShowSelectedRomaji(const SjisListBox& list) {
    const int row = list.ItemIndex();
    if (composing_ || row < 0) return;
    const std::string name = list.Bytes(row);
    ShowStatus(*this, SjisToDisplay(name) + QStringLiteral("　") +
                          QString::fromStdString(RomajiOf(name, conditions_.longVowels)));
}

void TFormMain::TakeConditionSettings(const ConditionSettings& settings) {
    conditions_ = settings;
    ApplyRomajiColumn();
    if (const std::optional<QString> failure = SaveConditionSettings(conditions_)) {
        platform_.ShowMessage(this, *failure);
    }
}

void TFormMain::ApplyRomajiColumn() {
    SjisListBox::Annotation romaji;
    if (conditions_.romajiColumn) {
        romaji = [style = conditions_.longVowels](std::string_view name) {
            return QString::fromStdString(RomajiOf(name, style));
        };
    }
    for (SjisListBox* list : {ListCreate, ListSelect}) list->SetAnnotation(romaji);
}

}  // namespace kanaforge
