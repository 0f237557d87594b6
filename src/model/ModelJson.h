// The name model as one line of JSON: an object whose keys are the model's
// fields in record order, matrices as arrays of rows (first index outer).
#pragma once

#include <string>

#include "model/NameModel.h"

namespace kanaforge {

// The JSON text of the model, without a line end.
std::string FormatModelJson(const NameModel& model);

}  // namespace kanaforge
