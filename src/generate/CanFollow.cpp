/*
 * Refuses only a listed small kana after a marked letter that its row's allowedBefore does not
 * hold.
 */
#include "generate/SmallKanaAfterMark.h"

namespace kanaforge {

bool CanFollow(unsigned char prevLetter, bool prevMarked, unsigned char candidate) {
    for (const SmallKanaRow& row : SmallKanaAfterMark) {
        if (row.smallKana == candidate) {
            return !prevMarked || row.allowedBefore.Contains(prevLetter);
        }
    }
    return true;
}

}  // namespace kanaforge
