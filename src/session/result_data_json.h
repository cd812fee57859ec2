#pragma once
// A day's ResultData as JSON, as replays keep it and the replay check prints it.
#include <nlohmann/json.hpp>

#include "session/result_data.h"

namespace sc {

nlohmann::ordered_json ResultDataToJson(const ResultData& result);

}  // namespace sc
