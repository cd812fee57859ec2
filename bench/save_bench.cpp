// Writing and reading the seven save files, next to writing the same bytes with plain calls.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "persistence/nrbf/nrbf.h"
#include "persistence/save_manager.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace sc {
namespace {

struct SevenFiles {
    AccountDataToSave account;
    QuestMetaData quests;
    IntSet packs{203, 209};
    IntSet plates{10, 11, 12, 30, 31, 70, 103, 120};
    IntSet locations{0, 1, 2};
    GlobalSettingsToSave settings;
    AchievementDictionary achievements;

    SevenFiles() {
        account.softCurrency = 12345;
        account.levels = {6, 3, 1, 0, 0};
        quests.questsCreationTime = 638'000'000'000'000'000LL;
        quests.questDataList = {QuestData(0, 12, 30, 0, -999), QuestData(100, 300, 800, -999, -999),
                                QuestData(7, 4, 20, 1, 13)};
        for (int id = 1; id <= 21; ++id) achievements.emplace(id, AchievementData(id, 10 * id, id / 2));
    }

    // One save of the seven, as the game saves: encoded, written, flushed, renamed, one folder flush.
    void SaveAll() const {
        SaveManager::SaveFiles({
            SaveManager::Pending(SaveManager::ACCOUNT, account),
            SaveManager::Pending(SaveManager::QUESTS, quests),
            SaveManager::Pending(SaveManager::OUTFIT_PACKS, packs),
            SaveManager::Pending(SaveManager::OUTFIT_PLATES, plates),
            SaveManager::Pending(SaveManager::LOCATIONS, locations),
            SaveManager::Pending(SaveManager::SETTINGS, settings),
            SaveManager::Pending(SaveManager::ACHIEVEMENTS, achievements),
        });
    }

    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Encoded() const {
        return {
            {SaveManager::ACCOUNT, nrbf::Write(SaveCodec<AccountDataToSave>::Encode(account))},
            {SaveManager::QUESTS, nrbf::Write(SaveCodec<QuestMetaData>::Encode(quests))},
            {SaveManager::OUTFIT_PACKS, nrbf::Write(SaveCodec<IntSet>::Encode(packs))},
            {SaveManager::OUTFIT_PLATES, nrbf::Write(SaveCodec<IntSet>::Encode(plates))},
            {SaveManager::LOCATIONS, nrbf::Write(SaveCodec<IntSet>::Encode(locations))},
            {SaveManager::SETTINGS, nrbf::Write(SaveCodec<GlobalSettingsToSave>::Encode(settings))},
            {SaveManager::ACHIEVEMENTS, nrbf::Write(SaveCodec<AchievementDictionary>::Encode(achievements))},
        };
    }
};

// A private data folder for the run; the log is quiet so the figures are the file work.
class BenchFolder {
public:
    BenchFolder() {
        char pattern[] = "/tmp/stackchef-bench-XXXXXX";
        dir = ::mkdtemp(pattern);
        Paths::SetDataDirOverride(dir);
        Log::SetQuiet(true);
    }
    ~BenchFolder() {
        Log::SetQuiet(false);
        Paths::SetDataDirOverride({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

std::int64_t TotalBytes(const SevenFiles& f) {
    std::int64_t n = 0;
    for (const auto& [name, bytes] : f.Encoded()) n += static_cast<std::int64_t>(bytes.size());
    return n;
}

// Timed: the game's save of all seven files (encoding, a temporary each, flush, rename).
void BM_SaveAllSevenFiles(benchmark::State& state) {
    BenchFolder folder;
    SevenFiles files;
    for (auto _ : state) files.SaveAll();
    state.SetBytesProcessed(state.iterations() * TotalBytes(files));
}
BENCHMARK(BM_SaveAllSevenFiles)->Unit(benchmark::kMicrosecond);

// Timed: the game's load of all seven files (reading and decoding against their shapes).
// Outside the timing: writing them once.
void BM_LoadAllSevenFiles(benchmark::State& state) {
    BenchFolder folder;
    SevenFiles files;
    files.SaveAll();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT));
        benchmark::DoNotOptimize(SaveManager::LoadData<QuestMetaData>(SaveManager::QUESTS));
        benchmark::DoNotOptimize(SaveManager::LoadData<IntSet>(SaveManager::OUTFIT_PACKS));
        benchmark::DoNotOptimize(SaveManager::LoadData<IntSet>(SaveManager::OUTFIT_PLATES));
        benchmark::DoNotOptimize(SaveManager::LoadData<IntSet>(SaveManager::LOCATIONS));
        benchmark::DoNotOptimize(SaveManager::LoadData<GlobalSettingsToSave>(SaveManager::SETTINGS));
        benchmark::DoNotOptimize(SaveManager::LoadData<AchievementDictionary>(SaveManager::ACHIEVEMENTS));
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(files));
}
BENCHMARK(BM_LoadAllSevenFiles)->Unit(benchmark::kMicrosecond);

// The same bytes written with fopen/fwrite/fclose over the old files: no temporary, no flush.
void BM_PlainWriteSameBytes(benchmark::State& state) {
    BenchFolder folder;
    const auto encoded = SevenFiles().Encoded();
    std::int64_t total = 0;
    for (const auto& [name, bytes] : encoded) total += static_cast<std::int64_t>(bytes.size());
    for (auto _ : state) {
        for (const auto& [name, bytes] : encoded) {
            std::FILE* f = std::fopen((folder.dir / name).c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
    state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(BM_PlainWriteSameBytes)->Unit(benchmark::kMicrosecond);

// Plain writes with a flush to disk per file: the part of a save's cost that buys durability.
void BM_PlainWriteAndFlushSameBytes(benchmark::State& state) {
    BenchFolder folder;
    const auto encoded = SevenFiles().Encoded();
    for (auto _ : state) {
        for (const auto& [name, bytes] : encoded) {
            const int fd = ::open((folder.dir / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
            ::fsync(fd);
            ::close(fd);
        }
    }
}
BENCHMARK(BM_PlainWriteAndFlushSameBytes)->Unit(benchmark::kMicrosecond);

// The goal figure: a save of the seven files against writing the same bytes with one plain
// write and flush per file, the two taken in turn in the same iterations so that the machine's
// load falls on both alike. Counters: save_ms and plain_ms per round, ratio = save / plain
// (goal: at most 1.2).
void BM_SaveVersusPlainWriteAndFlush(benchmark::State& state) {
    BenchFolder folder;
    SevenFiles files;
    const auto encoded = files.Encoded();
    files.SaveAll();
    using Clock = std::chrono::steady_clock;
    double saveSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        files.SaveAll();
        const auto t1 = Clock::now();
        for (const auto& [name, bytes] : encoded) {
            const int fd = ::open((folder.dir / ("plain-" + name)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
            ::fsync(fd);
            ::close(fd);
        }
        const auto t2 = Clock::now();
        saveSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["save_ms"] = saveSeconds / n * 1e3;
    state.counters["plain_ms"] = plainSeconds / n * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? saveSeconds / plainSeconds : 0.0;
}
BENCHMARK(BM_SaveVersusPlainWriteAndFlush)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same bytes read back with fopen/fread/fclose, without decoding: the file part of a load.
void BM_PlainReadSameBytes(benchmark::State& state) {
    BenchFolder folder;
    SevenFiles files;
    files.SaveAll();
    const auto encoded = files.Encoded();
    std::int64_t total = 0;
    for (const auto& [name, bytes] : encoded) total += static_cast<std::int64_t>(bytes.size());
    std::vector<std::uint8_t> buffer(1 << 16);
    for (auto _ : state) {
        for (const auto& [name, bytes] : encoded) {
            std::FILE* f = std::fopen((folder.dir / name).c_str(), "rb");
            benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), f));
            std::fclose(f);
        }
    }
    state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(BM_PlainReadSameBytes)->Unit(benchmark::kMicrosecond);

// Encoding and decoding alone, without any file.
void BM_EncodeAndDecodeInMemory(benchmark::State& state) {
    SevenFiles files;
    for (auto _ : state) {
        for (const auto& [name, bytes] : files.Encoded()) benchmark::DoNotOptimize(nrbf::Read(bytes));
    }
}
BENCHMARK(BM_EncodeAndDecodeInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sc
