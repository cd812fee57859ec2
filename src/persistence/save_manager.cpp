/*
 * Moves whole save files between memory and the data folder, leaving the disk work to FileService
 * and the decoding to nrbf. Saving runs from SaveBytes or SaveFiles through one WriteFiles call,
 * whose result per file updates the error lines and the set of unreadable names. That set links
 * loading to saving: a name marked after a failed load changes how its next save treats the old
 * bytes, and a successful save or delete clears the mark. The set, both error lines and the
 * changed hook are static state shared by all callers and taken without a lock.
 */
#include "persistence/save_manager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <system_error>

#include "persistence/global_settings.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace sc {
namespace fs = std::filesystem;

namespace {

void DebugLine(const std::string& text) {
    if (GlobalSettings::IS_DEBUG_LOGGING_ENABLED) Log::Info(GlobalSettings::DEBUG_LOGGING_PREFIX + text);
}

std::string& LastErrorLine() {
    static std::string line;
    return line;
}

std::string& FirstErrorLine() {
    static std::string line;
    return line;
}

// The files that failed to load in this run: their bytes are kept aside before the next save
// writes over them, and they never become a previous generation.
std::set<std::string>& Unreadable() {
    static std::set<std::string> names;
    return names;
}

}  // namespace

void SaveManager::SetFaultHook(std::function<bool(SaveStep)> hook) {
    FileService::SetFaultHook(std::move(hook));
}

namespace {
std::function<void()>& ChangedHook() {
    static std::function<void()> hook;
    return hook;
}
void NoteChanged() {
    // Calling an empty std::function throws, so with no hook set this does nothing.
    if (ChangedHook()) ChangedHook()();
}
}  // namespace

void SaveManager::SetChangedHook(std::function<void()> hook) { ChangedHook() = std::move(hook); }

fs::path SaveManager::FullPath(const std::string& fileName) { return Paths::DataDir() / fileName; }

// By full path, so a file of another data folder (a test's, a tool's) never counts.
bool SaveManager::IsUnreadable(const std::string& fileName) {
    return Unreadable().count(FullPath(fileName).string()) > 0;
}
void SaveManager::MarkUnreadable(const std::string& fileName) {
    Unreadable().insert(FullPath(fileName).string());
}
void SaveManager::ForgetUnreadable() { Unreadable().clear(); }

bool SaveManager::SaveBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    return SaveFiles({{fileName, bytes}});
}

bool SaveManager::SaveFiles(const std::vector<PendingFile>& files) {
    std::vector<FileService::FileToWrite> list;
    list.reserve(files.size());
    for (const PendingFile& f : files) {
        const bool unreadable = IsUnreadable(f.fileName);
        // The list holds pointers to the caller's bytes, so files must stay alive and unchanged
        // until WriteFiles returns. The last two flags are opposites: a readable old file becomes
        // the previous generation, an unreadable one is kept aside instead.
        list.push_back({f.fileName, &f.bytes, f.needsPrevious, !unreadable, unreadable});
    }
    std::vector<std::string> notes;
    const std::vector<std::string> errors = FileService::WriteFiles(Paths::DataDir(), list, &notes);
    for (const std::string& note : notes) Log::Warning("Save data: " + note);
    bool allSaved = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (errors[i].empty()) {
            // The name now holds fresh bytes, so the save after this one may keep them as the
            // previous generation again.
            Unreadable().erase(FullPath(files[i].fileName).string());
            DebugLine("saved: " + files[i].fileName);
            continue;
        }
        const std::string line = "Save data failed: " + files[i].fileName + ": " + errors[i];
        // Only the first failure of a batch is kept here. If the second and third of three files
        // fail, LastError gives the second's line, and FirstError takes it too unless an earlier
        // save already failed.
        if (allSaved) LastErrorLine() = line;
        if (FirstErrorLine().empty()) FirstErrorLine() = line;
        allSaved = false;
        Log::Error(line);
    }
    // Runs after a failure as well, because other files of the batch may have been replaced.
    NoteChanged();
    return allSaved;
}

const std::string& SaveManager::LastError() { return LastErrorLine(); }
const std::string& SaveManager::FirstError() { return FirstErrorLine(); }

bool SaveManager::ReadFile(const fs::path& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    const FileService::ReadResult result = FileService::ReadFile(path, MAX_FILE_SIZE, bytes, error);
    if (result == FileService::ReadResult::Missing) error = "cannot open " + path.string() + ": no such file";
    return result == FileService::ReadResult::Read;
}

void SaveManager::ReportUnreadable(const std::string& fileName) {
    Log::Error("Load data fail catched: " + fileName);
}

void SaveManager::ReportPreviousGeneration(const std::string& fileName, const std::string& previous) {
    Log::Warning("Load data: " + fileName + " could not be loaded, using its previous generation " +
                 previous);
}

bool SaveManager::Exists(const std::string& fileName) {
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link counts as present. A status
    // that cannot be determined comes back as none and counts as absent; the error code keeps this
    // from throwing.
    const fs::file_status status = fs::symlink_status(FullPath(fileName), ec);
    return status.type() != fs::file_type::not_found && status.type() != fs::file_type::none;
}

std::optional<nrbf::Document> SaveManager::LoadDocument(const std::string& fileName) {
    const fs::path path = FullPath(fileName);
    std::vector<std::uint8_t> bytes;
    std::string error;
    const FileService::ReadResult read = FileService::ReadFile(path, MAX_FILE_SIZE, bytes, error);
    if (read == FileService::ReadResult::Missing) return std::nullopt;
    if (read == FileService::ReadResult::Failed) {
        Log::Warning("Load data: " + error);
        ReportUnreadable(fileName);
        return std::nullopt;
    }
    nrbf::ReadResult result = nrbf::Read(bytes);
    if (!result.document) {
        ReportUnreadable(fileName);
        return std::nullopt;
    }
    // The member is moved explicitly, since returning it by name would copy the whole document.
    return std::move(result.document);
}

void SaveManager::ClearData(const std::string& fileName) {
    // A file that is not there is already deleted; anything else that stops it is reported.
    std::error_code ec;
    fs::remove(FullPath(fileName), ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        Log::Error("Delete data failed: " + fileName + ": " + ec.message());
        // Leaving here keeps the previous generation and the unreadable mark while the main file
        // still stands.
        return;
    }
    // Its previous generation and a temporary of older builds go with it.
    fs::remove(FullPath(fileName + FileService::PREVIOUS_SUFFIX), ec);
    fs::remove(FullPath(fileName + ".tmp"), ec);
    // Without this, a new file saved under the name would still be treated as replacing an
    // unreadable one.
    Unreadable().erase(FullPath(fileName).string());
    DebugLine("deleted: " + fileName);
    NoteChanged();
}

// One file that cannot be deleted does not stop the rest, and the changed hook runs once per file
// cleared rather than once at the end.
void SaveManager::ClearAllData() {
    for (const std::string* name :
         {&ACCOUNT, &QUESTS, &OUTFIT_PACKS, &OUTFIT_PLATES, &LOCATIONS, &SETTINGS, &ACHIEVEMENTS, &CHEST})
        ClearData(*name);
}

}  // namespace sc
