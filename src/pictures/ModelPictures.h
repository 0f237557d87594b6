// Pictures of the name model as SVG documents, the same for the desktop
// program's window and for kanaforge-cli model --svg:
//   letters   the 56 letters' rates, with the first-letter and last-letter
//             rates under them, in kana order or by frequency
//   lengths   the corpus's word lengths beside the lengths the options give
//   follow    the 56 × 56 follow weights as a heat map
//   classes   the class-transition shares and the rates of the marks, the
//             long vowel and the small kana, as tables in Japanese
// Sizes are in picture units (1 unit = 1 pixel at scale 1).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generate/GenerationOptions.h"
#include "model/NameModel.h"
#include "text/WordList.h"

namespace kanaforge::pictures {

enum class LetterOrder { Kana, ByFrequency };

std::string LettersPicture(const NameModel& model, LetterOrder order);
std::string LengthsPicture(const NameModel& model, const WordList& words,
                           const GenerationOptions& options);
std::string FollowPicture(const NameModel& model);
std::string ClassesPicture(const NameModel& model, const WordList& words);

// The cell of the follow heat map under a point of the picture:
// [preceding letter][following letter], or nothing outside the grid.
struct LetterPair {
    int preceding = 0;
    int following = 0;
    friend bool operator==(const LetterPair&, const LetterPair&) = default;
};
std::optional<LetterPair> FollowCellAt(double x, double y);
// The centre of a cell of the follow heat map, in picture units.
struct Point {
    double x = 0;
    double y = 0;
};
Point FollowCellCentre(LetterPair pair);

// The letter at index 0..55 as the pictures label it: full-width katakana,
// UTF-8.
std::string LetterLabel(int index);

// Every picture, by what it shows.
enum class PictureKind { Letters, LettersByFrequency, Lengths, Follow, Classes };
inline constexpr std::array<PictureKind, 5> AllPictureKinds{
    PictureKind::Letters, PictureKind::LettersByFrequency, PictureKind::Lengths,
    PictureKind::Follow, PictureKind::Classes};

// The name of the picture's file, as model --svg writes it, without its
// extension: "letters", "letters-by-frequency", "lengths", "follow",
// "classes".
std::string_view PictureName(PictureKind kind);

// The picture of that kind; options matter to the lengths picture only.
std::string DrawPicture(PictureKind kind, const NameModel& model, const WordList& words,
                        const GenerationOptions& options);

}  // namespace kanaforge::pictures
