// Shift-JIS to UTF-8 for the terminal. Qt's "Shift_JIS" converter (ICU)
// decodes code page 932, but it swaps the control codes 0x1A, 0x1C and 0x7F
// and gives U+001A for bytes it cannot map. So one-byte ASCII is copied as it
// is, every other character is decoded on its own, and a character that
// does not decode to a clean result becomes U+FFFD. Characters are split as
// the engine splits them: a lead byte takes the next byte along, whatever it
// is, and a lead byte at the end stands alone.
#include "cli/CliOutput.h"

#include <QString>
#include <QStringDecoder>

#include "text/ShiftJis.h"

namespace kanaforge::cli {
namespace {

constexpr char16_t SubstituteChar = 0x1A;

QString DecodeCharacter(QStringDecoder& decoder, std::string_view character) {
    const QString decoded =
        decoder.decode(QByteArrayView(character.data(), static_cast<qsizetype>(character.size())));
    if (decoded.isEmpty() || decoded.contains(QChar(SubstituteChar))) {
        return QString(QChar::ReplacementCharacter);
    }
    return decoded;
}

std::string ShiftJisToUtf8(std::string_view text) {
    static thread_local QStringDecoder decoder("Shift_JIS", QStringConverter::Flag::Stateless);
    QString decoded;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            decoded += QChar(b);
            ++i;
            continue;
        }
        const std::size_t size = IsLeadByte(b) && i + 1 < text.size() ? 2 : 1;
        decoded += DecodeCharacter(decoder, text.substr(i, size));
        i += size;
    }
    return decoded.toStdString();
}

}  // namespace

void WriteLine(std::ostream& out, std::string_view shiftJis, bool rawShiftJis) {
    if (rawShiftJis) {
        out.write(shiftJis.data(), static_cast<std::streamsize>(shiftJis.size()));
    } else {
        out << ShiftJisToUtf8(shiftJis);
    }
    out << '\n';
}

}  // namespace kanaforge::cli
