#include "text/Romaji.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <array>
#include <memory>

#include "text/SjisCodec.h"

namespace kanaforge {
namespace {

// Before ICU: a small ッ before ン doubles nothing.
constexpr std::u16string_view BeforeKatakanaLatin = u"ッ } ン → ;\n";

// After ICU (decomposed, so that a long vowel is its vowel and U+0304):
// Hepburn where ICU's reading differs, then the marks that join nothing.
// Rules are tried in order at each position, so the longer ones come first.
constexpr std::u16string_view HepburnRules =
    u"vu'~'a → va; vu'~'i → vi; vu'~'e → ve; vu'~'o → vo;\n"
    u"vu'~'ya → vya; vu'~'yu → vyu; vu'~'yo → vyo;\n"
    u"ku'~'a → kwa; ku'~'i → kwi; ku'~'e → kwe; ku'~'o → kwo;\n"
    u"gu'~'a → gwa; gu'~'i → gwi; gu'~'e → gwe; gu'~'o → gwo;\n"
    u"tsu'~'a → tsa; tsu'~'i → tsi; tsu'~'e → tse; tsu'~'o → tso;\n"
    u"to'~'u → tu; do'~'u → du; te'~'yu → tyu; de'~'yu → dyu; fu'~'yu → fyu;\n"
    u"u'~'a → wa; u'~'i → wi; u'~'e → we; u'~'o → wo; i'~'e → ye;\n"
    u"dja → ja; dju → ju; djo → jo; dje → je; dji → ji; dzu → zu;\n"
    // ICU sets ン apart from a following n; Hepburn writes nn.
    u"n \\' } n → n;\n"
    // ICU writes a small ッ it cannot double as ~tsu.
    u"'~tsu' } v → v;\n"
    u"'~tsu' → ;\n"
    u"'~' → ;\n";

// Long vowels in each style; a U+0304 after anything but a vowel is left out.
constexpr std::array<std::u16string_view, 3> LongVowelRules = {
    u"([aeiou]) \\u0304 → $1 \\u0304; \\u0304 → ;\n",
    u"o \\u0304 → ou; ([aeiu]) \\u0304 → $1 $1; \\u0304 → ;\n",
    u"([aeiou]) \\u0304 → $1 $1; \\u0304 → ;\n",
};

std::u16string RulesFor(LongVowelStyle style) {
    std::u16string rules(BeforeKatakanaLatin);
    rules += u"::Katakana-Latin;\n::NFD;\n";
    rules += HepburnRules;
    rules += u"::Null;\n";  // the long vowels see the text the rules above left
    rules += LongVowelRules[static_cast<std::size_t>(style)];
    rules += u"::NFC;\n";
    return rules;
}

// Built once per style and thread: building parses the rules, which takes
// far longer than reading a name.
icu::Transliterator* HepburnFor(LongVowelStyle style) {
    thread_local std::array<std::unique_ptr<icu::Transliterator>, 3> built;
    auto& transliterator = built[static_cast<std::size_t>(style)];
    if (!transliterator) {
        const std::u16string rules = RulesFor(style);
        UParseError where;
        UErrorCode status = U_ZERO_ERROR;
        transliterator.reset(icu::Transliterator::createFromRules(
            u"Kanaforge-Hepburn",
            icu::UnicodeString(rules.data(), static_cast<int32_t>(rules.size())), UTRANS_FORWARD,
            where, status));
        if (U_FAILURE(status)) transliterator.reset();
    }
    return transliterator.get();
}

void CapitalizeFirst(icu::UnicodeString& text) {
    if (text.isEmpty()) return;
    const UChar32 first = text.char32At(0);
    text.replace(0, U16_LENGTH(first), u_totitle(first));
}

}  // namespace

std::string RomajiOf(std::string_view sjisKatakana, LongVowelStyle style) {
    const std::string utf8 = SjisToUtf8(sjisKatakana);
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    if (icu::Transliterator* hepburn = HepburnFor(style)) hepburn->transliterate(text);
    CapitalizeFirst(text);
    std::string romaji;
    text.toUTF8String(romaji);
    return romaji;
}

}  // namespace kanaforge
