#pragma once
// The game's access to its own files: whole-file reads that open regular files only, and writes
// that replace a file atomically through a fresh temporary in the same folder. A write never
// follows or reuses anything that is already on disk at its temporary name, so a link planted
// in the folder cannot turn a save into a write elsewhere. The folder lock keeps a second run
// out of a folder in use.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sc {

class FileService {
public:
    // ---- reading ----

    enum class ReadResult { Read, Missing, Failed };
    // Reads a whole regular file of at most maxSize bytes. Anything else (a FIFO, a device, a
    // folder) is refused at once with a reason naming what it is, without blocking.
    static ReadResult ReadFile(const std::filesystem::path& path, std::size_t maxSize,
                               std::vector<std::uint8_t>& bytes, std::string& error);
    // What stands at path when it is not a regular file ("a FIFO", "a folder", ...); "" for a
    // regular file or nothing at all.
    static std::string NotRegularKind(const std::filesystem::path& path);

    // ---- writing ----

    // Why a file could not be written at path ("" when it can): its folder is missing or not
    // writable, or something other than a regular file stands there. Creates nothing.
    static std::string CannotWriteReason(const std::filesystem::path& path);

    // The steps of a write in order; a test hook may fail any of them (or end the process there).
    // Where the folder has no hard links, the previous generation is a copy: CopyPrevious is
    // halfway through writing it, RenamePrevious is just before it goes over NAME.prev.
    enum class WriteStep {
        CreateFolder,
        OpenTemporary,
        Write,
        Flush,
        Rename,
        FlushFolder,
        CopyPrevious,
        RenamePrevious
    };
    // Return true from the hook to make that step fail. An empty hook removes it.
    static void SetFaultHook(std::function<bool(WriteStep)> hook);
    // Makes every hard link fail with this errno, as on a file system without links (EMLINK in
    // the browser's, EPERM on FAT); 0 lets links through again. For tests.
    static void SetLinkRefusal(int error);

    struct FileToWrite {
        std::string name;  // within the folder
        const std::vector<std::uint8_t>* bytes = nullptr;
        bool needsPrevious = false;  // kept as it was when the file before it is
        // Keep the replaced version as NAME.prev (a hard link made before the rename, or a
        // flushed copy where the folder has no hard links).
        bool keepPreviousGeneration = false;
        // The file on disk failed to load: keep its bytes as NAME.unreadable-<UTC time> (at most
        // UNREADABLE_KEPT per file) instead of making it the previous generation.
        bool keepAsUnreadable = false;
        // Flush to disk before the rename (saves); rebuildable files and pictures skip it.
        bool flush = true;
    };
    static constexpr int UNREADABLE_KEPT = 3;
    static inline const std::string PREVIOUS_SUFFIX = ".prev";

    // Writes every file of a folder in one batch: each fresh temporary is written and flushed,
    // then each is renamed over its file in order (after keeping the previous generation), then
    // the folder is flushed once. Returns, per file in order, "" when it was replaced or the
    // reason it was kept as it was. The notes are lines worth a log (a kept unreadable file).
    // The folder is created when missing.
    static std::vector<std::string> WriteFiles(const std::filesystem::path& folder,
                                               const std::vector<FileToWrite>& files,
                                               std::vector<std::string>* notes = nullptr);
    // One file in a folder that exists, replaced atomically; false with a reason, the old file
    // untouched. Without flush it is not forced to disk (a cache, a picture): a power cut may
    // lose it, never cut it.
    static bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                          std::string& error, bool flush = true);

    // Removes temporaries a killed run left in the folder (only while holding its lock).
    static void RemoveLeftTemporaries(const std::filesystem::path& folder);
    // True for a name this service uses for its temporaries.
    static bool IsTemporaryName(const std::string& name);

    // ---- the folder lock ----

    // An exclusive lock on a folder (flock on LOCK_NAME inside it), held while the object lives.
    class FolderLock {
    public:
        static inline const std::string LOCK_NAME = "stackchef.lock";
        enum class Outcome { Taken, InUse, Unavailable };
        // Creates the folder when needed. InUse when another process holds the lock;
        // Unavailable (with the reason) when no lock file can be made there, for example in a
        // read-only folder, where nothing can be saved either.
        Outcome Take(const std::filesystem::path& folder, std::string& error);
        void Release();
        bool IsHeld() const { return _fd >= 0; }
        FolderLock() = default;
        ~FolderLock() { Release(); }
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;

    private:
        int _fd = -1;
    };
};

}  // namespace sc
