/*
 * Gives each test its own folder under /tmp and points the data path into it, so saves and loads
 * run on real files. The fault hook, the link refusal, the remembered unreadable files and the
 * settings are static and outlast a test, so they are put back around each one. The helpers reach
 * the files without SaveManager, which lets a test inspect or damage exact bytes.
 */
#pragma once
// A fresh data folder and start-value settings for every test that touches save files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "persistence/global_settings.h"
#include "persistence/save_manager.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/files/file_service.h"

namespace sc::testing {

class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X's in place; root is read from it only
        // afterwards.
        char pattern[] = "/tmp/stackchef-persist-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        // Only named here, not created, so a test starts with no data folder at all and the first
        // save has to make it.
        dataDir = root / "data";
        Paths::SetDataDirOverride(dataDir);
        SaveManager::ForgetUnreadable();
        GlobalSettings::ResetToStartValues();
        GlobalSettings::SetAndroidPlatformForTests(std::nullopt);
    }
    void TearDown() override {
        // Reset here as well as in the tests, since a failed ASSERT leaves a test early and a hook
        // may refer to that test's dead locals.
        SaveManager::SetFaultHook(nullptr);
        FileService::SetLinkRefusal(0);
        SaveManager::ForgetUnreadable();
        GlobalSettings::ResetToStartValues();
        GlobalSettings::SetAndroidPlatformForTests(std::nullopt);
        Paths::SetDataDirOverride({});
        // With an error code a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::filesystem::path FileOf(const std::string& name) const { return dataDir / name; }

    // The temporaries of a file left in the data folder (a save that died before its rename).
    std::vector<std::filesystem::path> TemporariesOf(const std::string& name) const {
        std::vector<std::filesystem::path> found;
        // With an error code a missing folder gives an empty list instead of an exception.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dataDir, ec)) {
            const std::string n = e.path().filename().string();
            // The previous generation's temporaries share the prefix: "account.qorel.prev." also
            // begins with "account.qorel.", hence the extra ".prev." test.
            if (n.rfind(name + ".", 0) == 0 && FileService::IsTemporaryName(n) &&
                n.find(".prev.") == std::string::npos)
                found.push_back(e.path());
        }
        return found;
    }

    // A file that cannot be opened gives an empty vector, just as an empty file does.
    std::vector<std::uint8_t> Bytes(const std::string& name) const {
        std::ifstream in(FileOf(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Writes straight over the file, with no temporary and no previous generation kept.
    void WriteRaw(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::filesystem::create_directories(dataDir);
        std::ofstream out(FileOf(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path root;
    std::filesystem::path dataDir;
};

}  // namespace sc::testing
