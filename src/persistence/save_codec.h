#pragma once
// The stored shape of every save file: how each record becomes an object graph and how a
// decoded graph is checked member by member before it becomes a record again. Anything that
// is not exactly the shape written here is refused.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "persistence/account_data_to_save.h"
#include "persistence/global_settings_to_save.h"
#include "persistence/nrbf/nrbf.h"
#include "persistence/achievement_data.h"
#include "persistence/quest_meta_data.h"

namespace sc {

using IntSet = std::set<std::int32_t>;
using AchievementDictionary = std::map<std::int32_t, AchievementData>;

// The library name the game's own records carry.
extern const char* const GAME_LIBRARY;

template <class T>
struct SaveCodec;

#define SC_DECLARE_SAVE_CODEC(T)                                                          \
    template <>                                                                           \
    struct SaveCodec<T> {                                                                 \
        static nrbf::ObjectPtr Encode(const T& data);                                     \
        /* why (optional) receives what did not match */                                  \
        static std::optional<T> Decode(const nrbf::Document& doc, std::string* why = nullptr); \
    }

SC_DECLARE_SAVE_CODEC(AccountDataToSave);
SC_DECLARE_SAVE_CODEC(QuestMetaData);
SC_DECLARE_SAVE_CODEC(GlobalSettingsToSave);
SC_DECLARE_SAVE_CODEC(IntSet);
SC_DECLARE_SAVE_CODEC(AchievementDictionary);

#undef SC_DECLARE_SAVE_CODEC

}  // namespace sc
