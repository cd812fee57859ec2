/*
 * Builds the JSON form of one day's result: enums go out by name, the two ingredient tallies as
 * nested objects, everything else as plain values. The ordered type keeps keys in the order they
 * are assigned, so moving a line here changes the output.
 */
#include "session/result_data_json.h"

#include <string>

namespace sc {

namespace {

nlohmann::ordered_json CounterToJson(const DictionaryCounter& counter) {
    // Starting from an object makes an empty counter print as {} and not null; an id of -7 becomes
    // the key "-7".
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [id, count] : counter) j[std::to_string(id)] = count;
    return j;
}

}  // namespace

nlohmann::ordered_json ResultDataToJson(const ResultData& r) {
    nlohmann::ordered_json j;
    j["sessionType"] = GameSettings::TypeName(r.sessionType);
    j["bonusType"] = GameSettings::BonusTypeName(r.bonusType);
    j["successfulCount"] = r.successfulCount;
    j["failedCount"] = r.failedCount;
    j["comboPoints"] = r.comboPoints;
    j["happyCount"] = r.happyCount;
    j["normalCount"] = r.normalCount;
    j["sadCount"] = r.sadCount;
    j["softCurrency"] = r.softCurrency;
    j["hardCurrency"] = r.hardCurrency;
    j["isBossDefeated"] = r.isBossDefeated;
    j["successfulIngredients"] = CounterToJson(r.successfulIngredients);
    j["failedIngredients"] = CounterToJson(r.failedIngredients);
    return j;
}

}  // namespace sc
