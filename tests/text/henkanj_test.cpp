// The width conversions: the worked cases of each direction, exhaustive runs
// over every one-byte character and every two-byte kana code against
// Unicode's own width mappings (through Qt), and round trips.
#include "text/HenkanJ.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringDecoder>
#include <random>
#include <string>
#include <vector>

#include "../support/SjisText.h"
#include "text/HenkanJTables.h"
#include "text/ShiftJis.h"

namespace kanaforge {
namespace {

using test::Show;
using test::Sjis;

struct ConversionCase {
    std::string input;
    std::string expected;
};

void ExpectConversions(std::string (*convert)(std::string_view),
                       const std::vector<ConversionCase>& cases) {
    for (const ConversionCase& c : cases) {
        EXPECT_EQ(convert(c.input), c.expected)
            << "input " << Show(c.input) << " gave " << Show(convert(c.input));
    }
}

QString Decode(std::string_view sjis) {
    QStringDecoder decoder("Shift_JIS", QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(sjis.data(), static_cast<qsizetype>(sjis.size())));
}

TEST(ToFullWidthTest, WorkedCases) {
    const std::vector<ConversionCase> cases = {
        {Sjis("ｶﾞｷﾞｸﾞ"), Sjis("ガギグ")},
        {Sjis("ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"), Sjis("パピプペポ")},
        {Sjis("ﾁﾞﾂﾞﾊﾞﾎﾞ"), Sjis("ヂヅバボ")},
        {Sjis("ｳﾞｧｲｵﾘﾝ"), Sjis("ウ゛ァイオリン")},
        {Sjis("ｶﾟｱﾟｻﾟﾏﾟ"), Sjis("カ゜ア゜サ゜マ゜")},
        {Sjis("ﾜﾞｦﾞﾝﾞ"), Sjis("ワ゛ヲ゛ン゛")},
        {Sjis("ﾞｱ"), Sjis("ﾞア")},
        {Sjis("ｱﾞﾞ"), Sjis("ア゛ﾞ")},
        {Sjis("ﾟ"), Sjis("ﾟ")},
        {Sjis("ｦｯｬｭｮｧ"), Sjis("ヲッャュョァ")},
        {Sjis("ｰ｡､･"), Sjis("ー。、・")},
        {Sjis("｢ｱ｣"), Sjis("｢ア｣")},
        {"Ab1", Sjis("Ａｂ１")},
        {"[x]", Sjis("「ｘ」")},
        {"\\~\"'`", Sjis("￥￣”’‘")},
        {" \t", Sjis("　\t")},
        {Sjis("ガ漢字ａ゛"), Sjis("ガ漢字ａ゛")},
        {Sjis("ｱ") + "\x83", Sjis("ア") + "\x83"},
        {"\x7F\x80\xA0\xFD\xFE\xFF", "\x7F\x80\xA0\xFD\xFE\xFF"},
        {"", ""},
    };
    ExpectConversions(ToFullWidth, cases);
}

TEST(ToFullWidthKatakanaTest, JoinsUAndVoicedMarkOnly) {
    const std::vector<ConversionCase> cases = {
        {Sjis("ｳﾞｧｲｵﾘﾝ"), Sjis("ヴァイオリン")},
        {Sjis("ウ゛"), Sjis("ヴ")},
        {Sjis("ｳﾞｳﾞ"), Sjis("ヴヴ")},
        {Sjis("ウウ゛゛"), Sjis("ウヴ゛")},
        {Sjis("ｳﾟ"), Sjis("ウ゜")},
        {Sjis("カ゛ｶﾞ"), Sjis("カ゛ガ")},
        {Sjis("ｳ"), Sjis("ウ")},
        {Sjis("ｳ") + "\x81", Sjis("ウ") + "\x81"},
        {"", ""},
    };
    ExpectConversions(ToFullWidthKatakana, cases);
}

// A long text of one repeated piece converts to the piece's conversion
// repeated: nothing depends on the distance to the end of the text.
TEST(ToFullWidthKatakanaTest, LongTextConvertsPieceByPiece) {
    for (const std::string& piece :
         {Sjis("ｳﾞｧｲｵﾘﾝ"), Sjis("ｶﾞｰ"), Sjis("ウ゛ｱ"), std::string("Ab1")}) {
        std::string text;
        std::string expected;
        for (int k = 0; k < 20000; ++k) {
            text += piece;
            expected += ToFullWidthKatakana(piece);
        }
        EXPECT_EQ(ToFullWidthKatakana(text), expected) << Show(piece);
    }
}

// Letters that no mark follows convert on their own, many at a time; a
// letter that a mark follows, ｰ, a two-byte character, ｳ before a ゛ or a
// byte among the letters that has no code of its own (｢) must still
// convert by the rules wherever it falls among them, at every offset from
// the start of the text, at both ends, and before and after stretches of
// every length that the widest path takes at a time (32 letters).
TEST(ToFullWidthKatakanaTest, RuleCharactersAtEveryOffsetAmongLoneLetters) {
    // Every letter and sign with a code of its own, ｡ ､ ･ and ｦ..ﾝ.
    std::string letters = "\xA1\xA4\xA5";
    for (int b = 0xA6; b <= 0xDD; ++b) letters += static_cast<char>(b);
    const std::vector<ConversionCase> breaks = {
        {Sjis("ｶﾞ"), Sjis("ガ")}, {Sjis("ﾊﾟ"), Sjis("パ")},  {Sjis("ﾝﾞ"), Sjis("ン゛")},
        {Sjis("ｳﾞ"), Sjis("ヴ")}, {Sjis("ｳ゛"), Sjis("ヴ")}, {Sjis("ｰ"), Sjis("ー")},
        {Sjis("ア"), Sjis("ア")}, {"a", Sjis("ａ")},         {Sjis("ｳ"), Sjis("ウ")},
        {"\xA2", "\xA2"},
    };
    for (std::size_t before = 0; before <= 41; ++before) {
        for (const std::size_t after :
             {std::size_t{0}, std::size_t{1}, std::size_t{9}, std::size_t{33}}) {
            for (const ConversionCase& c : breaks) {
                const std::string head = letters.substr(0, before);
                const std::string tail = letters.substr(letters.size() - after);
                const std::string text = head + c.input + tail;
                // The letters alone convert one by one.
                std::string expected;
                for (const char letter : head)
                    expected += ToFullWidthKatakana(std::string(1, letter));
                expected += c.expected;
                for (const char letter : tail)
                    expected += ToFullWidthKatakana(std::string(1, letter));
                EXPECT_EQ(ToFullWidthKatakana(text), expected) << Show(text);
            }
        }
    }
}

// ToFullWidthKatakana joins ウ゛ while it converts. It must give what the
// plain definition gives, ToFullWidth and then every ウ゛ of the whole
// result joined from the front, for every sequence of up to four pieces
// that may meet at a join: marks of both widths, ウ of both widths, a
// letter that takes ﾞ, lone lead bytes.
TEST(ToFullWidthKatakanaTest, JoinsAsTheWholeConvertedTextWouldJoin) {
    const auto joinFromFront = [](const std::string& full) {
        const std::string u = Sjis("ウ");
        const std::string mark = Sjis("゛");
        std::string joined;
        for (std::size_t i = 0; i < full.size();) {
            const bool pair =
                IsLeadByte(static_cast<unsigned char>(full[i])) && i + 1 < full.size();
            if (pair && full.compare(i, 2, u) == 0 && full.compare(i + 2, 2, mark) == 0 &&
                i + 3 < full.size()) {
                joined += Sjis("ヴ");
                i += 4;
            } else {
                joined += full.substr(i, pair ? 2 : 1);
                i += pair ? 2 : 1;
            }
        }
        return joined;
    };
    const std::vector<std::string> pieces = {Sjis("ｳ"),  Sjis("ﾞ"), Sjis("ﾟ"), Sjis("ウ"),
                                             Sjis("゛"), Sjis("ｶ"), Sjis("ﾊ"), "\x81",
                                             "\x83",     Sjis("ｰ"), "a"};
    std::vector<std::string> texts = {""};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts) {
            for (const std::string& piece : pieces) longer.push_back(text + piece);
        }
        for (const std::string& text : longer) {
            ASSERT_EQ(ToFullWidthKatakana(text), joinFromFront(ToFullWidth(text))) << Show(text);
        }
        texts.swap(longer);
    }
}

// Converts text given in pieces that end at cuts, checking on the way that
// what is written is always the start of the whole result.
std::string ConvertInPieces(FullWidthStream& stream, const std::string& text,
                            const std::vector<std::size_t>& cuts, const std::string& whole) {
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        stream.Append(std::string_view(text).substr(from, cut - from));
        EXPECT_EQ(whole.compare(0, stream.Written().size(), stream.Written()), 0)
            << Show(text) << " cut at " << cut;
        from = cut;
    }
    stream.Append(std::string_view(text).substr(from));
    return stream.Finish();
}

// A text in pieces cut anywhere converts as the whole text does: a mark
// cut from its letter, ゛ from its ウ, a second byte from its lead byte,
// with one stream used again and again.
TEST(FullWidthStreamTest, PiecesCutAnywhereConvertAsTheWholeText) {
    const std::vector<std::string> units = {Sjis("ｳ"), Sjis("ﾞ"), Sjis("ﾟ"), Sjis("ウ"), Sjis("゛"),
                                            Sjis("ｶ"), Sjis("ﾊ"), "\x81",    "\x83",     "a"};
    std::vector<std::string> texts = {""};
    std::vector<std::string> all;
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts) {
            for (const std::string& unit : units) longer.push_back(text + unit);
        }
        all.insert(all.end(), longer.begin(), longer.end());
        texts.swap(longer);
    }
    FullWidthStream katakana(FullWidthStream::JoinVu::Yes);
    FullWidthStream plain(FullWidthStream::JoinVu::No);
    for (const std::string& text : all) {
        const std::string whole = ToFullWidthKatakana(text);
        const std::string wholePlain = ToFullWidth(text);
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            ASSERT_EQ(ConvertInPieces(katakana, text, {cut}, whole), whole) << Show(text) << cut;
            ASSERT_EQ(ConvertInPieces(plain, text, {cut}, wholePlain), wholePlain) << Show(text);
        }
        std::vector<std::size_t> everyByte;
        for (std::size_t cut = 1; cut < text.size(); ++cut) everyByte.push_back(cut);
        ASSERT_EQ(ConvertInPieces(katakana, text, everyByte, whole), whole) << Show(text);
    }
}

// A long text is converted a slice at a time within each piece: letters with
// marks, ウ゛ and two-byte characters fall on every edge of the slices and
// of the pieces, which are cut near the slices' edges and at odd sizes.
TEST(FullWidthStreamTest, LongTextWithMarksAtSliceAndPieceEdges) {
    const std::string unit = Sjis("ｳﾞウ゛ﾊﾟｱア");  // 11 bytes: the slices cut it anywhere
    std::string text;
    std::string whole;  // unit by unit, each converted on its own
    while (text.size() < 5 * FullWidthStream::SliceSize) {
        text += unit;
        whole += ToFullWidthKatakana(unit);
    }
    text += "\x83";  // a lead byte alone at the end
    whole += "\x83";
    ASSERT_EQ(ToFullWidthKatakana(text), whole);
    FullWidthStream stream(FullWidthStream::JoinVu::Yes);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{4095},
                                    std::size_t{4096}, std::size_t{4097}, std::size_t{9000}}) {
        std::vector<std::size_t> cuts;
        for (std::size_t cut = piece; cut < text.size(); cut += piece) cuts.push_back(cut);
        EXPECT_EQ(ConvertInPieces(stream, text, cuts, whole), whole) << "pieces of " << piece;
    }
    for (std::size_t edge = FullWidthStream::SliceSize; edge < text.size();
         edge += FullWidthStream::SliceSize) {
        for (std::size_t cut = edge - 2; cut <= edge + 2; ++cut) {
            EXPECT_EQ(ConvertInPieces(stream, text, {cut}, whole), whole) << "cut at " << cut;
        }
    }
}

TEST(ToHalfWidthTest, WorkedCases) {
    const std::vector<ConversionCase> cases = {
        {Sjis("ガギグ"), Sjis("ｶﾞｷﾞｸﾞ")},
        {Sjis("パピプペポ"), Sjis("ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ")},
        {Sjis("ヴァイオリン"), Sjis("ｳﾞｧｲｵﾘﾝ")},
        {Sjis("ヲヰヱヮヵヶ"), Sjis("ｵｲｴﾜｶｹ")},
        {Sjis("ッャュョァ"), Sjis("ｯｬｭｮｧ")},
        {Sjis("ひらがな"), Sjis("ﾋﾗｶﾞﾅ")},
        {Sjis("を"), Sjis("ｵ")},
        {Sjis("データー"), Sjis("ﾃﾞｰﾀｰ")},
        {Sjis("カ゛゜"), Sjis("ｶ゛゜")},
        {Sjis("「ｘ」￥［］"), "[x]\\" + Sjis("［］")},
        {Sjis("、。・”’‘￣　"), Sjis("､｡･\"'`~ ")},
        {Sjis("０９ＡＺａｚ"), "09AZaz"},
        {Sjis("漢字"), Sjis("漢字")},
        {Sjis("ｱｲ abc\t"), Sjis("ｱｲ abc\t")},
        {Sjis("ア") + "\x83", Sjis("ｱ") + "\x83"},
        {"", ""},
    };
    ExpectConversions(ToHalfWidth, cases);
}

// Control bytes, 0x7F..0x9F, 0xE0.. (lead bytes copied alone at the end of
// text), 0xA0, ｢ ｣ and a mark after no letter.
bool CopiedByToFullWidth(int b) {
    return b < 0x20 || (b >= 0x7F && b <= 0xA0) || b == 0xA2 || b == 0xA3 || b >= 0xDE;
}

// Every one-byte character through ToFullWidth, checked against Unicode's
// width mappings: half-width katakana and signs become what NFKC makes of
// them, ASCII letters, digits and signs their full-width forms (with the
// sign pairs that differ from a plain width change), everything else stays.
TEST(ToFullWidthTest, EveryOneByteCharacter) {
    const std::u16string differentPairs = u" \\~[]\"'`";
    const std::u16string differentPartners = u"　￥￣「」”’‘";
    for (int b = 0; b < 0x100; ++b) {
        const std::string input(1, static_cast<char>(b));
        const std::string output = ToFullWidth(input);
        QString expected;
        if (CopiedByToFullWidth(b)) {
            EXPECT_EQ(output, input) << "byte " << b;
            continue;
        }
        if (b >= 0xA1) {
            expected = Decode(input).normalized(QString::NormalizationForm_KC);
        } else if (const auto k = differentPairs.find(static_cast<char16_t>(b));
                   k != std::u16string::npos) {
            expected = QChar(differentPartners[k]);
        } else {
            expected = QChar(static_cast<char16_t>(b + 0xFEE0));
        }
        EXPECT_EQ(output.size(), 2u) << "byte " << b;
        EXPECT_EQ(Decode(output), expected) << "byte " << b << ": " << Show(output);
    }
}

// Every two-byte katakana code ァ..ヶ through ToHalfWidth comes back through
// ToFullWidthKatakana, except the letters without a half-width form of
// their own, which fold into their nearest letter.
TEST(ToHalfWidthTest, EveryKatakanaCodeRoundTrips) {
    const QString folded = QStringLiteral("ヮヰヱヲヵヶ");
    const QString foldedInto = QStringLiteral("ワイエオカケ");
    for (int trail = 0x40; trail <= 0x96; ++trail) {
        if (trail == 0x7F) continue;
        const std::string kana{'\x83', static_cast<char>(trail)};
        const std::string half = ToHalfWidth(kana);
        ASSERT_TRUE(half.size() == 1 || half.size() == 2) << Show(kana);
        EXPECT_TRUE(IsHalfWidthKanaByte(static_cast<unsigned char>(half[0]))) << Show(kana);
        if (half.size() == 2) {
            EXPECT_TRUE(half[1] == '\xDE' || half[1] == '\xDF') << Show(kana);
        }
        const QString letter = Decode(kana);
        const qsizetype k = folded.indexOf(letter);
        const std::string expected = k < 0 ? kana : Sjis(QString(foldedInto[k]).toStdString());
        EXPECT_EQ(ToFullWidthKatakana(half), expected) << Show(kana) << " -> " << Show(half);
    }
}

// Every hiragana gives the half-width form of the katakana of the same cell.
TEST(ToHalfWidthTest, EveryHiraganaLikeItsKatakana) {
    for (int trail = 0x9F; trail <= 0xF1; ++trail) {
        const std::string hiragana{'\x82', static_cast<char>(trail)};
        const QString letter = Decode(hiragana);
        ASSERT_EQ(letter.size(), 1);
        const std::string katakana = Sjis(QString(QChar(letter[0].unicode() + 0x60)).toStdString());
        EXPECT_EQ(ToHalfWidth(hiragana), ToHalfWidth(katakana)) << Show(hiragana);
    }
}

// Full-width digits and Latin letters become ASCII.
TEST(ToHalfWidthTest, EveryFullWidthDigitAndLetter) {
    for (char16_t c = u'0'; c <= u'z'; ++c) {
        if (!QChar(c).isLetterOrNumber()) continue;
        const std::string full = Sjis(QString(QChar(c + 0xFEE0)).toStdString());
        EXPECT_EQ(ToHalfWidth(full), std::string(1, static_cast<char>(c))) << Show(full);
    }
}

// Any two bytes starting with a lead byte are one character that
// ToFullWidth copies; ToHalfWidth gives one or two bytes for it; neither
// reads past the text.
TEST(ConversionTest, EveryTwoByteCharacterIsOneCharacter) {
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0; trail < 0x100; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            ASSERT_EQ(ToFullWidth(pair), pair) << Show(pair);
            const std::string half = ToHalfWidth(pair);
            ASSERT_TRUE(half.size() == 1 || half.size() == 2) << Show(pair);
        }
    }
}

// Half-width katakana that the rules can join and split again: letters (ｦ
// excluded: it comes back as ｵ), each followed by a mark only when it takes
// that mark, ｳﾞ included.
TEST(ConversionTest, HalfWidthKatakanaRoundTrip) {
    std::vector<std::string> units;
    for (int b = 0xA7; b <= 0xDD; ++b) {
        const std::string letter(1, static_cast<char>(b));
        units.push_back(letter);
        if (b == 0xB0) continue;
        const bool takesVoiced = (HalfToFullKana[b - HalfToFullFirst] & 0x80) != 0 || b == 0xB3;
        if (takesVoiced) units.push_back(letter + "\xDE");
        if (b >= 0xCA && b <= 0xCE) units.push_back(letter + "\xDF");
    }
    std::mt19937 random(20240101);
    std::uniform_int_distribution<std::size_t> pickUnit(0, units.size() - 1);
    std::uniform_int_distribution<int> pickLength(0, 14);
    for (int round = 0; round < 2000; ++round) {
        std::string half;
        for (int n = pickLength(random); n > 0; --n) half += units[pickUnit(random)];
        const std::string full = ToFullWidthKatakana(half);
        EXPECT_TRUE(IsFullWidthKanaText(full)) << Show(half);
        EXPECT_EQ(ToHalfWidth(full), half) << Show(half) << " -> " << Show(full);
    }
}

TEST(CodeArithmeticTest, KnownCodes) {
    const struct {
        std::uint16_t jis;
        std::uint16_t sjis;
    } cases[] = {
        {0x2121, 0x8140}, {0x2522, 0x8341}, {0x2574, 0x8394}, {0x255F, 0x837E},
        {0x2560, 0x8380}, {0x2330, 0x824F}, {0x2421, 0x829F}, {0x2473, 0x82F1},
        {0x3021, 0x889F}, {0x5E7E, 0x9FFC}, {0x5F21, 0xE040}, {0x7E7E, 0xEFFC},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JisToSjis(c.jis), c.sjis) << std::hex << c.jis;
        EXPECT_EQ(SjisToJis(c.sjis), c.jis) << std::hex << c.sjis;
    }
    // 0x7F is never a second byte; it gives the cell of 0x80.
    EXPECT_EQ(SjisToJis(0x837F), SjisToJis(0x8380));
}

TEST(CodeArithmeticTest, EveryJisCodeRoundTrips) {
    for (std::uint16_t row = 0x21; row <= 0x7E; ++row) {
        for (std::uint16_t cell = 0x21; cell <= 0x7E; ++cell) {
            const auto jis = static_cast<std::uint16_t>(row << 8 | cell);
            const std::uint16_t sjis = JisToSjis(jis);
            ASSERT_TRUE(IsLeadByte(static_cast<unsigned char>(sjis >> 8))) << std::hex << jis;
            ASSERT_EQ(SjisToJis(sjis), jis) << std::hex << jis;
        }
    }
}

TEST(CodeArithmeticTest, CodesAndStrings) {
    EXPECT_EQ(CodeToString(0x8394), "\x83\x94");
    EXPECT_EQ(StringToCode("\x83\x94\x41"), 0x8394);
    EXPECT_EQ(StringToCode("\x83"), 0x83);
    EXPECT_EQ(StringToCode(""), 0);
    EXPECT_EQ(SignToFullWidth('['), 0x8175);
    EXPECT_EQ(SignToFullWidth(0xB0), 0x815B);
    EXPECT_EQ(SignToFullWidth(0xA2), 0xA2);
    EXPECT_EQ(SignToFullWidth('a'), 'a');
}

// The sign strings, byte for byte, against the signs written out.
TEST(SignTablesTest, PartnersAsWrittenOut) {
    EXPECT_EQ(std::string(HalfWidthSigns),
              " !\"#$%&'()=`|-^\\~{@[+*};:]<>?_" + Sjis("､｡･") + ",./" + Sjis("ｰ"));
    EXPECT_EQ(std::string(FullWidthSigns),
              Sjis("　！”＃＄％＆’（）＝‘｜－＾￥￣｛＠「＋＊｝；：」＜＞？＿、。・，．／ー"));
}

}  // namespace
}  // namespace kanaforge
