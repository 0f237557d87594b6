// The Run command: twenty new names appended one by one to the generated
// list, which keeps the newest CreateListLimit of them (RunBatch).
#include "ui/FmMain.h"

namespace kanaforge {

// Each run has a seed of its own, so that it can be made again.
void TFormMain::MnuCreateRunClick() { RunBatch(seedSource_()); }

}  // namespace kanaforge
