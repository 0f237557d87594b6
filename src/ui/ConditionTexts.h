// What the desktop program says about the name conditions of a run.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "generate/ConditionFeasibility.h"
#include "generate/NameBatch.h"

namespace kanaforge {

// Why no name can meet a condition.
QString ImpossibleConditionText(const ImpossibleCondition& impossible);

// The status after a run: its seed, and how many names met the conditions
// when fewer than wanted did.
QString RunStatusText(const BatchOutcome& outcome, int wanted, std::uint32_t seed);

// The tooltip of a name a run made.
QString SeedHint(std::uint32_t seed);

// A seed typed in the input box: decimal digits (full-width ones too),
// 0..4294967295, spaces around them allowed.
std::optional<std::uint32_t> ParseSeedText(const QString& text);

}  // namespace kanaforge
