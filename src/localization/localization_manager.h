#pragma once
// The table of texts of the chosen language and its font. Every visible text is looked up here
// by key; the first manager created becomes Instance and the class-level calls act on it.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "localization/localizable_label.h"
#include "persistence/global_settings.h"

namespace sc {

class LocalizationManager {
public:
    struct LanguageData {
        std::string fileName;   // file name without ".json"
        std::string fontAsset;  // "latin", "cyrillic", "chinese", "japanese" or "korean"
    };

    // The twelve languages, indexed by language id: English, French, German, Italian, Spanish,
    // Portuguese, Polish, Russian, Ukrainian, Chinese, Japanese, Korean.
    static const std::vector<LanguageData>& DefaultLanguageDatas();

    LocalizationManager();
    ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    // The manager that owns the game's texts, or null before one exists.
    static LocalizationManager* Instance() { return _instance; }
    // False for a later duplicate, which the scene should destroy.
    bool IsInstance() const { return _instance == this; }

    // Replaces the table by the one of a language. A missing or broken file is logged by name
    // and leaves an empty table; the manager is ready afterwards in every case.
    void LoadLocalizedText(int languageId);

    static std::string GetLocalizedValue(const std::string& key);

    // Text and font of the current language into a label; nothing while no language is chosen.
    template <LocalizableLabel L>
    static void SetLocalizedText(L& label, const std::string& key) {
        if (GlobalSettings::LANGUAGE_ID == -1) return;
        label.SetText(GetLocalizedValue(key));
        label.SetFont(CurrentLanguageData().fontAsset);
    }
    template <LocalizableLabel L>
    static void SetLocalizedText(L* label, const std::string& key) {
        if (label) SetLocalizedText(*label, key);
    }
    template <LocalizableLabel L>
    static void SetLocalizedFont(L& label) {
        if (GlobalSettings::LANGUAGE_ID == -1) return;
        label.SetFont(CurrentLanguageData().fontAsset);
    }
    template <LocalizableLabel L>
    static void SetLocalizedFont(L* label) {
        if (label) SetLocalizedFont(*label);
    }

    // The entry of LANGUAGE_ID; the first language stands in for an id outside the list.
    static LanguageData CurrentLanguageData();
    static int LanguageCount();
    static bool GetIsReady();

    std::vector<LanguageData> languageDatas;
    std::unordered_map<std::string, std::string> localizedText;
    bool isReady = false;
    std::string missingTextString = "Localized text not found";
    // Where the language files are; empty means the shipped content's localization folder.
    std::filesystem::path folder;

private:
    std::filesystem::path FileOf(const LanguageData& data) const;

    static inline LocalizationManager* _instance = nullptr;
};

using LanguageData = LocalizationManager::LanguageData;

}  // namespace sc
