// How many bytes the scanners (Shift-JIS and UTF-8) classify at once.
#pragma once

namespace kanaforge {

// Widest: the widest classification the processor has (AVX-512 for
// Shift-JIS, AVX2), else SSE2 (else one byte at a time). Avx2, Sse2 and
// Scalar cap the width, so that tests and fuzzing can compare every path
// with the reference scanner on the same machine.
enum class ScanBlockWidth { Widest, Avx2, Sse2, Scalar };

}  // namespace kanaforge
