#include "cli/CliOutput.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "text/ShiftJis.h"
#include "text/SjisCodec.h"

namespace kanaforge::cli {
namespace {

constexpr std::size_t OutputBufferSize = std::size_t{64} * 1024;

// A word of a long run (hundreds of megabytes) is decoded a piece of this
// many bytes at a time, so that its UTF-8 form is never held whole.
constexpr std::size_t DecodedPieceBytes = std::size_t{64} * 1024;

// Writes the UTF-8 form of shiftJis. Pieces end after whole characters,
// split as SjisToUtf8 splits them (a lead byte takes the next byte along),
// so the pieces decode to what the whole decodes to.
void WriteUtf8(std::ostream& out, std::string_view shiftJis) {
    std::size_t begin = 0;
    while (begin < shiftJis.size()) {
        std::size_t end = begin;
        while (end < shiftJis.size() && end - begin < DecodedPieceBytes) {
            end += IsLeadByte(static_cast<unsigned char>(shiftJis[end])) ? 2 : 1;
        }
        end = std::min(end, shiftJis.size());
        out << SjisToUtf8(shiftJis.substr(begin, end - begin));
        begin = end;
    }
}

// Waits until a non-blocking descriptor takes more bytes.
bool WaitWritable(int fd) {
    pollfd request{fd, POLLOUT, 0};
    int ready;
    do {
        ready = ::poll(&request, 1, -1);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

}  // namespace

bool WriteLine(std::ostream& out, std::string_view shiftJis, bool rawShiftJis) {
    if (rawShiftJis) {
        out.write(shiftJis.data(), static_cast<std::streamsize>(shiftJis.size()));
    } else {
        WriteUtf8(out, shiftJis);
    }
    out << '\n';
    return out.good();
}

namespace {

// The size at which a LineBuffer hands its lines on.
constexpr std::size_t LineBufferSize = std::size_t{256} * 1024;

}  // namespace

LineBuffer::LineBuffer(std::ostream& out, bool rawShiftJis)
    : out_(out), rawShiftJis_(rawShiftJis), table_(rawShiftJis ? nullptr : &KanaUtf8()) {
    buffer_.reserve(LineBufferSize + 4096);
}

const LineBuffer::Utf8Table& LineBuffer::KanaUtf8() {
    static const Utf8Table table = [] {
        Utf8Table characters{};
        for (unsigned lead = 0; lead < TableLeads; ++lead) {
            for (unsigned trail = 0; trail < 256; ++trail) {
                const std::array<char, 2> sjis{static_cast<char>(FirstTableLead + lead),
                                               static_cast<char>(trail)};
                const std::string utf8 = SjisToUtf8(std::string_view(sjis.data(), sjis.size()));
                // A pair the codec does not take as one character (a byte
                // that is no second byte) stays out, at size 0.
                if (utf8.size() > std::tuple_size_v<decltype(Utf8Character::bytes)>) continue;
                Utf8Character& character = characters[lead][trail];
                character.size = static_cast<std::uint8_t>(utf8.size());
                std::copy(utf8.begin(), utf8.end(), character.bytes.begin());
            }
        }
        return characters;
    }();
    return table;
}

void LineBuffer::AppendText(std::string_view shiftJis) {
    if (rawShiftJis_) {
        buffer_.append(shiftJis);
    } else {
        AppendUtf8(shiftJis);
    }
}

// Characters are split as SjisToUtf8 splits them, so from the first one the
// table does not hold on, the codec decodes the rest as it would the whole.
// The bytes are written in place: a character of the table takes at most
// three bytes for its two (written as three, the ones past its size then
// written over), an ASCII one one byte for one, so twice the size of the
// text is room enough.
void LineBuffer::AppendUtf8(std::string_view shiftJis) {
    const std::size_t start = buffer_.size();
    buffer_.resize(start + 2 * shiftJis.size());
    char* out = buffer_.data() + start;
    std::size_t i = 0;
    while (i < shiftJis.size()) {
        const auto first = static_cast<unsigned char>(shiftJis[i]);
        const unsigned lead = first - FirstTableLead;  // bytes below wrap to large values
        const Utf8Character* character =
            lead < TableLeads && i + 1 < shiftJis.size()
                ? &(*table_)[lead][static_cast<unsigned char>(shiftJis[i + 1])]
                : nullptr;
        if (character != nullptr && character->size != 0) {
            std::copy(character->bytes.begin(), character->bytes.end(), out);
            out += character->size;
            i += 2;
        } else if (first < 0x80) {
            *out++ = static_cast<char>(first);
            ++i;
        } else {
            break;
        }
    }
    buffer_.resize(static_cast<std::size_t>(out - buffer_.data()));
    if (i < shiftJis.size()) buffer_ += SjisToUtf8(shiftJis.substr(i));
}

bool LineBuffer::EndLine() {
    buffer_ += '\n';
    return buffer_.size() < LineBufferSize ? out_.good() : Flush();
}

bool LineBuffer::Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
    return out_.good();
}

FileOutput::FileOutput(int fd)
    : fd_(fd), buffer_(std::make_unique_for_overwrite<char[]>(OutputBufferSize)) {
    setp(buffer_.get(), buffer_.get() + OutputBufferSize);
}

FileOutput::~FileOutput() { WriteBuffered(); }

FileOutput::int_type FileOutput::overflow(int_type ch) {
    if (!WriteBuffered()) return traits_type::eof();
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

// A piece larger than the buffer is written as it is, after what the
// buffer holds.
std::streamsize FileOutput::xsputn(const char_type* data, std::streamsize size) {
    if (static_cast<std::size_t>(size) < OutputBufferSize)
        return std::streambuf::xsputn(data, size);
    if (!WriteBuffered() || failure_) return 0;
    return WriteAll(data, static_cast<std::size_t>(size)) ? size : 0;
}

int FileOutput::sync() { return WriteBuffered() ? 0 : -1; }

bool FileOutput::WriteBuffered() {
    const bool written = !failure_ && WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_.get(), buffer_.get() + OutputBufferSize);
    return written;
}

bool FileOutput::WriteAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
        } else if (n == 0) {
            failure_ = std::make_error_code(std::errc::io_error);
            return false;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitWritable(fd_)) {
                failure_ = std::error_code(errno, std::generic_category());
                return false;
            }
        } else if (errno != EINTR) {
            failure_ = std::error_code(errno, std::generic_category());
            return false;
        }
    }
    return true;
}

}  // namespace kanaforge::cli
