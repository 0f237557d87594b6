/*
 * Turns a picture kind into its file name and its drawing, and a letter index into its label. The
 * two switches run in parallel, so a new kind needs a case in both as well as an entry in
 * AllPictureKinds. A kind without a case gets the name "picture" and an empty document.
 */
#include "pictures/ModelPictures.h"

#include "model/SubType.h"
#include "text/HenkanJ.h"
#include "text/SjisCodec.h"

namespace kanaforge::pictures {

std::string LetterLabel(int index) {
    // The index has to be within 0..55. Index 11, for example, becomes the byte 0xB1 (ｱ), then
    // full-width ア in Shift-JIS, then UTF-8.
    return SjisToUtf8(ToFullWidthKatakana(std::string(1, static_cast<char>(LetterAt(index)))));
}

std::string_view PictureName(PictureKind kind) {
    switch (kind) {
        case PictureKind::Letters:
            return "letters";
        case PictureKind::LettersByFrequency:
            return "letters-by-frequency";
        case PictureKind::Lengths:
            return "lengths";
        case PictureKind::Follow:
            return "follow";
        case PictureKind::Classes:
            return "classes";
    }
    return "picture";
}

std::string DrawPicture(PictureKind kind, const NameModel& model, const WordList& words,
                        const GenerationOptions& options) {
    switch (kind) {
        case PictureKind::Letters:
            return LettersPicture(model, LetterOrder::Kana);
        case PictureKind::LettersByFrequency:
            return LettersPicture(model, LetterOrder::ByFrequency);
        case PictureKind::Lengths:
            return LengthsPicture(model, words, options);
        case PictureKind::Follow:
            return FollowPicture(model);
        case PictureKind::Classes:
            return ClassesPicture(model, words);
    }
    return {};
}

}  // namespace kanaforge::pictures
