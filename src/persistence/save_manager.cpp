#include "persistence/save_manager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

void SaveManager::SetFaultHook(std::function<bool(SaveStep)> hook) { FaultHook() = std::move(hook); }

fs::path SaveManager::FullPath(const std::string& fileName) { return Paths::DataDir() / fileName; }

bool SaveManager::WriteFileAtomically(const fs::path& path, const std::vector<std::uint8_t>& bytes,
                                      std::string& error) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || Faulted(SaveStep::CreateFolder)) {
        error = "cannot create folder " + folder.string() + ": " + (ec ? ec.message() : std::strerror(errno));
        return false;
    }
    // One fixed temporary name per file: a temporary left by a crash is simply overwritten.
    const fs::path temporary = TemporaryOf(path);
    int fd = Faulted(SaveStep::OpenTemporary)
                 ? -1
                 : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create", temporary);
        return false;
    }
    auto abandon = [&](const char* what) {
        error = Reason(what, temporary);
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    };
    std::size_t done = 0;
    auto writeUpTo = [&](std::size_t limit) {
        while (done < limit) {
            const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        return true;
    };
    // The write step's hook runs halfway through, where a full disk or a crash would stop it.
    if (!writeUpTo(bytes.size() / 2)) return abandon("cannot write");
    if (Faulted(SaveStep::Write)) {
        errno = ENOSPC;
        return abandon("cannot write");
    }
    if (!writeUpTo(bytes.size())) return abandon("cannot write");
    if (Faulted(SaveStep::Flush) || ::fsync(fd) != 0) return abandon("cannot flush");
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("cannot close");
    if (Faulted(SaveStep::Rename) || ::rename(temporary.c_str(), path.c_str()) != 0)
        return abandon("cannot replace");
    // The new file is in place; flushing the folder makes the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        if (Faulted(SaveStep::FlushFolder) || ::fsync(dir) != 0)
            Log::Warning("Save data: cannot flush folder " + folder.string() + ": " + std::strerror(errno));
        ::close(dir);
    }
    return true;
}

bool SaveManager::SaveBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    if (!WriteFileAtomically(FullPath(fileName), bytes, error)) {
        Log::Error("Save data failed: " + fileName + ": " + error);
        return false;
    }
    DebugLine("saved: " + fileName);
    return true;
}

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
}

void SaveManager::ClearAllData() {
    for (const std::string* name : {&ACCOUNT, &QUESTS, &OUTFIT_PACKS, &OUTFIT_PLATES, &LOCATIONS, &SETTINGS, &ACHIEVEMENTS})
        ClearData(*name);
}

}  // namespace sc
