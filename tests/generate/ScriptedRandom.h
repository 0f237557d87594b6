// A RandomSource that plays back scripted draws and records every call.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <vector>

#include "generate/RandomSource.h"

namespace kanaforge::test {

class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom(std::initializer_list<int> draws = {}) : draws_(draws) {}
    explicit ScriptedRandom(const std::vector<int>& draws) : draws_(draws.begin(), draws.end()) {}

    // Once the script is used up every further draw gives this value.
    void RepeatForever(int draw) { repeat_ = draw; }

    int Next(int n) override {
        bounds_.push_back(n);
        int draw = repeat_;
        if (!draws_.empty()) {
            draw = draws_.front();
            draws_.pop_front();
        } else if (repeat_ < 0) {
            ADD_FAILURE() << "more draws than scripted";
            draw = 0;
        }
        EXPECT_LT(draw, n) << "scripted draw out of range";
        return draw;
    }

    // The n of each call, in order.
    const std::vector<int>& Bounds() const { return bounds_; }
    int Calls() const { return static_cast<int>(bounds_.size()); }
    int Unused() const { return static_cast<int>(draws_.size()); }

private:
    std::deque<int> draws_;
    std::vector<int> bounds_;
    int repeat_ = -1;
};

}  // namespace kanaforge::test
