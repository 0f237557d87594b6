/*
 * Serialises the model through the shared field list.
 */
#include "model/ModelJson.h"

#include <nlohmann/json.hpp>

#include "model/ModelFields.h"

namespace kanaforge {

std::string FormatModelJson(const NameModel& model) {
    // Keeps insertion order; plain nlohmann::json would sort the keys.
    nlohmann::ordered_json json;
    VisitModelFields(
        [&](const char* name, auto member, const FieldRule&) { json[name] = model.*member; });
    return json.dump();
}

}  // namespace kanaforge
