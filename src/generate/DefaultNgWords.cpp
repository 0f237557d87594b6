#include "generate/DefaultNgWords.h"

namespace kanaforge {

std::vector<std::string> DefaultNgWords() {
    return {
        "\x83\x45\x83\x93\x83\x52",          // ウンコ (excrement)
        "\x83\x45\x83\x93\x83\x60",          // ウンチ (excrement)
        "\x83\x4E\x83\x5C",                  // クソ (excrement; an oath)
        "\x83\x60\x83\x93\x83\x52",          // チンコ (penis)
        "\x83\x60\x83\x93\x83\x7C",          // チンポ (penis)
        "\x83\x7D\x83\x93\x83\x52",          // マンコ (vulva)
        "\x83\x4C\x83\x93\x83\x5E\x83\x7D",  // キンタマ (testicles)
        "\x83\x5A\x83\x62\x83\x4E\x83\x58",  // セックス (sex)
        "\x83\x74\x83\x40\x83\x62\x83\x4E",  // ファック (an English oath)
    };
}

}  // namespace kanaforge
