// How many bytes the scanners (Shift-JIS and UTF-8) classify at once.
#pragma once

namespace kanaforge {

// Widest: AVX2 where the processor has it, else SSE2 (else one byte at a
// time). Sse2 and Scalar cap the width, so that tests and fuzzing can
// compare every path with the reference scanner on the same machine.
enum class ScanBlockWidth { Widest, Sse2, Scalar };

}  // namespace kanaforge
