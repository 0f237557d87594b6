// Hand-built models for the generation tests.
#pragma once

#include <initializer_list>
#include <vector>

#include "model/NameModel.h"

namespace kanaforge::test {

// front first, then every other index in ascending order.
inline LetterRow OrderWithFront(std::initializer_list<int> front) {
    LetterRow order{};
    std::vector<bool> used(AlphabetSize, false);
    int r = 0;
    for (int j : front) {
        order[r++] = j;
        used[j] = true;
    }
    for (int j = 0; j < AlphabetSize; ++j) {
        if (!used[j]) order[r++] = j;
    }
    return order;
}

// Built-in classes, alphabet-order rankings, every weight and rate 0.
inline NameModel BlankModel() {
    NameModel model;
    for (int i = 0; i < AlphabetSize; ++i) {
        model.LetterClass[i] = LetterClassDigits[i] - '0';
        model.FollowOrder[i] = OrderWithFront({});
    }
    model.FirstOrder = OrderWithFront({});
    return model;
}

// A model that spells the letters from first onwards in alphabet order:
// each pick takes exactly one draw (every weight and rate is 100).
inline NameModel ChainModel(int first) {
    NameModel model = BlankModel();
    model.FirstOrder = OrderWithFront({first});
    model.FirstLetterRate[first] = 100;
    for (int p = 0; p + 1 < AlphabetSize; ++p) {
        model.FollowMatrix[p][p + 1] = 100;
        model.FollowOrder[p] = OrderWithFront({p + 1});
    }
    model.LastLetterRate.fill(100);
    return model;
}

}  // namespace kanaforge::test
