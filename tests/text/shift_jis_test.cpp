// Which two-byte characters count as katakana, and the edit check built on
// that rule.
#include <gtest/gtest.h>

#include <QString>
#include <QStringDecoder>

#include "../support/SjisText.h"
#include "text/ShiftJis.h"

namespace kanaforge {
namespace {

using test::Show;
using test::Sjis;

// Every two-byte character against its Unicode meaning: the katakana ァ..ヴ
// and the marks ゛ ゜ ー count; ヵ, ヶ, ・ and everything else do not. 0x837F
// (no character) sits inside the katakana block and counts with it.
TEST(IsFullWidthKanaTest, EveryTwoByteCharacter) {
    QStringDecoder decoder("Shift_JIS", QStringConverter::Flag::Stateless);
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0; trail < 0x100; ++trail) {
            const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
            const QString decoded = decoder.decode(QByteArrayView(pair, 2));
            const char16_t c = decoded.size() == 1 ? decoded[0].unicode() : 0;
            const bool expected = (c >= u'ァ' && c <= u'ヴ') || c == u'゛' || c == u'゜' ||
                                  c == u'ー' || (lead == 0x83 && trail == 0x7F);
            EXPECT_EQ(IsFullWidthKana(static_cast<unsigned char>(lead),
                                      static_cast<unsigned char>(trail)),
                      expected)
                << Show(std::string_view(pair, 2));
        }
    }
}

TEST(IsFullWidthKanaTextTest, Cases) {
    const struct {
        std::string text;
        bool expected;
    } cases[] = {
        {"", true},
        {Sjis("アイウ"), true},
        {Sjis("ヴァイオリン"), true},
        {Sjis("カ゛ア゜ーー"), true},
        {Sjis("ヵ"), false},
        {Sjis("ヶア"), false},
        {Sjis("ジョン・スミス"), false},
        {Sjis("アｱ"), false},
        {Sjis("ｱｲ"), false},
        {Sjis("あい"), false},
        {Sjis("アＡ"), false},
        {Sjis("ア "), false},
        {Sjis("ア") + "\x83", false},
        {"\x83", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsFullWidthKanaText(c.text), c.expected) << Show(c.text);
}

}  // namespace
}  // namespace kanaforge
