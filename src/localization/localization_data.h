#pragma once
// The records a language file is read into: {"items": [{"key": ..., "value": ...}, ...]}.
#include <cstddef>
#include <string>
#include <vector>

namespace sc {

struct LocalizationItem {
    std::string key;
    std::string value;
};

struct LocalizationData {
    // A shipped language file is some 15 KB; anything past this is refused before it is parsed.
    static constexpr std::size_t MAX_FILE_SIZE = 1 << 20;
    // It needs three levels ({"items": [{...}]}); a deeper file is refused as soon as it is seen.
    static constexpr int MAX_DEPTH = 8;

    std::vector<LocalizationItem> items;

    // Parses a whole language file. Throws LocalizationFileError when the text is longer than
    // MAX_FILE_SIZE, nests deeper than MAX_DEPTH, is not JSON or the top level has no "items" array; items that are not {key: string, value: string} are left
    // out and described in `skipped` so the loader can report them without losing the rest.
    static LocalizationData Parse(const std::string& text, std::vector<std::string>* skipped = nullptr);
};

struct LocalizationFileError {
    std::string reason;
};

}  // namespace sc
