// The developer console: the game's managers started as at start-up, driven one command per line
// from standard input, every answer one JSON object on one line.
#include <cstdint>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/bootstrap/game_bootstrap.h"
#include "app/commands/args.h"
#include "app/commands/commands.h"
#include "app/commands/common_options.h"
#include "localization/localization_manager.h"
#include "persistence/accessibility_settings.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "persistence/save_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/wall_clock.h"
#include "progression/account.h"
#include "progression/additional_quest_data.h"
#include "progression/location_progression.h"
#include "progression/outfit_store.h"
#include "progression/quest_manager.h"
#include "screens/dev_panel/dev_panel.h"
#include "session/game_settings.h"
#include "session/result_data.h"
#include "session/reward_data.h"

namespace sc {
namespace {

using json = nlohmann::ordered_json;

// Thrown when a command is refused. RunConsoleLine catches it as a std::exception and prints its
// text as the "error" answer, so a refusal ends that command but not the console's loop.
struct ConsoleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An empty result from ParseInt turns into a ConsoleError here, so callers use the number without
// a check. `what` serves only to name the value in the message.
long long Int(const std::string& text, const std::string& what) {
    auto v = ParseInt(text);
    if (!v) throw ConsoleError(what + " takes a whole number, not '" + text + "'");
    return *v;
}

// A whole number within [low, high], so that no value the game keeps in 32 bits can wrap.
int Bounded(const std::string& text, const std::string& what, long long low, long long high) {
    const long long v = Int(text, what);
    if (v < low || v > high)
        throw ConsoleError(what + " must be from " + std::to_string(low) + " to " + std::to_string(high));
    // The cast loses nothing as long as the caller's limits fit an int themselves, as LIMIT and
    // -LIMIT do. The range test has to run on the 64-bit value first: 3000000000 is refused, not
    // turned into a negative number.
    return static_cast<int>(v);
}

// Less than half of the 32-bit maximum of 2147483647, so a value up to LIMIT fits an int and so
// does the sum of two such values, though not of three.
constexpr long long LIMIT = 1000000000;

double Real(const std::string& text, const std::string& what) {
    auto v = ParseReal(text);
    if (!v) throw ConsoleError(what + " takes a number, not '" + text + "'");
    return *v;
}

// The spellings are matched exactly, so "ON" or "yes" is an error and is not quietly read as off.
bool OnOff(const std::string& text) {
    if (text == "on" || text == "true" || text == "1") return true;
    if (text == "off" || text == "false" || text == "0") return false;
    throw ConsoleError("expected on or off, not '" + text + "'");
}

// Splits at the first '=', so "a=b=c" gives the name "a" and the value "b=c", and "a=" gives an
// empty value. A repeated name keeps its last value. The map sorts by name, so callers that walk
// it apply the values in that order and not as typed. `from` skips the words before the fields;
// past the end it yields an empty map.
std::map<std::string, std::string> KeyValues(const std::vector<std::string>& words, size_t from) {
    std::map<std::string, std::string> kv;
    for (size_t i = from; i < words.size(); ++i) {
        auto eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0) throw ConsoleError("expected NAME=VALUE, not '" + words[i] + "'");
        kv[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return kv;
}

Account& Acc() { return TheAccount(); }

json AccountJson() {
    Account& a = Acc();
    json j;
    j["coins"] = a.SoftCurrency();
    j["gems"] = a.HardCurrency();
    j["comboPoints"] = a.ComboPoints();
    j["locationId"] = a.LocationId();
    j["levels"] = a.LevelsArray();
    j["experiencePoints"] = a.ExperiencePointsArray();
    j["dayNumbers"] = a.DayNumbersArray();
    j["globalLevel"] = a.GlobalLevel();
    j["globalExperiencePoints"] = a.GlobalExperiencePoints();
    j["featureSchemeIndex"] = a.FeatureSchemeIndex;
    j["sessionsWithoutBonusLevel"] = a.SessionsWithoutBonusLevel;
    j["bonusLevelIndex"] = a.BonusLevelIndex;
    j["lastUnlockedIngredient"] = a.LastUnlockedIngredient;
    j["levelProgress"] = a.LevelProgress();
    j["globalLevelProgress"] = a.GlobalLevelProgress();
    j["isBossFightAvailable"] = a.IsBossFightAvailable();
    return j;
}

json QuestsJson() {
    auto& set = DataManager::Instance()->GetQuestMetaData();
    json j;
    j["isRewardClaimed"] = set.isRewardClaimed;
    j["questsCreationTime"] = set.questsCreationTime;
    j["timeLeft"] = set.GetFormattedTimeLeft();
    j["isRewardReady"] = QuestManager::IsRewardReady();
    // Creates the key even when there are no quests, so the answer then holds an empty list
    // instead of lacking "tasks".
    j["tasks"] = json::array();
    for (const auto& q : set.questDataList)
        j["tasks"].push_back({{"id", q.id},
                              {"progress", q.progress},
                              {"goal", q.goal},
                              {"locationId", q.locationId},
                              {"ingredientId", q.ingredientId},
                              {"text", QuestManager::GetTaskText(q)}});
    return j;
}

json AchievementsJson() {
    // Starts as an array so that an empty dictionary prints as [] and not as null.
    json j = json::array();
    for (const auto& [id, a] : DataManager::Instance()->GetAchievementDictionary())
        j.push_back({{"id", a.id}, {"progress", a.progress}, {"goal", a.goal}});
    return j;
}

json PacksJson() {
    json j = json::array();
    for (const auto& p : DataManager::Instance()->GetOutfitPackDataList()) {
        json outfits = json::array();
        // The JSON library makes an object of a braced list whose elements are all pairs led by a
        // string, so each outfit becomes an object with two keys, not a nested array. The other
        // braced answers in the console rely on the same rule.
        for (const auto* o : p.outfits) outfits.push_back({{"id", o->id}, {"isLocked", o->isLocked}});
        j.push_back({{"id", p.id},
                     {"title", p.title},
                     {"rarity", p.rarity},
                     {"price", {{"value", p.price.Value}, {"currency", p.price.Id}}},
                     {"unlockedCount", p.unlockedCount},
                     {"isBeingUsed", p.isBeingUsed},
                     {"outfits", outfits}});
    }
    return j;
}

// Which plates the rabbits may carry: the global check box over all packs and the plate ids.
json PacksInUseJson() {
    const auto& packs = DataManager::Instance()->GetOutfitPackDataList();
    // The check box state is an enum and goes out as its number.
    return {{"globalCheckBox", static_cast<int>(OutfitStore::GetGlobalCheckBoxState(packs))},
            {"carriedPlates", OutfitStore::GetCarriedPlateIds(packs)}};
}

json LocationsJson() {
    auto& list = DataManager::Instance()->GetLocationDataList();
    // Refresh runs on DataManager's own list, not on a copy, and before the loop, so the answer
    // shows the locations as Refresh leaves them.
    LocationProgression::Refresh(list);
    json j = json::array();
    for (const auto& l : list)
        j.push_back({{"id", l.id},
                     {"isPurchased", l.isPurchased},
                     {"isLockedForPurchase", l.isLockedForPurchase},
                     {"progress", l.progress},
                     {"price", {{"value", l.price.Value}, {"currency", l.price.Id}}}});
    return j;
}

// The settings the player can change, by the names of the settings file.
struct SettingRef {
    const char* name;
    // Exactly one of the two pointers is set in each row. SettingsJson and ApplySettings test
    // intValue and otherwise follow boolValue without a check, so a new row must keep to this.
    int* intValue;
    bool* boolValue;
};
// One table serves both reading and writing: a row added here is printed by SettingsJson and
// accepted by ApplySettings. It holds addresses of the GlobalSettings members, so it is built once
// and still shows their current values. Graphics quality is an enum and fits neither pointer type,
// so both functions treat it apart.
const std::vector<SettingRef>& Settings() {
    using G = GlobalSettings;
    static const std::vector<SettingRef> s{
        {"languageId", &G::LANGUAGE_ID, nullptr},
        {"musicVolume", &G::MUSIC_VOLUME, nullptr},
        {"soundsVolume", &G::SOUNDS_VOLUME, nullptr},
        {"rateShownCounter", &G::RATE_SHOWN_COUNTER, nullptr},
        {"isRated", nullptr, &G::IS_RATED},
        {"isHapticsEnabled", nullptr, &G::IS_HAPTICS_ENABLED},
        {"isMapButtonUpdateDotEnabled", nullptr, &G::IS_MAP_BUTTON_UPDATE_DOT_ENABLED},
        {"isOutfitButtonUpdateDotEnabled", nullptr, &G::IS_OUTFIT_BUTTON_UPDATE_DOT_ENABLED},
        {"isQuestButtonUpdateDotEnabled", nullptr, &G::IS_QUEST_BUTTON_UPDATE_DOT_ENABLED},
    };
    return s;
}

json SettingsJson() {
    json j;
    for (const auto& s : Settings()) {
        if (s.intValue) j[s.name] = *s.intValue;
        else j[s.name] = *s.boolValue;
    }
    using G = GlobalSettings;
    // Every global member by its own name, for a full picture of the run.
    j["globals"] = {
        {"MAX_RECIPE_SIZE", G::MAX_RECIPE_SIZE},
        {"QUEST_TIME_LIMIT", G::QUEST_TIME_LIMIT},
        {"GRAPHICS_QUALITY", static_cast<int>(G::GRAPHICS_QUALITY)},
        {"LOCATION_PROGRESS_TO_UNLOCK_NEXT_LOCATION", G::LOCATION_PROGRESS_TO_UNLOCK_NEXT_LOCATION},
        {"LANGUAGE_ID", G::LANGUAGE_ID},
        {"MUSIC_VOLUME", G::MUSIC_VOLUME},
        {"SOUNDS_VOLUME", G::SOUNDS_VOLUME},
        {"IS_MUSIC_ENABLED", G::IS_MUSIC_ENABLED()},
        {"IS_SOUNDS_ENABLED", G::IS_SOUNDS_ENABLED()},
        {"IS_HAPTICS_ENABLED", G::IS_HAPTICS_ENABLED},
        {"IS_TUTORIAL_SHOWN", G::IS_TUTORIAL_SHOWN},
        {"RATE_SHOWN_COUNTER", G::RATE_SHOWN_COUNTER},
        {"IS_RATED", G::IS_RATED},
        {"IS_MAP_BUTTON_UPDATE_DOT_ENABLED", G::IS_MAP_BUTTON_UPDATE_DOT_ENABLED},
        {"IS_OUTFIT_BUTTON_UPDATE_DOT_ENABLED", G::IS_OUTFIT_BUTTON_UPDATE_DOT_ENABLED},
        {"IS_QUEST_BUTTON_UPDATE_DOT_ENABLED", G::IS_QUEST_BUTTON_UPDATE_DOT_ENABLED},
        {"IS_DEBUG_LOGGING_ENABLED", G::IS_DEBUG_LOGGING_ENABLED},
        {"DEBUG_LOGGING_PREFIX", G::DEBUG_LOGGING_PREFIX},
        {"IS_TUTORIAL_MODE_ON", G::IS_TUTORIAL_MODE_ON},
        {"BUILD_NUMBER", G::BUILD_NUMBER},
        {"IS_MOBILE_SCREEN_SIZE", G::IS_MOBILE_SCREEN_SIZE()},
        {"IS_LONG_SCREEN_SIZE", G::IS_LONG_SCREEN_SIZE()},
        {"TOP_PANEL_OFFSET_FOR_SCREEN", G::TOP_PANEL_OFFSET_FOR_SCREEN()},
    };
    // The same number that ApplySettings takes for "graphicsQuality", so an answer can be fed back
    // as a command.
    j["graphicsQuality"] = static_cast<int>(GlobalSettings::GRAPHICS_QUALITY);
    j["isTutorialShown"] = GlobalSettings::IS_TUTORIAL_SHOWN;
    json effects;
    // Each switch carries its member name and a pointer to the live value, so effects added to
    // DevPanel's list show up here without a change.
    for (const auto& e : DevPanel::EffectSwitches()) effects[e.member] = *e.value;
    j["effects"] = effects;
    j["timeScale"] = Time::timeScale();
    return j;
}

json IngredientsJson() {
    json j = json::array();
    for (const auto* i : DataManager::Instance()->GetIngredientDataList())
        j.push_back({{"id", i->id}, {"name", i->name}, {"isLocked", i->isLocked}});
    return j;
}

// The parts are gathered in the order printed. LocationsJson calls LocationProgression::Refresh,
// and by then the account, quest and pack parts have already been copied into the answer.
json StateJson() {
    json j;
    j["account"] = AccountJson();
    j["quests"] = QuestsJson();
    j["achievements"] = AchievementsJson();
    j["packs"] = PacksJson();
    j["packsInUse"] = PacksInUseJson();
    j["locations"] = LocationsJson();
    j["settings"] = SettingsJson();
    j["accessibility"] = AccessibilitySettings::ToJson();
    j["ingredients"] = IngredientsJson();
    return j;
}

json RewardJson(const RewardData& r) {
    return {{"softCurrency", r.softCurrency},
            {"hardCurrency", r.hardCurrency},
            {"experience", r.experience},
            {"comboPoints", r.comboPoints}};
}

GameSettings::Type ParseType(const std::string& s) {
    if (s == "Usual") return GameSettings::Type::Usual;
    if (s == "Bonus") return GameSettings::Type::Bonus;
    if (s == "Boss") return GameSettings::Type::Boss;
    throw ConsoleError("session type is Usual, Bonus or Boss, not '" + s + "'");
}

GameSettings::BonusType ParseBonus(const std::string& s) {
    // Names are compared exactly, case included. A bonus type missing from this table cannot be
    // asked for by the session command.
    static const std::vector<std::pair<const char*, GameSettings::BonusType>> names{
        {"None", GameSettings::BonusType::None},
        {"HugeBurger", GameSettings::BonusType::HugeBurger},
        {"IngredientDay", GameSettings::BonusType::IngredientDay},
        {"ShuffledButtons", GameSettings::BonusType::ShuffledButtons},
        {"TwoButtons", GameSettings::BonusType::TwoButtons},
        {"OneButton", GameSettings::BonusType::OneButton},
        {"MovingButtons", GameSettings::BonusType::MovingButtons},
    };
    for (const auto& [n, t] : names)
        if (s == n) return t;
    throw ConsoleError("unknown bonus type '" + s + "'");
}

// Turns one line into a played session. For example, "session Usual right=10 happy=4 sad=1
// ing=3:5,7:2" gives 10 successes, a longest happy run of 4, isBossDefeated false, and ingredients
// 3 and 7 counted 5 and 2 times; fields not named are 0. The whole line is checked before the
// account is touched.
json Session(const std::vector<std::string>& w) {
    if (w.size() < 2) throw ConsoleError("usage: session <Usual|Bonus|Boss> [<BonusType>] right=N ...");
    const auto type = ParseType(w[1]);
    size_t next = 2;
    // The default when no bonus type is named: MovingButtons for a boss, None otherwise. A type
    // named in the third word replaces it, for a boss as well.
    auto bonus = type == GameSettings::Type::Boss ? GameSettings::BonusType::MovingButtons
                                                  : GameSettings::BonusType::None;
    // A third word without '=' can only be a bonus type; with '=' it is already the first field.
    // `next` tells KeyValues where the fields begin, so "session Bonus right=3" names no type and
    // ends in the error below.
    if (w.size() > 2 && w[2].find('=') == std::string::npos) {
        bonus = ParseBonus(w[2]);
        next = 3;
    } else if (type == GameSettings::Type::Bonus) {
        throw ConsoleError("a Bonus session names its bonus type");
    }
    auto kv = KeyValues(w, next);
    // Takes a field out of kv as it reads it, and gives 0 for one that was not typed. Whatever is
    // left once all known names are taken must be unknown, which is how "rigth=5" gets reported
    // instead of ignored.
    auto get = [&](const char* k) -> int {
        auto it = kv.find(k);
        if (it == kv.end()) return 0;
        const int v = Bounded(it->second, k, 0, LIMIT);
        kv.erase(it);
        return v;
    };
    ResultData result;
    result.successfulCount = get("right");
    result.failedCount = get("wrong");
    result.comboPoints = get("combo");
    result.softCurrency = get("soft");
    result.hardCurrency = get("hard");
    result.happyCount = get("happy");
    result.normalCount = get("normal");
    result.sadCount = get("sad");
    // Worked out for every session type, not only for Boss: no sad clients counts as defeated,
    // which is also the outcome when "sad" is left out.
    result.isBossDefeated = result.sadCount == 0;
    result.sessionType = type;
    result.bonusType = bonus;
    AdditionalQuestData extra;
    // Unless told otherwise, the happy clients came in one run.
    extra.maxHappyClientInARow = kv.count("inarow") ? get("inarow") : result.happyCount;
    if (auto it = kv.find("ing"); it != kv.end()) {
        // Splits at commas, then each item at its first colon: "3:5,7:2" adds 5 of id 3 and 2 of
        // id 7. An empty item in the middle, as in "3:5,,7:2", has no colon and is refused, while
        // an empty value adds no ingredients.
        std::stringstream ss(it->second);
        std::string item;
        while (std::getline(ss, item, ',')) {
            auto colon = item.find(':');
            if (colon == std::string::npos) throw ConsoleError("ing takes ID:COUNT,..., not '" + item + "'");
            const int id = Bounded(item.substr(0, colon), "ing id", -LIMIT, LIMIT);
            const int count = Bounded(item.substr(colon + 1), "ing count", 0, LIMIT);
            result.successfulIngredients.Add(id, count);
        }
        kv.erase(it);
    }
    // Must come after the last known field is taken and before NewSessionPlayed, so that a line
    // with an unknown name leaves the account as it was.
    if (!kv.empty()) throw ConsoleError("unknown session field '" + kv.begin()->first + "'");
    // Built from the level the account has before the session is applied; swapping this with the
    // next line could reward the session at a level it only just reached.
    RewardData reward(result, Acc().Level());
    Acc().NewSessionPlayed(type, bonus, result, reward, extra);
    return {{"reward", RewardJson(reward)}, {"state", StateJson()}};
}

// Returns a reference into DataManager's list, so what the callers buy or switch is the stored
// pack itself. An unknown id throws, so there is no null case to handle.
OutfitPackData& FindPack(const std::string& text) {
    const int id = Bounded(text, "pack id", -LIMIT, LIMIT);
    for (auto& p : DataManager::Instance()->GetOutfitPackDataList())
        if (p.id == id) return p;
    throw ConsoleError("no pack " + text);
}

// All or nothing, then written at once: `shot` and `sim` read the file, not this process.
void ApplyAccessibility(const std::vector<std::string>& w) {
    auto kv = KeyValues(w, 1);
    if (kv.empty()) throw ConsoleError("usage: access NAME=VALUE ...");
    const auto keysBefore = AccessibilitySettings::keys;
    const float speed = AccessibilitySettings::gameSpeed, scale = AccessibilitySettings::textScale;
    // The order here is the one restore() reads back by index. A new accessibility setting has to
    // join both this snapshot and restore(), or a refused line would leave it changed.
    const bool switches[] = {AccessibilitySettings::colourMarks, AccessibilitySettings::noFlashes,
                             AccessibilitySettings::reducedMotion, AccessibilitySettings::captions,
                             AccessibilitySettings::holdFree};
    auto restore = [&] {
        AccessibilitySettings::keys = keysBefore;
        AccessibilitySettings::gameSpeed = speed;
        AccessibilitySettings::textScale = scale;
        AccessibilitySettings::colourMarks = switches[0];
        AccessibilitySettings::noFlashes = switches[1];
        AccessibilitySettings::reducedMotion = switches[2];
        AccessibilitySettings::captions = switches[3];
        AccessibilitySettings::holdFree = switches[4];
        // Told once, after every field is back, because the lines above write the members directly
        // and not through SetByName.
        AccessibilitySettings::NotifyChanged();
    };
    for (const auto& [name, value] : kv) {
        std::string why;
        // Names arrive sorted, so some may already be set when a later one is refused; restore()
        // undoes those before the error leaves with the reason that SetByName put in `why`.
        if (!AccessibilitySettings::SetByName(name, value, &why)) {
            restore();
            throw ConsoleError(why);
        }
    }
    std::string error;
    if (!AccessibilitySettings::Save(&error)) throw ConsoleError(error);
}

// Writes each value straight into GlobalSettings as its name is reached. It makes no call to Save
// itself; the settings-save command does that.
void ApplySettings(const std::vector<std::string>& w) {
    auto kv = KeyValues(w, 1);
    if (kv.empty()) throw ConsoleError("usage: settings NAME=VALUE ...");
    for (const auto& [name, value] : kv) {
        bool done = false;
        for (const auto& s : Settings()) {
            if (name != s.name) continue;
            if (s.intValue) {
                long long v = Int(value, name);
                if (name == "languageId" && (v < -1 || v > 11)) throw ConsoleError("languageId is -1 to 11");
                if ((name == "musicVolume" || name == "soundsVolume") && (v < 0 || v > 100))
                    throw ConsoleError(name + " is 0 to 100");
                *s.intValue = static_cast<int>(v);
                // Follows the assignment so that the texts in memory change together with the
                // language number, as the reload command also does.
                if (name == "languageId") LocalizationManager::Instance()->LoadLocalizedText(static_cast<int>(v));
            } else {
                *s.boolValue = OnOff(value);
            }
            done = true;
        }
        // Not in the Settings() table, so the loop above never finds it. The range check comes
        // before the cast because a cast alone would let any number into the enum.
        if (name == "graphicsQuality") {
            long long v = Int(value, name);
            if (v < 0 || v > 2) throw ConsoleError("graphicsQuality is 0 (Low), 1 (Medium) or 2 (High)");
            GlobalSettings::SetGraphicsQuality(static_cast<GlobalSettings::GraphicsQuality>(v));
            done = true;
        }
        // `done` stays false only if neither the table nor the graphics branch knew the name.
        if (!done) throw ConsoleError("unknown setting '" + name + "'");
    }
}

// Picks the command by its exact first word and returns its answer; every refusal leaves by an
// exception. `w` must hold at least one word, which RunConsoleLine ensures by dropping blank lines
// before the call.
json Run(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    // Guards access to the words: "coins" alone answers "coins needs more words". Once arg(1) has
    // succeeded in a branch, w[1] can be used directly, as the error messages below do.
    auto arg = [&](size_t i) -> const std::string& {
        if (w.size() <= i) throw ConsoleError(c + " needs more words");
        return w[i];
    };
    if (c == "state") return StateJson();
    if (c == "session") return Session(w);
    if (c == "reward") {
        auto kv = KeyValues(w, 1);
        auto get = [&](const char* k) {
            auto it = kv.find(k);
            int v = it == kv.end() ? 0 : Bounded(it->second, k, 0, LIMIT);
            if (it != kv.end()) kv.erase(it);
            return v;
        };
        // C++ does not fix the order in which these four arguments are evaluated. That does no
        // harm, since each call reads and erases only its own key; with two bad values, either one
        // may be the one reported.
        RewardData r(get("soft"), get("hard"), get("exp"), get("combo"));
        if (!kv.empty()) throw ConsoleError("unknown reward field '" + kv.begin()->first + "'");
        Acc().NewRewardGained(r);
        return {{"reward", RewardJson(r)}, {"account", AccountJson()}};
    }
    // The panel's changes move a value by a delta; a delta beyond a billion is refused.
    auto delta = [&](size_t i) {
        const double d = Real(arg(i), c);
        // Written as "not within" instead of "below or above" because a NaN fails both comparisons
        // and is therefore refused too.
        if (!(d >= -LIMIT && d <= LIMIT))
            throw ConsoleError(c + " must be from " + std::to_string(-LIMIT) + " to " + std::to_string(LIMIT));
        return d;
    };
    // The two level commands take whole numbers through Bounded, while coins, gems and exp go
    // through delta and are handed on as a double.
    if (c == "level") { DevPanel::ChangeLevel(Bounded(arg(1), c, -LIMIT, LIMIT)); return AccountJson(); }
    if (c == "global-level") { DevPanel::ChangeGlobalLevel(Bounded(arg(1), c, -LIMIT, LIMIT)); return AccountJson(); }
    if (c == "coins") { DevPanel::ChangeCoins(delta(1)); return AccountJson(); }
    if (c == "gems") { DevPanel::ChangeGems(delta(1)); return AccountJson(); }
    if (c == "exp") { DevPanel::ChangeExperience(delta(1)); return AccountJson(); }
    if (c == "time-scale") {
        double s = Real(arg(1), c);
        if (s < 0 || s > 100) throw ConsoleError("time-scale is 0 to 100");
        DevPanel::ChangeTimeScale(static_cast<float>(s));
        // Read back from Time instead of echoing the typed number, so the answer shows the scale
        // in force.
        return {{"timeScale", Time::timeScale()}};
    }
    if (c == "effect") {
        const auto* e = DevPanel::FindEffect(arg(1));
        if (!e) throw ConsoleError("unknown effect '" + w[1] + "'");
        DevPanel::SetEffect(*e, OnOff(arg(2)));
        return {{e->member, *e->value}};
    }
    if (c == "buy-pack") {
        auto& pack = FindPack(arg(1));
        // Tested before the money, so a complete pack gets its own message even when the account
        // could not pay. Both tests stand ahead of Purchase, so a refused purchase never reaches
        // it.
        if (OutfitStore::IsComplete(pack)) throw ConsoleError("pack " + w[1] + " is complete");
        if (!OutfitStore::CanPurchase(pack)) throw ConsoleError("not enough money for pack " + w[1]);
        const int plate = OutfitStore::Purchase(pack);
        return {{"unlockedPlate", plate}, {"account", AccountJson()}, {"packs", PacksJson()}};
    }
    if (c == "use-pack") {
        // Both arguments are worked out before the call, so an unknown pack or a bad on/off word
        // throws with nothing switched.
        OutfitStore::SetPackInUse(FindPack(arg(1)), OnOff(arg(2)));
        return {{"packsInUse", PacksInUseJson()}, {"packs", PacksJson()}};
    }
    if (c == "use-all") {
        OutfitStore::SetAllPacksInUse(DataManager::Instance()->GetOutfitPackDataList(), OnOff(arg(1)));
        return {{"packsInUse", PacksInUseJson()}, {"packs", PacksJson()}};
    }
    if (c == "buy-location") {
        const auto r = LocationProgression::Buy(Bounded(arg(1), c, -LIMIT, LIMIT));
        // Any result but Bought becomes an error that carries its text, so an answer with an
        // account in it means the purchase went through.
        if (r != LocationProgression::BuyResult::Bought)
            throw ConsoleError(std::string("cannot buy location ") + w[1] + ": " + LocationProgression::BuyResultText(r));
        return {{"account", AccountJson()}, {"locations", LocationsJson()}};
    }
    if (c == "choose-location") {
        const int id = Bounded(arg(1), c, -LIMIT, LIMIT);
        // Choose reports only success or failure, so the list is searched first to tell an id that
        // does not exist from a location not yet bought.
        bool known = false;
        for (const auto& l : DataManager::Instance()->GetLocationDataList()) known = known || l.id == id;
        if (!known) throw ConsoleError("no location " + w[1]);
        if (!LocationProgression::Choose(id)) throw ConsoleError("location " + w[1] + " is not bought");
        return {{"account", AccountJson()}, {"ingredients", IngredientsJson()}};
    }
    if (c == "quest-complete") { DevPanel::CompleteQuest(); return QuestsJson(); }
    if (c == "quests-reset") { DevPanel::ResetQuests(); return QuestsJson(); }
    if (c == "quest-claim") {
        // Comes before the claim so that ClaimReward judges the quests as the expiry rule leaves
        // them.
        QuestManager::ApplyExpiryRule();
        auto& set = DataManager::Instance()->GetQuestMetaData();
        // ClaimReward gives no reason of its own; the claimed flag, read after it fails, decides
        // between the two messages.
        if (!QuestManager::ClaimReward())
            throw ConsoleError(set.isRewardClaimed ? "the chest was opened already" : "the quests are not complete");
        return {{"reward", RewardJson(QuestManager::Reward(set))},
                {"account", AccountJson()},
                {"quests", QuestsJson()}};
    }
    if (c == "clock") {
        const std::string& a = arg(1);
        // The plus sign is optional: "clock +3600" and "clock 3600" both move the time on by an
        // hour. Words come from whitespace splitting and are never empty, so a[0] is a real
        // character.
        double s = Real(a[0] == '+' ? a.substr(1) : a, c);
        if (s < 0) throw ConsoleError("the clock only moves forward");
        // Like every other number here; a step beyond it would wrap the clock's ticks.
        if (s > LIMIT) throw ConsoleError("clock must be from 0 to " + std::to_string(LIMIT));
        // The step is subtracted from the maximum and not added to the current time, so the test
        // cannot overflow. It relies on the LIMIT check above, as converting a double too large
        // for 64 bits is undefined in C++.
        if (WallClock::UtcNowTicks() > WallClock::MAX_TICKS - static_cast<std::int64_t>(s * WallClock::TICKS_PER_SECOND))
            throw ConsoleError("the clock cannot pass the end of the year 9999");
        WallClock::Advance(s);
        return {{"utcTicks", WallClock::UtcNowTicks()}, {"quests", QuestsJson()}};
    }
    if (c == "settings") { ApplySettings(w); return SettingsJson(); }
    if (c == "access") { ApplyAccessibility(w); return {{"accessibility", AccessibilitySettings::ToJson()}}; }
    // A save that failed answers its reason (the log is quiet here).
    if (c == "settings-save") {
        if (!GlobalSettings::Save()) throw ConsoleError(SaveManager::LastError());
        return {{"saved", "settings"}};
    }
    if (c == "save") {
        if (!DataManager::Instance()->SaveData()) throw ConsoleError(SaveManager::LastError());
        return {{"saved", "data"}};
    }
    if (c == "reload") {
        // Settings come first because the next line loads the texts for the LANGUAGE_ID they
        // bring.
        GlobalSettings::Load();
        LocalizationManager::Instance()->LoadLocalizedText(GlobalSettings::LANGUAGE_ID);
        DataManager::Instance()->LoadData();
        return StateJson();
    }
    if (c == "clear") { DevPanel::ClearGameProgress(); return StateJson(); }
    throw ConsoleError("unknown command '" + c + "'");
}

}  // namespace

// The order of the steps matters: options and clock, then the lock on the data folder, then the
// managers, then the loop. A bad option or a failed lock thus ends the command before any manager
// starts. End of input returns 0 even if some commands answered with errors.
int RunConsoleCommand(const CommandArgs& argv) {
    try {
        Args args(argv, {"now"}, {});
        if (!args.Positional().empty()) return UsageError("console", "unexpected '" + args.Positional()[0] + "'");
        ApplyCommonOptions(args);
        // Holds the current time unless --now is given, in which case ParseUtc puts the parsed
        // time in its place.
        std::int64_t ticks = WallClock::UtcNowTicks();
        if (auto now = args.Get("now"); now && !WallClock::ParseUtc(now->c_str(), ticks))
            return UsageError("console", "--now takes a UTC time such as 2026-12-23T10:00:00Z, not '" + *now + "'");
        // Set before StartManagers so that whatever reads the clock during start-up already sees
        // the chosen time.
        WallClock::SetFixed(ticks);
    } catch (const ArgsError& e) {
        return UsageError("console", e.what());
    }
    if (!LockDataFolder("console")) return 1;
    // Ahead of StartManagers so that start-up is quiet as well.
    Log::SetQuiet(true);
    StartManagers();
    std::string line;
    while (std::getline(std::cin, line))
        if (std::string out = RunConsoleLine(line); !out.empty()) std::cout << out << std::endl;
    return 0;
}

namespace {
// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, at most U+10FFFF.
bool IsUtf8(const std::string& text) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests below.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned c = *p;
        int extra = 0;
        // The range allowed for the first continuation byte only; later ones always use 0x80 to
        // 0xBF. Four lead bytes narrow it: after E0 or F0 a lower byte would be an overlong form,
        // after ED a higher one would be a surrogate, and after F4 a higher one would pass
        // U+10FFFF.
        unsigned low = 0x80, high = 0xBF;
        if (c < 0x80) {
            ++p;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            // Reached by a continuation byte with no lead before it, by C0 and C1, which could
            // only start overlong forms, and by F5 to FF.
            return false;
        }
        // Catches a character cut short and keeps p[k] inside the text: for E2 82 at the end, 2
        // bytes remain and extra is 2, so it is refused.
        if (end - p <= extra) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned b = p[k];
            // For E2 82 AC both following bytes lie within 80 to BF and p moves on by 3. For ED A0
            // 80 the first one, A0, is above the narrowed limit of 9F, so the text is refused.
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return false;
        }
        p += extra + 1;
    }
    return true;
}
}  // namespace

// Gives one JSON line for a command and an empty string for a line that asks nothing. Words are
// split at whitespace with no quoting, so a value cannot contain a space.
std::string RunConsoleLine(const std::string& line) {
    if (!IsUtf8(line)) return json{{"error", "the line is not UTF-8"}}.dump();
    std::stringstream ss(line);
    std::vector<std::string> words;
    for (std::string w; ss >> w;) words.push_back(w);
    // The empty test must come first, since words[0] exists only when it fails. Lines starting
    // with '#' are skipped, so a script fed to the console can carry notes.
    if (words.empty() || words[0][0] == '#') return "";
    json out;
    try {
        out = Run(words);
    } catch (const std::exception& e) {
        // Takes any standard exception, not only ConsoleError, so an error thrown deeper in a
        // manager is also answered as JSON and the loop goes on.
        out = {{"error", e.what()}};
    }
    // Whatever an answer quotes, it is printed: a byte that is not UTF-8 becomes U+FFFD.
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace sc
