// Coverage-guided fuzzing of the save-file reader: any bytes must give a document or a
// refusal, never a crash, a hang or unbounded memory. `make fuzz` builds and runs it.
#include <cstddef>
#include <cstdint>

#include "persistence/nrbf/nrbf.h"
#include "persistence/nrbf/nrbf_json.h"
#include "persistence/save_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sc;
    nrbf::ReadResult result = nrbf::Read(data, size);
    if (!result.document) return 0;
    const nrbf::Document& doc = *result.document;
    std::string why;
    // Every record shape the game reads, as the loaders would try them.
    if (auto a = SaveCodec<AccountDataToSave>::Decode(doc, &why)) nrbf::Write(SaveCodec<AccountDataToSave>::Encode(*a));
    if (auto q = SaveCodec<QuestMetaData>::Decode(doc, &why)) nrbf::Write(SaveCodec<QuestMetaData>::Encode(*q));
    if (auto s = SaveCodec<GlobalSettingsToSave>::Decode(doc, &why)) nrbf::Write(SaveCodec<GlobalSettingsToSave>::Encode(*s));
    if (auto i = SaveCodec<IntSet>::Decode(doc, &why)) nrbf::Write(SaveCodec<IntSet>::Encode(*i));
    if (auto d = SaveCodec<AchievementDictionary>::Decode(doc, &why)) nrbf::Write(SaveCodec<AchievementDictionary>::Encode(*d));
    // The dump command's view of the same document.
    (void)nrbf::ToJson(doc).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return 0;
}
