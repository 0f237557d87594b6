#include "model/NameModel.h"

namespace kanaforge {
namespace {

std::int32_t DigitValue(char digit) { return digit - '0'; }

}  // namespace

void ResetModel(NameModel& model) {
    // Every counter, rate and matrix starts at 0; then the built-in tables
    // supply the follow weights, the classes and the alphabet-order rankings.
    model = NameModel{};
    for (int p = 0; p < AlphabetSize; ++p) {
        for (int q = 0; q < AlphabetSize; ++q) {
            model.FollowMatrix[p][q] = DigitValue(CompatibilityRows[p][q]);
            model.FollowOrder[p][q] = q;
        }
        model.LetterClass[p] = DigitValue(LetterClassDigits[p]);
        model.FirstOrder[p] = p;
    }
}

}  // namespace kanaforge
