#pragma once
// The records a language file is read into: {"items": [{"key": ..., "value": ...}, ...]}.
#include <string>
#include <vector>

namespace sc {

struct LocalizationItem {
    std::string key;
    std::string value;
};

struct LocalizationData {
    std::vector<LocalizationItem> items;

    // Parses a whole language file. Throws LocalizationFileError when the text is not JSON or the
    // top level has no "items" array; items that are not {key: string, value: string} are left
    // out and described in `skipped` so the loader can report them without losing the rest.
    static LocalizationData Parse(const std::string& text, std::vector<std::string>* skipped = nullptr);
};

struct LocalizationFileError {
    std::string reason;
};

}  // namespace sc
