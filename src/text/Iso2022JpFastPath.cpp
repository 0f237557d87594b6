#include "text/Iso2022JpFastPath.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>

#include <array>
#include <vector>

#include "text/EncodingDetection.h"
#include "text/IcuConverter.h"
#include "text/SjisConversion.h"

namespace kanaforge {
namespace {

using Mode = Iso2022JpFastPath::Mode;

constexpr unsigned char Esc = 0x1B;
constexpr unsigned char ShiftOut = 0x0E;
constexpr unsigned char ShiftIn = 0x0F;
constexpr unsigned char CarriageReturn = 0x0D;
constexpr unsigned char LineFeed = 0x0A;
constexpr unsigned char FirstGraphic = 0x21;  // the bytes of a JIS X 0208 pair: 0x21..0x7E
constexpr std::size_t GraphicCount = 94;
constexpr UChar ErrorMark = 0xFFFF;  // never a character of the text

bool IsGraphic(unsigned char b) {
    return static_cast<unsigned char>(b - FirstGraphic) < GraphicCount;
}

// What the fast path does with a character: write its form, write '?' and
// count it as invalid, or stop and leave it to ICU.
enum class Kind : unsigned char { Character, Invalid, Stop };

struct Entry {
    SjisForm form;
    Kind kind = Kind::Stop;
};

constexpr std::size_t SingleByteModes = 3;  // Ascii, Roman, HalfWidthKana

struct Tables {
    std::array<std::array<Entry, 128>, SingleByteModes> single{};
    std::array<Entry, GraphicCount * GraphicCount> kanji{};
};

constexpr std::string_view EscapeOf(Mode mode) {
    switch (mode) {
        case Mode::Ascii:
            return "\x1B(B";
        case Mode::Roman:
            return "\x1B(J";
        case Mode::HalfWidthKana:
            return "\x1B(I";
        case Mode::Kanji:
            break;
    }
    return "\x1B$B";
}

// One character of each mode that ICU decodes without an error: A, A, ｱ, あ.
constexpr std::string_view SampleOf(Mode mode) {
    switch (mode) {
        case Mode::Ascii:
        case Mode::Roman:
            return "A";
        case Mode::HalfWidthKana:
            return "1";
        case Mode::Kanji:
            break;
    }
    return "$\"";
}

void MarkError(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
               UConverterCallbackReason reason, UErrorCode* status) {
    if (reason > UCNV_IRREGULAR) return;
    *status = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &ErrorMark, 1, 0, status);
}

// ICU's decoding of text, each error as one ErrorMark; nothing when ICU
// fails.
std::vector<UChar> DecodeMarkingErrors(std::string_view text) {
    const detail::Converter converter =
        detail::OpenConverter(EncodingConverterName(InputEncoding::Iso2022Jp));
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), MarkError, nullptr, nullptr, nullptr, &status);
    std::vector<UChar> units(text.size() + 1);
    const int32_t count =
        ucnv_toUChars(converter.get(), units.data(), static_cast<int32_t>(units.size()),
                      text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return {};
    units.resize(static_cast<std::size_t>(count));
    return units;
}

Entry EntryOf(UChar unit) {
    if (U16_IS_SURROGATE(unit)) return {};
    const detail::ScanForms& forms = detail::TheScanForms();
    if (unit == ErrorMark) return {forms.forms[forms.index[u'?']], Kind::Invalid};
    return {forms.forms[forms.index[unit]], Kind::Character};
}

// The bytes 0x00..0x7F of a single-byte mode as ICU decodes them after the
// mode's escape. The bytes with a meaning of their own (ESC, SO, SI, CR,
// LF) and those ICU refuses stay Stop.
void FillSingleByteTable(Mode mode, std::array<Entry, 128>& table) {
    std::string text(EscapeOf(mode));
    std::vector<unsigned char> bytes;
    for (unsigned b = 0; b < table.size(); ++b) {
        if (b == Esc || b == ShiftOut || b == ShiftIn || b == CarriageReturn || b == LineFeed) {
            continue;
        }
        bytes.push_back(static_cast<unsigned char>(b));
        text += static_cast<char>(b);
    }
    const std::vector<UChar> units = DecodeMarkingErrors(text);
    if (units.size() != bytes.size()) return;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        const Entry entry = EntryOf(units[k]);
        if (entry.kind == Kind::Character) table[bytes[k]] = entry;
    }
}

// Every pair 0x21..0x7E of JIS X 0208 as ICU decodes it: a character, or
// one error for a code without a character.
void FillKanjiTable(std::array<Entry, GraphicCount * GraphicCount>& table) {
    std::string text(EscapeOf(Mode::Kanji));
    for (unsigned lead = 0; lead < GraphicCount; ++lead) {
        for (unsigned trail = 0; trail < GraphicCount; ++trail) {
            text += static_cast<char>(FirstGraphic + lead);
            text += static_cast<char>(FirstGraphic + trail);
        }
    }
    const std::vector<UChar> units = DecodeMarkingErrors(text);
    if (units.size() != table.size()) return;
    for (std::size_t k = 0; k < table.size(); ++k) table[k] = EntryOf(units[k]);
}

Tables MakeTables() {
    Tables tables;
    FillSingleByteTable(Mode::Ascii, tables.single[0]);
    FillSingleByteTable(Mode::Roman, tables.single[1]);
    FillSingleByteTable(Mode::HalfWidthKana, tables.single[2]);
    FillKanjiTable(tables.kanji);
    return tables;
}

const Tables& TheTables() {
    static const Tables tables = MakeTables();
    return tables;
}

std::size_t SingleByteIndex(Mode mode) { return static_cast<std::size_t>(mode); }

// The entry of the JIS X 0208 pair lead trail, both IsGraphic.
const Entry& KanjiEntry(const Tables& tables, unsigned char lead, unsigned char trail) {
    return tables.kanji[(lead - FirstGraphic) * GraphicCount + (trail - FirstGraphic)];
}

void Write(const SjisForm& form, char*& target) {
    target[0] = form.bytes[0];
    target[1] = form.bytes[1];
    target += form.size;
}

}  // namespace

std::size_t Iso2022JpFastPath::Decode(std::string_view bytes, bool last, std::string& out) {
    // A slice at a time, so that out grows with what is written, as it
    // does when ICU decodes, rather than by all of bytes at once.
    constexpr std::size_t SliceBytes = std::size_t{64} * 1024;
    std::size_t taken = 0;
    do {
        const std::string_view slice = bytes.substr(taken, SliceBytes);
        taken += DecodeSlice(slice, last && taken + slice.size() == bytes.size(), out);
    } while (!stopped_ && taken < bytes.size());
    return taken;
}

std::size_t Iso2022JpFastPath::DecodeSlice(std::string_view bytes, bool last, std::string& out) {
    if (stopped_) return 0;
    // No character's form is longer than its bytes; two bytes more let
    // every form be written as two.
    const std::size_t at = out.size();
    out.resize(at + pendingSize_ + bytes.size() + 2);
    char* target = out.data() + at;
    std::size_t taken = 0;
    if (pendingSize_ != 0) taken = DecodePending(bytes, last, target);
    if (!stopped_ && pendingSize_ == 0) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        taken += DecodeRun(p + taken, bytes.size() - taken, last, target);
    }
    out.resize(static_cast<std::size_t>(target - out.data()));
    return taken;
}

// The character or escape sequence begun by pending_, completed from the
// front of bytes. Returns how many of bytes it took.
std::size_t Iso2022JpFastPath::DecodePending(std::string_view bytes, bool last, char*& target) {
    unsigned char joined[sizeof pending_];
    std::size_t size = 0;
    for (; size < pendingSize_; ++size) joined[size] = static_cast<unsigned char>(pending_[size]);
    const std::size_t fromBytes = std::min(bytes.size(), sizeof joined - size);
    for (std::size_t k = 0; k < fromBytes; ++k)
        joined[size++] = static_cast<unsigned char>(bytes[k]);
    std::size_t taken = 0;
    switch (DecodeOne(joined, size, last, target, taken)) {
        case Step::Took:
            taken -= pendingSize_;
            pendingSize_ = 0;
            return taken;
        case Step::NeedsMore:  // bytes were too short to complete it
            for (std::size_t k = 0; k < bytes.size(); ++k) pending_[pendingSize_++] = bytes[k];
            return bytes.size();
        case Step::Stops:
            break;
    }
    stopped_ = true;
    return 0;
}

// The bytes from p on, the characters of the current mode in a tight loop.
// Returns how many it took.
std::size_t Iso2022JpFastPath::DecodeRun(const unsigned char* p, std::size_t size, bool last,
                                         char*& target) {
    const Tables& tables = TheTables();
    std::size_t i = 0;
    while (i < size) {
        if (mode_ == Mode::Kanji) {
            std::uint64_t characters = 0;
            std::uint64_t invalid = 0;
            while (i + 1 < size && IsGraphic(p[i]) && IsGraphic(p[i + 1])) {
                const Entry& entry = KanjiEntry(tables, p[i], p[i + 1]);
                if (entry.kind == Kind::Stop) break;
                Write(entry.form, target);
                invalid += entry.kind == Kind::Invalid ? 1 : 0;
                ++characters;
                i += 2;
            }
            characters_ += characters;
            invalid_ += invalid;
            if (characters != 0) emptySegment_ = false;
        } else {
            const std::array<Entry, 128>& table = tables.single[SingleByteIndex(mode_)];
            const std::size_t start = i;
            while (i < size && p[i] < 0x80 && table[p[i]].kind == Kind::Character) {
                Write(table[p[i]].form, target);
                ++i;
            }
            characters_ += i - start;
            if (i != start) emptySegment_ = false;
        }
        if (i == size) break;
        std::size_t taken = 0;
        switch (DecodeOne(p + i, size - i, last, target, taken)) {
            case Step::Took:
                i += taken;
                continue;
            case Step::NeedsMore:
                for (; i < size; ++i) pending_[pendingSize_++] = static_cast<char>(p[i]);
                return size;
            case Step::Stops:
                stopped_ = true;
                return i;
        }
    }
    return i;
}

// One character or escape sequence at p, of the available bytes.
Iso2022JpFastPath::Step Iso2022JpFastPath::DecodeOne(const unsigned char* p, std::size_t available,
                                                     bool last, char*& target, std::size_t& taken) {
    const Tables& tables = TheTables();
    const unsigned char b = p[0];
    if (b == Esc) return Escape(p, available, last, taken);
    if (b == CarriageReturn || b == LineFeed) {
        // A line end goes back to ASCII from the two modes of non-ASCII
        // letters, as ICU does.
        if (mode_ == Mode::Kanji || mode_ == Mode::HalfWidthKana) mode_ = Mode::Ascii;
        Write(EntryOf(b).form, target);
        ++characters_;
        emptySegment_ = false;
        taken = 1;
        return Step::Took;
    }
    if (mode_ == Mode::Kanji) {
        if (!IsGraphic(b)) return Step::Stops;
        if (available < 2) return last ? Step::Stops : Step::NeedsMore;
        if (!IsGraphic(p[1])) return Step::Stops;
        const Entry& entry = KanjiEntry(tables, b, p[1]);
        if (entry.kind == Kind::Stop) return Step::Stops;
        Write(entry.form, target);
        invalid_ += entry.kind == Kind::Invalid ? 1 : 0;
        taken = 2;
    } else {
        if (b >= 0x80) return Step::Stops;
        const Entry& entry = tables.single[SingleByteIndex(mode_)][b];
        if (entry.kind != Kind::Character) return Step::Stops;
        Write(entry.form, target);
        taken = 1;
    }
    ++characters_;
    emptySegment_ = false;
    return Step::Took;
}

// ESC ( B, ESC ( J, ESC ( I, ESC $ @ or ESC $ B, not right after another
// escape; anything else stops the fast path.
Iso2022JpFastPath::Step Iso2022JpFastPath::Escape(const unsigned char* p, std::size_t available,
                                                  bool last, std::size_t& taken) {
    if (available >= 2 && p[1] != '(' && p[1] != '$') return Step::Stops;
    if (available < 3) return last ? Step::Stops : Step::NeedsMore;
    Mode mode;
    if (p[1] == '(' && p[2] == 'B') {
        mode = Mode::Ascii;
    } else if (p[1] == '(' && p[2] == 'J') {
        mode = Mode::Roman;
    } else if (p[1] == '(' && p[2] == 'I') {
        mode = Mode::HalfWidthKana;
    } else if (p[1] == '$' && (p[2] == '@' || p[2] == 'B')) {
        mode = Mode::Kanji;
    } else {
        return Step::Stops;
    }
    if (emptySegment_) return Step::Stops;
    mode_ = mode;
    emptySegment_ = true;
    taken = 3;
    return Step::Took;
}

std::string Iso2022JpFastPath::Priming() const {
    // A reset converter is in ASCII after a character (or at the start).
    if (mode_ == Mode::Ascii && !emptySegment_) return {};
    std::string priming(EscapeOf(mode_));
    if (!emptySegment_) priming += SampleOf(mode_);
    return priming;
}

}  // namespace kanaforge
