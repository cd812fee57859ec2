#pragma once
// A decoded stream as JSON, for people reading save files.
#include <nlohmann/json.hpp>

#include "persistence/nrbf/nrbf.h"

namespace sc::nrbf {

// The root object with its members; referenced objects are expanded where they are first
// met, later references to the same object become {"$ref": id}.
nlohmann::ordered_json ToJson(const Document& doc);

}  // namespace sc::nrbf
