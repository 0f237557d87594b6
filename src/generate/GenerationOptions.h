// The options that steer a Run, and the constants of generation.
#pragma once

namespace kanaforge {

inline constexpr int RetryRounds = 100;     // passes a picker repeats before its fallback
inline constexpr int BatchSize = 20;        // names composed by one Run
inline constexpr int CreateListLimit = 60;  // most names the generated list holds
inline constexpr int MinNameLength = 2;
inline constexpr int MaxNameLength = 14;

enum class LengthMode { Variable, Fixed };
enum class MaxLengthSource { Model, Input, Custom };
enum class ComposeStyle { Standard, Natural };

struct GenerationOptions {
    LengthMode lengthMode = LengthMode::Variable;
    MaxLengthSource maxLengthSource = MaxLengthSource::Model;
    int fixedLength = 2;
    int customMaxLength = 2;
    ComposeStyle composeStyle = ComposeStyle::Standard;
};

}  // namespace kanaforge
