// An ICU converter that closes itself, for the engine's own sources (ICU is
// not part of the engine's interface).
#pragma once

#include <unicode/ucnv.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace kanaforge::detail {

struct ConverterDeleter {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterDeleter>;

// The converter ICU has under name. Throws std::runtime_error when it has
// none.
inline Converter OpenConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) throw std::runtime_error(std::string("no ICU converter for ") + name);
    return converter;
}

}  // namespace kanaforge::detail
