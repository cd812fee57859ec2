#include "localization/localization_manager.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <system_error>

#include "localization/localization_data.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/resources/resources.h"

namespace sc {
namespace fs = std::filesystem;

const std::vector<LanguageData>& LocalizationManager::DefaultLanguageDatas() {
    static const std::vector<LanguageData> languages{
        {"english", "latin"},      {"french", "latin"},     {"german", "latin"},      {"italian", "latin"},
        {"spanish", "latin"},      {"portuguese", "latin"}, {"polish", "latin"},      {"russian", "cyrillic"},
        {"ukrainian", "cyrillic"}, {"chinese", "chinese"},  {"japanese", "japanese"}, {"korean", "korean"},
    };
    return languages;
}

LocalizationManager::LocalizationManager() : languageDatas(DefaultLanguageDatas()) {
    if (!_instance) _instance = this;
}

LocalizationManager::~LocalizationManager() {
    // A duplicate that is destroyed must not unhook the manager in use.
    if (_instance == this) _instance = nullptr;
}

fs::path LocalizationManager::FileOf(const LanguageData& data) const {
    // The shipped files come through the content's resources; a folder of one's own (tests) as is.
    if (folder.empty())
        if (auto file = Resources::PathOf("Localization/" + data.fileName)) return *file;
    const fs::path dir = folder.empty() ? Paths::ContentDir() / "localization" : folder;
    return dir / (data.fileName + ".json");
}

void LocalizationManager::LoadLocalizedText(int languageId) {
    localizedText = {};
    isReady = true;  // whatever happens below, start-up must be able to go on

    if (languageDatas.empty()) {
        Log::Error("Cannot find localization file! No languages are set up");
        return;
    }
    if (languageId < 0 || languageId >= static_cast<int>(languageDatas.size())) {
        // A settings file from elsewhere may name a language we do not ship.
        Log::Warning("Unknown language id " + std::to_string(languageId) + ", using " +
                     languageDatas.front().fileName);
        languageId = 0;
    }

    const fs::path file = FileOf(languageDatas[static_cast<size_t>(languageId)]);
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        // The line stays exactly this text, so tools that watch the log find it; the path
        // follows on its own line.
        Log::Error("Cannot find localization file!");
        Log::Error(file.string());
        return;
    }
    std::ifstream in;
    if (fs::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    // A file far larger than any language needs is refused unread.
    const std::uintmax_t size = in ? fs::file_size(file, ec) : 0;
    if (in && !ec && size > LocalizationData::MAX_FILE_SIZE) {
        Log::Error("Broken localization file " + file.string() + ": larger than " +
                   std::to_string(LocalizationData::MAX_FILE_SIZE) + " bytes");
        return;
    }
    std::string text;
    if (in) {
        // At most one byte past the bound, so a file that grew since is refused by Parse too.
        text.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(
                        ec ? LocalizationData::MAX_FILE_SIZE : size, LocalizationData::MAX_FILE_SIZE)) +
                    1);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (in.bad())
            in.setstate(std::ios::failbit);
        else
            in.clear();
    }
    if (!in || in.bad()) {
        Log::Error("Cannot read localization file " + file.string());
        return;
    }

    std::vector<std::string> skipped;
    LocalizationData data;
    try {
        data = LocalizationData::Parse(text, &skipped);
    } catch (const LocalizationFileError& e) {
        Log::Error("Broken localization file " + file.string() + ": " + e.reason);
        return;
    }
    for (const auto& why : skipped) Log::Warning("Localization file " + file.string() + ": " + why);

    localizedText.reserve(data.items.size());
    for (auto& item : data.items) {
        // A repeated key keeps its first text, so a stray copy further down cannot replace it.
        if (!localizedText.emplace(item.key, std::move(item.value)).second)
            Log::Warning("Localization file " + file.string() + " repeats the key \"" + item.key + "\"");
    }
    Log::Info("Localization data loaded, dictionary contains: " + std::to_string(localizedText.size()) +
              " entries");
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) {
    static const std::string fallback = "Localized text not found";
    // Without a manager the fixed text is returned; with one, a missing key gives its configurable
    // missingTextString.
    if (!_instance) return fallback;
    auto it = _instance->localizedText.find(key);
    return it != _instance->localizedText.end() ? it->second : _instance->missingTextString;
}

LanguageData LocalizationManager::CurrentLanguageData() {
    // Works before any manager exists by using the built-in list. An id outside the list,
    // including -1 for no choice yet, gives the first entry, and an empty list gives empty names.
    const auto& list = _instance ? _instance->languageDatas : DefaultLanguageDatas();
    if (list.empty()) return {};
    const int id = GlobalSettings::LANGUAGE_ID;
    if (id < 0 || id >= static_cast<int>(list.size())) return list.front();
    return list[static_cast<size_t>(id)];
}

int LocalizationManager::LanguageCount() {
    return _instance ? static_cast<int>(_instance->languageDatas.size()) : 0;
}

bool LocalizationManager::GetIsReady() { return _instance && _instance->isReady; }

}  // namespace sc
