/*
 * Converts words by one table lookup per two-byte character. The first object constructed builds
 * the table, which later objects share, while each object owns its output buffer. Convert
 * overwrites that buffer, so two threads must not use one object at once.
 */
#include "text/HalfWidthWords.h"

#include <array>

#include "text/HenkanJ.h"
#include "text/ShiftJis.h"

namespace kanaforge {
namespace {

constexpr unsigned char FirstTableLead = 0x81;
constexpr unsigned char LastTableLead = 0x83;
constexpr std::size_t TableLeads = LastTableLead - FirstTableLead + 1;

}  // namespace

struct HalfWidthWords::Table {
    // [lead - FirstTableLead][second byte]
    std::array<std::array<Form, 256>, TableLeads> forms{};

    Table() {
        for (std::size_t lead = 0; lead < TableLeads; ++lead) {
            for (unsigned second = 0; second < 256; ++second) {
                const char pair[2] = {static_cast<char>(FirstTableLead + lead),
                                      static_cast<char>(second)};
                const std::string half = ToHalfWidth(std::string_view(pair, 2));
                Form& form = forms[lead][second];
                form.size = static_cast<unsigned char>(half.size());
                // half is never empty, since ToHalfWidth turns a pair into one or two bytes.
                form.bytes[0] = half[0];
                form.bytes[1] = half.size() > 1 ? half[1] : '\0';
            }
        }
    }
};

const HalfWidthWords::Table& HalfWidthWords::SharedTable() {
    static const Table table;
    return table;
}

HalfWidthWords::HalfWidthWords() : table_(SharedTable()) {}

std::string_view HalfWidthWords::Convert(std::string_view word) {
    // The half-width form is never longer than the word; one byte more lets
    // every form be written as two bytes.
    if (buffer_.size() < word.size() + 1) buffer_.resize(word.size() + 1);
    char* out = buffer_.data();
    const auto* bytes = reinterpret_cast<const unsigned char*>(word.data());
    const std::size_t size = word.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char b = bytes[i];
        // A lead byte ending the word is copied alone, as ToHalfWidth does.
        if (!IsLeadByte(b) || i + 1 == size) {
            *out++ = static_cast<char>(b);
            ++i;
            continue;
        }
        // Lead 0x82 gives row 1; 0x88 gives 7, past the three rows.
        const unsigned lead = b - FirstTableLead;
        if (lead >= TableLeads) {
            // Drops the partial output and starts over from the whole word.
            buffer_ = ToHalfWidth(word);
            return buffer_;
        }
        const Form& form = table_.forms[lead][bytes[i + 1]];
        out[0] = form.bytes[0];
        // Written even for one-byte forms: 0x82 0x4F stores '0' and a filler that the next
        // character overwrites or the returned length cuts off.
        out[1] = form.bytes[1];
        out += form.size;
        i += 2;
    }
    // The buffer may be longer than this result, so the length comes from out.
    return std::string_view(buffer_.data(), static_cast<std::size_t>(out - buffer_.data()));
}

}  // namespace kanaforge
