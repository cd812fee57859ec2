#pragma once
// Reads and writes the seven save files in the player's data folder through the platform's file
// service. A save replaces its file atomically and keeps the replaced version as NAME.prev: a
// crash, a full disk or a folder that cannot be written never costs the previous save, a file
// that fails to load is replaced by its previous generation, and the game goes on.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "persistence/save_codec.h"
#include "platform/files/file_service.h"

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
    // Beside the quests: the chest drawn for the current set (JSON), so a restart shows the same.
    static inline const std::string CHEST = "chest.json";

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
    // The error line of the first save that failed in this run, "" before any.
    static const std::string& FirstError();

    // The file read back as a T; nothing when it is missing (silently) or unreadable (with the
    // error line "Load data fail catched: " and the file name). An unreadable file, or one that
    // accept refuses, is replaced by its previous generation when that one loads (with a line
    // naming both); it is then kept aside, not made the previous generation, at the next save.
    template <class T>
    static std::optional<T> LoadData(const std::string& fileName,
                                     const std::function<bool(const T&)>& accept = nullptr) {
        auto decode = [&accept](const std::string& name) -> std::optional<T> {
            std::optional<nrbf::Document> doc = LoadDocument(name);
            if (!doc) return std::nullopt;
            std::optional<T> data = SaveCodec<T>::Decode(*doc);
            if (data && accept && !accept(*data)) data.reset();
            if (!data) ReportUnreadable(name);
            return data;
        };
        if (!Exists(fileName)) return std::nullopt;
        std::optional<T> data = decode(fileName);
        if (data) return data;
        MarkUnreadable(fileName);
        const std::string previous = fileName + FileService::PREVIOUS_SUFFIX;
        if (!Exists(previous)) return std::nullopt;
        data = decode(previous);
        if (data) ReportPreviousGeneration(fileName, previous);
        return data;
    }
    // The file failed to load in this run (and has not been saved since).
    static bool IsUnreadable(const std::string& fileName);
    // Marks a file whose content the caller refused after loading it.
    static void MarkUnreadable(const std::string& fileName);
    // Forgets which files failed to load (a new data folder, tests).
    static void ForgetUnreadable();

    static void ClearData(const std::string& fileName);
    // Deletes all seven files (and the chest beside the quests).
    static void ClearAllData();

    // The writing steps in order; a test hook may fail any of them (or end the process there).
    using SaveStep = FileService::WriteStep;
    // Return true from the hook to make that step fail. An empty hook removes it.
    static void SetFaultHook(std::function<bool(SaveStep)> hook);
    // Called after every save or delete has touched the folder (the browser build flushes its
    // storage there). An empty hook removes it.
    static void SetChangedHook(std::function<void()> hook);

    // The lower layers, for tools and benchmarks.
    static bool SaveBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes);
    // Reads a whole regular file of at most MAX_FILE_SIZE bytes; false with a reason otherwise.
    static bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error);
    // The decoded stream of a file; nothing when missing (silently) or not a readable stream
    // (with the error line).
    static std::optional<nrbf::Document> LoadDocument(const std::string& fileName);
    static void ReportUnreadable(const std::string& fileName);
    static void ReportPreviousGeneration(const std::string& fileName, const std::string& previous);
    // Something stands at the file's name (a file, a link, a FIFO...).
    static bool Exists(const std::string& fileName);

private:
    template <class T>
    static std::vector<std::uint8_t> Encode(const T& data) {
        return nrbf::Write(SaveCodec<T>::Encode(data));
    }
};

}  // namespace sc
