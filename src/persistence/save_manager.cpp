#include "persistence/save_manager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "persistence/global_settings.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace sc {
namespace fs = std::filesystem;

namespace {

std::function<bool(SaveManager::SaveStep)>& FaultHook() {
    static std::function<bool(SaveManager::SaveStep)> hook;
    return hook;
}

bool Faulted(SaveManager::SaveStep step) {
    if (FaultHook() && FaultHook()(step)) {
        errno = EIO;
        return true;
    }
    return false;
}

std::string Reason(const char* what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

void DebugLine(const std::string& text) {
    if (GlobalSettings::IS_DEBUG_LOGGING_ENABLED) Log::Info(GlobalSettings::DEBUG_LOGGING_PREFIX + text);
}

fs::path TemporaryOf(const fs::path& path) { return path.string() + ".tmp"; }

std::string& LastErrorLine() {
    static std::string line;
    return line;
}

}  // namespace

void SaveManager::SetFaultHook(std::function<bool(SaveStep)> hook) { FaultHook() = std::move(hook); }

namespace {
std::function<void()>& ChangedHook() {
    static std::function<void()> hook;
    return hook;
}
void NoteChanged() {
    if (ChangedHook()) ChangedHook()();
}
}  // namespace

void SaveManager::SetChangedHook(std::function<void()> hook) { ChangedHook() = std::move(hook); }

fs::path SaveManager::FullPath(const std::string& fileName) { return Paths::DataDir() / fileName; }

bool SaveManager::WriteFileAtomically(const fs::path& path, const std::vector<std::uint8_t>& bytes,
                                      std::string& error) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    error = WriteFilesAtomically(folder, {{path.filename().string(), &bytes}}).front();
    return error.empty();
}

std::vector<std::string> SaveManager::WriteFilesAtomically(const fs::path& folder,
                                                           const std::vector<NamedBytes>& files) {
    std::vector<std::string> errors(files.size());
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || Faulted(SaveStep::CreateFolder)) {
        const std::string error =
            "cannot create folder " + folder.string() + ": " + (ec ? ec.message() : std::strerror(errno));
        std::fill(errors.begin(), errors.end(), error);
        return errors;
    }
    struct Temporary {
        fs::path path, temporary;
        int fd = -1;
    };
    std::vector<Temporary> temps(files.size());
    // A file that fails drops its own temporary and keeps its old version; the others go on.
    auto drop = [&](std::size_t i, const char* what, const fs::path& which) {
        errors[i] = Reason(what, which);
        Temporary& t = temps[i];
        if (t.fd >= 0) ::close(t.fd);
        t.fd = -1;
        ::unlink(t.temporary.c_str());
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::vector<std::uint8_t>* bytes = files[i].bytes;
        Temporary& t = temps[i];
        t.path = folder / files[i].name;
        // One fixed temporary name per file: a temporary left by a crash is simply overwritten.
        t.temporary = TemporaryOf(t.path);
        t.fd = Faulted(SaveStep::OpenTemporary)
                   ? -1
                   : ::open(t.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (t.fd < 0) {
            errors[i] = Reason("cannot create", t.temporary);
            continue;
        }
        std::size_t done = 0;
        auto writeUpTo = [&](std::size_t limit) {
            while (done < limit) {
                const ssize_t n = ::write(t.fd, bytes->data() + done, limit - done);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    return false;
                }
                done += static_cast<std::size_t>(n);
            }
            return true;
        };
        // The write step's hook runs halfway through, where a full disk or a crash would stop it.
        bool written = writeUpTo(bytes->size() / 2);
        if (written && Faulted(SaveStep::Write)) {
            errno = ENOSPC;
            written = false;
        }
        if (!written || !writeUpTo(bytes->size())) {
            drop(i, "cannot write", t.temporary);
            continue;
        }
#if defined(__linux__)
        // Start writing it out now, so the flushes below find the other files on their way
        // and the disk sees the whole save at once instead of one file per journal commit.
        ::sync_file_range(t.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    }
    for (std::size_t i = 0; i < temps.size(); ++i) {
        Temporary& t = temps[i];
        if (t.fd < 0) continue;
        if (Faulted(SaveStep::Flush) || ::fsync(t.fd) != 0) {
            drop(i, "cannot flush", t.temporary);
            continue;
        }
        const int closed = ::close(t.fd);
        t.fd = -1;
        if (closed != 0) drop(i, "cannot close", t.temporary);
    }
    // Each complete temporary on disk now swaps its old file for the new one.
    bool anyReplaced = false;
    for (std::size_t i = 0; i < temps.size(); ++i) {
        const Temporary& t = temps[i];
        if (errors[i].empty() && files[i].needsPrevious && i > 0 && !errors[i - 1].empty()) {
            errors[i] = "kept as it was with " + files[i - 1].name + ", which was not saved";
            ::unlink(t.temporary.c_str());
        }
        if (!errors[i].empty()) continue;
        if (Faulted(SaveStep::Rename) || ::rename(t.temporary.c_str(), t.path.c_str()) != 0) {
            errors[i] = Reason("cannot replace", t.path);
            ::unlink(t.temporary.c_str());
            continue;
        }
        anyReplaced = true;
    }
    if (!anyReplaced) return errors;
    // The new files are in place; flushing the folder once makes the renames durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        if (Faulted(SaveStep::FlushFolder) || ::fsync(dir) != 0)
            Log::Warning("Save data: cannot flush folder " + folder.string() + ": " + std::strerror(errno));
        ::close(dir);
    }
    return errors;
}

bool SaveManager::SaveBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    return SaveFiles({{fileName, bytes}});
}

bool SaveManager::SaveFiles(const std::vector<PendingFile>& files) {
    std::vector<NamedBytes> list;
    list.reserve(files.size());
    for (const PendingFile& f : files) list.push_back({f.fileName, &f.bytes, f.needsPrevious});
    const std::vector<std::string> errors = WriteFilesAtomically(Paths::DataDir(), list);
    bool allSaved = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (errors[i].empty()) {
            DebugLine("saved: " + files[i].fileName);
            continue;
        }
        const std::string line = "Save data failed: " + files[i].fileName + ": " + errors[i];
        if (allSaved) LastErrorLine() = line;
        allSaved = false;
        Log::Error(line);
    }
    NoteChanged();
    return allSaved;
}

const std::string& SaveManager::LastError() { return LastErrorLine(); }

bool SaveManager::ReadFile(const fs::path& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot open", path);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return false;
    }
    if (static_cast<std::uint64_t>(st.st_size) > MAX_FILE_SIZE) {
        error = "file too large";
        ::close(fd);
        return false;
    }
    bytes.clear();
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason("cannot read", path);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() > MAX_FILE_SIZE) {  // grew while being read
            error = "file too large";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

void SaveManager::ReportUnreadable(const std::string& fileName) {
    Log::Error("Load data fail catched: " + fileName);
}

std::optional<nrbf::Document> SaveManager::LoadDocument(const std::string& fileName) {
    const fs::path path = FullPath(fileName);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadFile(path, bytes, error)) {
        ReportUnreadable(fileName);
        return std::nullopt;
    }
    nrbf::ReadResult result = nrbf::Read(bytes);
    if (!result.document) {
        ReportUnreadable(fileName);
        return std::nullopt;
    }
    return std::move(result.document);
}

void SaveManager::ClearData(const std::string& fileName) {
    // A file that is not there is already deleted; anything else that stops it is reported.
    std::error_code ec;
    fs::remove(FullPath(fileName), ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        Log::Error("Delete data failed: " + fileName + ": " + ec.message());
        return;
    }
    fs::remove(TemporaryOf(FullPath(fileName)), ec);
    DebugLine("deleted: " + fileName);
    NoteChanged();
}

void SaveManager::ClearAllData() {
    for (const std::string* name :
         {&ACCOUNT, &QUESTS, &OUTFIT_PACKS, &OUTFIT_PLATES, &LOCATIONS, &SETTINGS, &ACHIEVEMENTS})
        ClearData(*name);
}

}  // namespace sc
