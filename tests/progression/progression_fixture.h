#pragma once
// A fresh player in a temporary data folder, with the managers started as the game starts them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/bootstrap/game_bootstrap.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "persistence/quest_meta_data.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/services/wall_clock.h"
#include "progression/account.h"

namespace sc {

class FreshPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() /
               ("stackchef-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                std::to_string(::getpid()));
        fs::remove_all(_dir);
        Paths::SetDataDirOverride(_dir);
        WallClock::SetFixed(QuestMetaData::TicksFromUnixSeconds(1'800'000'000.0));
        Random::Seed(1234);
        GlobalSettings::LANGUAGE_ID = 0;
        GlobalSettings::IS_MAP_BUTTON_UPDATE_DOT_ENABLED = false;
        GlobalSettings::IS_QUEST_BUTTON_UPDATE_DOT_ENABLED = false;
        Account::IS_BOSSFIGHT_WON_RIGHT_NOW = false;
        StartManagers();
    }
    void TearDown() override {
        // The managers go with the test, with any handler that captured the test's locals.
        StopManagers();
        std::filesystem::remove_all(_dir);
        WallClock::UseSystemClock();
    }

    Account& account() { return TheAccount(); }
    DataManager& data() { return *DataManager::Instance(); }
    const std::filesystem::path& dir() const { return _dir; }

private:
    std::filesystem::path _dir;
};

}  // namespace sc
