// Test helpers: tables of cases are written in readable UTF-8 and turned into
// the Shift-JIS bytes the engine works on (and back, for failure messages)
// by Qt's code page 932 converter.
#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kanaforge::test {

// Shift-JIS bytes of UTF-8 text. ASCII is copied as it is (Qt's converter
// swaps the control codes 0x1A, 0x1C and 0x7F). Throws when a character has
// no Shift-JIS form, so a typo in a table cannot pass silently.
inline std::string Sjis(std::string_view utf8) {
    QStringEncoder encoder("Shift_JIS");
    std::string bytes;
    for (const QChar ch : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))) {
        if (ch.unicode() < 0x80) {
            bytes += static_cast<char>(ch.unicode());
            continue;
        }
        bytes += QByteArray(encoder.encode(QStringView(&ch, 1))).toStdString();
        if (encoder.hasError()) {
            throw std::invalid_argument("no Shift-JIS form: " + std::string(utf8));
        }
    }
    return bytes;
}

// Readable form of Shift-JIS bytes: the decoded text and the bytes in hex.
inline std::string Show(std::string_view sjis) {
    QStringDecoder decoder("Shift_JIS", QStringConverter::Flag::Stateless);
    std::string shown = QString(decoder.decode(QByteArrayView(sjis.data(), sjis.size())))
                            .toStdString();
    shown += " [";
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (const char c : sjis) {
        const auto b = static_cast<unsigned char>(c);
        shown += Hex[b >> 4];
        shown += Hex[b & 0x0F];
    }
    return shown + "]";
}

}  // namespace kanaforge::test
