// Test helper: UTF-8 text encoded by the C library's iconv, a converter
// independent of the ICU one the engine uses, so that tests compare the
// engine against another implementation.
#pragma once

#include <iconv.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kanaforge::test {

// The bytes of utf8 in the encoding iconv calls to ("CP932", "EUC-JP",
// "ISO-2022-JP", "UTF-16LE", ...). Throws when a character has no form in
// it, so that a table cannot pass by losing text.
inline std::string Encode(std::string_view utf8, const char* to) {
    const iconv_t cd = iconv_open(to, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::invalid_argument(to);
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* target = out.data();
    std::size_t outLeft = out.size();
    const bool failed =
        iconv(cd, &in, &inLeft, &target, &outLeft) == static_cast<std::size_t>(-1) ||
        iconv(cd, nullptr, nullptr, &target, &outLeft) == static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (failed) throw std::invalid_argument("cannot encode in " + std::string(to));
    out.resize(out.size() - outLeft);
    return out;
}

// The UTF-8 text of tests/data/encoding_same_text.txt, which the encoding
// tests write in every encoding and expect the same words from.
inline std::string SameText() {
    std::ifstream in(KANAFORGE_TEST_DATA "/encoding_same_text.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kanaforge::test
