#pragma once
// Reads and writes the seven save files in the player's data folder. A save replaces its file
// atomically: a crash, a full disk or a folder that cannot be written never costs the
// previous save, and the game goes on.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "persistence/save_codec.h"

namespace sc {

class SaveManager {
public:
    static inline const std::string ACCOUNT = "account.qorel";
    static inline const std::string QUESTS = "quests.qorel";
    static inline const std::string OUTFIT_PACKS = "outfits.qorel";
    static inline const std::string OUTFIT_PLATES = "plates.qorel";
    static inline const std::string LOCATIONS = "locations.qorel";
    static inline const std::string SETTINGS = "settings.qorel";
    static inline const std::string ACHIEVEMENTS = "achievements.qorel";

    // Larger files were not written by the game and are refused before reading.
    static constexpr std::size_t MAX_FILE_SIZE = 1 << 20;

    static std::filesystem::path FullPath(const std::string& fileName);

    // Writes data to the file, replacing any previous content. False (with an error line) when
    // the file could not be written; the old file is then untouched.
    template <class T>
    static bool SaveData(const std::string& fileName, const T& data) {
        return SaveBytes(fileName, Encode(data));
    }

    // One file of a save of several. A file that leans on the one before it (an account on
    // the places it stands at) is replaced only when that one was.
    struct PendingFile {
        std::string fileName;
        std::vector<std::uint8_t> bytes;
        bool needsPrevious = false;
    };
    template <class T>
    static PendingFile Pending(const std::string& fileName, const T& data, bool needsPrevious = false) {
        return {fileName, Encode(data), needsPrevious};
    }
    // Saves several files at once, each replaced atomically as by SaveData but with one flush of
    // the folder for all of them, renamed in their order. A file that cannot be written or
    // replaced keeps its old version (and so does a file that needs it) and the others are
    // saved all the same. False (with an error line per file kept old) when any file was not
    // saved.
    static bool SaveFiles(const std::vector<PendingFile>& files);

    // The error line of the last save that failed, "" before any.
    static const std::string& LastError();

    // The file read back as a T; nothing when it is missing (silently) or unreadable (with the
    // error line "Load data fail catched: " and the file name).
    template <class T>
    static std::optional<T> LoadData(const std::string& fileName) {
        std::optional<nrbf::Document> doc = LoadDocument(fileName);
        if (!doc) return std::nullopt;
        std::optional<T> data = SaveCodec<T>::Decode(*doc);
        if (!data) ReportUnreadable(fileName);
        return data;
    }

    static void ClearData(const std::string& fileName);
    // Deletes all seven files.
    static void ClearAllData();

    // The writing steps in order; a test hook may fail any of them (or end the process there).
    enum class SaveStep { CreateFolder, OpenTemporary, Write, Flush, Rename, FlushFolder };
    // Return true from the hook to make that step fail. An empty hook removes it.
    static void SetFaultHook(std::function<bool(SaveStep)> hook);
    // Called after every save or delete has touched the folder (the browser build flushes its
    // storage there). An empty hook removes it.
    static void SetChangedHook(std::function<void()> hook);

    // The lower layers, for tools and benchmarks.
    static bool SaveBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes);
    // Replaces path with bytes through a temporary file in the same folder. On failure returns
    // false with a reason in error and leaves path as it was.
    static bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                                    std::string& error);
    // The same for files in one folder: every temporary is written and flushed, then each is
    // renamed in order, then the folder is flushed once. Returns, per file in order, "" when it
    // was replaced or the reason it was kept as it was.
    struct NamedBytes {
        std::string name;
        const std::vector<std::uint8_t>* bytes = nullptr;
        bool needsPrevious = false;  // kept as it was when the file before it is
    };
    static std::vector<std::string> WriteFilesAtomically(const std::filesystem::path& folder,
                                                         const std::vector<NamedBytes>& files);
    // Reads a whole file of at most MAX_FILE_SIZE bytes; false with a reason otherwise.
    static bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                         std::string& error);
    // The decoded stream of a file; nothing when missing (silently) or not a readable stream
    // (with the error line).
    static std::optional<nrbf::Document> LoadDocument(const std::string& fileName);
    static void ReportUnreadable(const std::string& fileName);

private:
    template <class T>
    static std::vector<std::uint8_t> Encode(const T& data) {
        return nrbf::Write(SaveCodec<T>::Encode(data));
    }
};

}  // namespace sc
