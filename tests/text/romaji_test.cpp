// The Hepburn reading of katakana: a table of the spellings that need a rule
// (marks, small kana, ッ, ン before vowels, ヴ, the long mark) in each style
// of long vowels.
#include "text/Romaji.h"

#include <gtest/gtest.h>

#include "../support/SjisText.h"

namespace kanaforge {
namespace {

using test::Sjis;

struct RomajiCase {
    const char* katakana;
    const char* macron;
    const char* ou;
    const char* doubled;
};

class RomajiTest : public testing::TestWithParam<RomajiCase> {};

TEST_P(RomajiTest, ReadsInHepburnInEveryLongVowelStyle) {
    const RomajiCase& c = GetParam();
    const std::string name = Sjis(c.katakana);
    EXPECT_EQ(RomajiOf(name, LongVowelStyle::Macron), c.macron) << c.katakana;
    EXPECT_EQ(RomajiOf(name, LongVowelStyle::Ou), c.ou) << c.katakana;
    EXPECT_EQ(RomajiOf(name, LongVowelStyle::Double), c.doubled) << c.katakana;
}

const RomajiCase RomajiCases[] = {
    // Plain letters and the Hepburn consonants.
    {"カタカナ", "Katakana", "Katakana", "Katakana"},
    {"シチツフジ", "Shichitsufuji", "Shichitsufuji", "Shichitsufuji"},
    {"ヲ", "Wo", "Wo", "Wo"},
    // Voiced and semi-voiced marks.
    {"ガザダバパ", "Gazadabapa", "Gazadabapa", "Gazadabapa"},
    {"ヂヅ", "Jizu", "Jizu", "Jizu"},
    {"ヂャ", "Ja", "Ja", "Ja"},
    // Small kana joined to the letter before them.
    {"キャシュチョ", "Kyashucho", "Kyashucho", "Kyashucho"},
    {"ジャピュビョ", "Japyubyo", "Japyubyo", "Japyubyo"},
    {"ファフィフェフォ", "Fafifefo", "Fafifefo", "Fafifefo"},
    {"ティディトゥドゥ", "Tiditudu", "Tiditudu", "Tiditudu"},
    {"シェジェチェ", "Shejeche", "Shejeche", "Shejeche"},
    {"ウィウェウォイェ", "Wiwewoye", "Wiwewoye", "Wiwewoye"},
    {"クァグァツァ", "Kwagwatsa", "Kwagwatsa", "Kwagwatsa"},
    {"テュデュフュ", "Tyudyufyu", "Tyudyufyu", "Tyudyufyu"},
    // A small kana that joins nothing reads as its full-size letter.
    {"カァ", "Kaa", "Kaa", "Kaa"},
    {"ノャ", "Noya", "Noya", "Noya"},
    {"ァ", "A", "A", "A"},
    // ヴ alone and with small vowels.
    {"ヴ", "Vu", "Vu", "Vu"},
    {"ヴァヴィヴェヴォ", "Vavivevo", "Vavivevo", "Vavivevo"},
    {"ヴュ", "Vyu", "Vyu", "Vyu"},
    // ッ doubles the consonant after it, ch as tch.
    {"カッタ", "Katta", "Katta", "Katta"},
    {"マッチャ", "Matcha", "Matcha", "Matcha"},
    {"ッシ", "Sshi", "Sshi", "Sshi"},
    {"ッツ", "Ttsu", "Ttsu", "Ttsu"},
    {"ッキャ", "Kkya", "Kkya", "Kkya"},
    {"ッヴァ", "Vva", "Vva", "Vva"},
    // ... and is left out where no consonant follows.
    {"アッ", "A", "A", "A"},
    {"ッア", "A", "A", "A"},
    {"ッン", "N", "N", "N"},
    {"ッー", "", "", ""},
    // ン before a vowel or y takes an apostrophe; before n, b, m, p it stays n.
    {"シンイチ", "Shin'ichi", "Shin'ichi", "Shin'ichi"},
    {"ホンヤ", "Hon'ya", "Hon'ya", "Hon'ya"},
    {"ンア", "N'a", "N'a", "N'a"},
    {"シンノスケ", "Shinnosuke", "Shinnosuke", "Shinnosuke"},
    {"ンン", "Nn", "Nn", "Nn"},
    {"サンバ", "Sanba", "Sanba", "Sanba"},
    {"ン", "N", "N", "N"},
    // The long mark in each style, after every vowel.
    {"トーキョー", "Tōkyō", "Toukyou", "Tookyoo"},
    {"アーイーウーエーオー", "Āīūēō", "Aaiiuueeou", "Aaiiuueeoo"},
    {"ヴォー", "Vō", "Vou", "Voo"},
    {"ジュー", "Jū", "Juu", "Juu"},
    // Written vowels stay as written; a long mark with no vowel before it is
    // left out.
    {"オウ", "Ou", "Ou", "Ou"},
    {"オオ", "Oo", "Oo", "Oo"},
    {"ーア", "A", "A", "A"},
    {"ンー", "N", "N", "N"},
    {"ー", "", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, RomajiTest, testing::ValuesIn(RomajiCases));

}  // namespace
}  // namespace kanaforge
