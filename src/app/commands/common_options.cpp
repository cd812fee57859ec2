/*
 * Carries out the options that commands share, and guards the data folder against a second run.
 * ApplyCommonOptions has to come before LockDataFolder, because the lock is taken on whatever
 * folder Paths::DataDir() names at that moment.
 */
#include "app/commands/common_options.h"

#include <iostream>

#include "app/bootstrap/game_bootstrap.h"
#include "localization/localization_manager.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/files/file_service.h"

namespace sc {

namespace {
// A language by its id (0-11) or its file name ("japanese").
int ParseLanguage(const std::string& text) {
    const auto& languages = LocalizationManager::DefaultLanguageDatas();
    // A number outside the list, such as "12" with twelve languages, is not refused here; it falls
    // through to the file names and ends in the error that lists them.
    if (auto id = ParseInt(text); id && *id >= 0 && *id < static_cast<long long>(languages.size()))
        return static_cast<int>(*id);
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].fileName == text) return static_cast<int>(i);
    std::string names;
    for (const auto& l : languages) names += (names.empty() ? "" : ", ") + l.fileName;
    throw ArgsError("unknown language '" + text + "' (an id from 0 to " +
                    std::to_string(languages.size() - 1) + ", or one of " + names + ")");
}
}  // namespace

void ApplyCommonOptions(const Args& args) {
    if (auto lang = args.Get("lang")) SetLanguageOverride(ParseLanguage(*lang));
    if (auto dir = args.Get("data-dir")) {
        if (dir->empty()) throw ArgsError("option --data-dir needs a folder");
        Paths::SetDataDirOverride(*dir);
    }
    // Tested first so that a run without --seed leaves Random unseeded by this function, instead
    // of seeding it with the default 0.
    if (args.Get("seed")) {
        long long seed = args.GetInt("seed", 0, 0, 9223372036854775807LL);
        Random::Seed(static_cast<std::uint64_t>(seed));
    }
}

bool LockDataFolder(const std::string& command) {
    // Static, so the lock lives until the process ends; once it is held, later calls return true
    // without taking it again.
    static FileService::FolderLock lock;
    if (lock.IsHeld()) return true;
    std::string error;
    switch (lock.Take(Paths::DataDir(), error)) {
        case FileService::FolderLock::Outcome::Taken:
            return true;
        case FileService::FolderLock::Outcome::InUse:
            std::cerr << "stackchef " << command << ": " << error << std::endl;
            return false;
        case FileService::FolderLock::Outcome::Unavailable:
            Log::Warning("Data folder not locked: " + error);
            return true;
    }
    return true;
}

}  // namespace sc
