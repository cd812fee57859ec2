#include "localization/localization_data.h"

#include <nlohmann/json.hpp>

namespace sc {

LocalizationData LocalizationData::Parse(const std::string& text, std::vector<std::string>* skipped) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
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
