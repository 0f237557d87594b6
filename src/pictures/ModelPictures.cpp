#include "pictures/ModelPictures.h"

#include "model/SubType.h"
#include "text/HenkanJ.h"
#include "text/SjisCodec.h"

namespace kanaforge::pictures {

std::string LetterLabel(int index) {
    return SjisToUtf8(ToFullWidthKatakana(std::string(1, static_cast<char>(LetterAt(index)))));
}

std::vector<PictureFile> AllPictures(const NameModel& model, const WordList& words,
                                     const GenerationOptions& options) {
    return {
        {"letters.svg", LettersPicture(model, LetterOrder::Kana)},
        {"letters-by-frequency.svg", LettersPicture(model, LetterOrder::ByFrequency)},
        {"lengths.svg", LengthsPicture(model, words, options)},
        {"follow.svg", FollowPicture(model)},
        {"classes.svg", ClassesPicture(model, words)},
    };
}

}  // namespace kanaforge::pictures
