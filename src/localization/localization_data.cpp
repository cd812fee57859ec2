#include "localization/localization_data.h"

#include <nlohmann/json.hpp>

namespace sc {

LocalizationData LocalizationData::Parse(const std::string& text, std::vector<std::string>* skipped) {
    if (text.size() > MAX_FILE_SIZE) throw LocalizationFileError{"larger than " + std::to_string(MAX_FILE_SIZE) + " bytes"};
    // The file is three levels deep; a deep pile of brackets would cost far more memory than
    // its bytes before it failed, so it stops at the first level too many.
    struct TooDeep {};
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(
            text,
            [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
                if (depth > MAX_DEPTH) throw TooDeep{};
                return true;
            },
            false);
    } catch (const TooDeep&) {
        throw LocalizationFileError{"nested deeper than " + std::to_string(MAX_DEPTH) + " levels"};
    }
    if (doc.is_discarded()) throw LocalizationFileError{"not valid JSON"};
    if (!doc.is_object()) throw LocalizationFileError{"the top level is not an object"};
    auto it = doc.find("items");
    if (it == doc.end() || !it->is_array()) throw LocalizationFileError{"no \"items\" array"};

    LocalizationData data;
    data.items.reserve(it->size());
    size_t index = 0;
    for (const auto& item : *it) {
        const bool ok = item.is_object() && item.contains("key") && item["key"].is_string() &&
                        item.contains("value") && item["value"].is_string();
        if (ok) {
            data.items.push_back({item["key"].get<std::string>(), item["value"].get<std::string>()});
        } else if (skipped) {
            skipped->push_back("item " + std::to_string(index) + " has no string key and value");
        }
        ++index;
    }
    return data;
}

}  // namespace sc
