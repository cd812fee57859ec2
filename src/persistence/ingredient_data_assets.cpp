#include "persistence/ingredient_data_assets.h"

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "persistence/ingredient_name_table.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/resources/resources.h"

namespace sc {
namespace {

struct Store {
    // Non-owning index, keyed by the path exactly as passed; one spelling per ingredient keeps one
    // shared record.
    std::map<std::string, IngredientData*> byPath;
    // Owned here for the whole run, also after ForgetAll, so old pointers never dangle.
    std::vector<std::unique_ptr<IngredientData>> records;
};
Store& TheStore() {
    static Store s;
    return s;
}

// The id a name has by its place in the name table, or -1.
int IdByRule(const std::string& name) {
    // The position in the list decides the id: "1_cheese" is at position 3 of location 1, so it
    // gets 13.
    for (int location = 0; location < IngredientNameTable::LOCATION_COUNT; ++location) {
        const auto& names = IngredientNameTable::NamesOf(location);
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return IngredientNameTable::IdOf(location, static_cast<int>(i));
    }
    return -1;
}

bool ReadFloat(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    // On failure out is left untouched, which keeps the record's default. Whole numbers are
    // accepted too.
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<float>();
    return true;
}

// Fills what the file holds; returns what was missing or wrong, empty when all was fine.
std::string Fill(IngredientData& d, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "missing file";
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns parse exceptions off; bad text yields a discarded value, tested
    // next.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "not a JSON object";
    // From here on a bad field is noted and skipped, so the good ones still take effect.
    std::string problems;
    auto note = [&problems](const std::string& p) { problems += (problems.empty() ? "" : ", ") + p; };
    // The id and name may be absent; when present they are only compared, never copied into the
    // record.
    if (auto it = j.find("id"); it != j.end() && (!it->is_number_integer() || it->get<long long>() != d.id))
        note("id does not match the name");
    if (auto it = j.find("name"); it != j.end() && (!it->is_string() || it->get<std::string>() != d.name))
        note("name does not match the file");
    if (!ReadFloat(j, "colliderSize", d.colliderSize)) note("colliderSize");
    if (!ReadFloat(j, "colliderOffset", d.colliderOffset)) note("colliderOffset");
    if (auto it = j.find("isFlippable"); it != j.end() && it->is_boolean())
        d.isFlippable = it->get<bool>();
    else
        note("isFlippable");
    auto color = j.find("piecesColor");
    bool colorOk = color != j.end() && color->is_array() && color->size() == 4;
    if (colorOk) {
        // Read into a temporary first, so one bad component leaves the whole default colour in
        // place instead of a mix.
        float v[4];
        for (size_t i = 0; i < 4 && colorOk; ++i) {
            colorOk = (*color)[i].is_number();
            if (colorOk) v[i] = (*color)[i].get<float>();
        }
        if (colorOk) d.piecesColor = {v[0], v[1], v[2], v[3]};
    }
    if (!colorOk) note("piecesColor");
    return problems;
}

}  // namespace

IngredientData* IngredientDataAssets::Get(const std::string& resourcePath) {
    Store& s = TheStore();
    if (auto it = s.byPath.find(resourcePath); it != s.byPath.end()) return it->second;

    std::string name = resourcePath;
    const std::string folder = RESOURCE_FOLDER;
    if (name.rfind(folder, 0) == 0) name = name.substr(folder.size());

    auto record = std::make_unique<IngredientData>();
    record->name = name;
    record->id = IdByRule(name);
    // A name that cannot be a file name cannot have a content file.
    const bool plainName = !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
    // Through the content's resources; a name they refuse keeps its plain path (and is read as
    // before, or reported as a bad name).
    const std::filesystem::path file =
        Resources::PathOf(folder + name).value_or(Paths::Content("ingredients") / (name + ".json"));
    const std::string problems = plainName ? Fill(*record, file) : std::string("bad name");
    if (!problems.empty())
        Log::Warning("Ingredient data " + resourcePath + " (" + file.string() + "): " + problems +
                     "; using defaults");

    IngredientData* p = record.get();
    s.records.push_back(std::move(record));
    s.byPath.emplace(resourcePath, p);
    return p;
}

// Clears only the index. The next Get builds a new record, and holders of the old one no longer
// share its lock state.
void IngredientDataAssets::ForgetAll() { TheStore().byPath.clear(); }

}  // namespace sc
