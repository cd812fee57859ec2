// Coverage-guided fuzzing of the language-file reader: any bytes must give a table or a
// refusal, never a crash, a hang or memory out of proportion to the file.
// `make fuzz-localization` builds and runs it; the shipped language files are its seeds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "localization/localization_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> skipped;
    try {
        sc::LocalizationData table = sc::LocalizationData::Parse(text, &skipped);
        // What the loader does next with the items: every key and value is a whole string.
        std::size_t total = 0;
        for (const auto& item : table.items) total += item.key.size() + item.value.size();
        if (total > size) __builtin_trap();  // the texts came from the file's own bytes
    } catch (const sc::LocalizationFileError&) {
    }
    return 0;
}
