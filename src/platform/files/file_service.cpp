#include "platform/files/file_service.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <random>
#include <system_error>

namespace sc {
namespace fs = std::filesystem;

namespace {

std::function<bool(FileService::WriteStep)>& FaultHook() {
    static std::function<bool(FileService::WriteStep)> hook;
    return hook;
}

int& LinkRefusal() {
    static int error = 0;
    return error;
}

int HardLink(const fs::path& from, const fs::path& to) {
    if (LinkRefusal() != 0) {
        errno = LinkRefusal();
        return -1;
    }
    return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0);
}

// The file system itself has no hard links here (the browser's, FAT, some network shares), as
// opposed to a disk that is full or failing.
bool LinksUnsupported(int error) {
    return error == EMLINK || error == EPERM || error == ENOTSUP || error == ENOSYS || error == EXDEV
#if EOPNOTSUPP != ENOTSUP
           || error == EOPNOTSUPP
#endif
        ;
}

bool Faulted(FileService::WriteStep step) {
    if (FaultHook() && FaultHook()(step)) {
        errno = EIO;
        return true;
    }
    return false;
}

std::string Reason(const char* what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

std::string KindOf(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Temporaries are NAME.<12 hex digits>.tmp: fresh for every write, so nothing planted in the
// folder can be guessed and reused.
constexpr std::size_t TEMP_DIGITS = 12;
const std::string TEMP_SUFFIX = ".tmp";

std::string RandomDigits() {
    static std::mt19937_64 engine{std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)};
    char text[TEMP_DIGITS + 1];
    std::snprintf(text, sizeof text, "%012llx",
                  static_cast<unsigned long long>(engine() & 0xffffffffffffULL));
    return text;
}

// Creates a fresh temporary beside path: never an existing name, never through a link.
int CreateTemporary(const fs::path& path, fs::path& temporary) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = path.string() + "." + RandomDigits() + TEMP_SUFFIX;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool IsRegularAt(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// UTC time to the nanosecond, so the names sort by age: 20270103T193500.123456789Z.
std::string UtcStamp() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm tm{};
    ::gmtime_r(&now.tv_sec, &tm);
    char date[24], text[48];
    std::strftime(date, sizeof date, "%Y%m%dT%H%M%S", &tm);
    std::snprintf(text, sizeof text, "%s.%09ldZ", date, static_cast<long>(now.tv_nsec));
    return text;
}

// Keeps what stands at path (it failed to load) as NAME.unreadable-<UTC time>: a hard link,
// which needs no permission to read it, else a copy. The oldest beyond the limit are removed.
bool KeepUnreadable(const fs::path& path, std::string& keptAs, std::string& error) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;  // nothing there to keep
    if (!S_ISREG(st.st_mode)) return true;  // a FIFO, a link, a device: no bytes of a save
    const std::string prefix = path.filename().string() + ".unreadable-";
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::path side;
    for (int n = 1;; ++n) {
        side = folder / (prefix + UtcStamp());
        if (HardLink(path, side) == 0) break;
        if (errno == EEXIST && n < 100) continue;  // the same nanosecond: the clock moves on
        // No hard links here: a copy of the bytes does as well.
        std::error_code ec;
        if (!fs::copy_file(path, side, ec) || ec) {
            error = "cannot keep the unreadable " + path.string() +
                    " beside it: " + (ec ? ec.message() : std::string(std::strerror(errno)));
            return false;
        }
        break;
    }
    keptAs = side.filename().string();
    std::vector<std::string> kept;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) kept.push_back(name);
    }
    std::sort(kept.begin(), kept.end());
    for (std::size_t i = 0; i + FileService::UNREADABLE_KEPT < kept.size(); ++i)
        ::unlink((folder / kept[i]).c_str());
    return true;
}

// The regular file at path holds exactly these bytes.
bool HoldsBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> now;
    std::string error;
    return FileService::ReadFile(path, bytes.size(), now, error) == FileService::ReadResult::Read &&
           now == bytes;
}

// Writes bytes[done, limit) to fd, moving done along.
bool WriteUpTo(int fd, const std::vector<std::uint8_t>& bytes, std::size_t& done, std::size_t limit) {
    while (done < limit) {
        const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Where the folder has no hard links: the file's bytes in a fresh temporary of their own (made
// as every other one is), flushed, then renamed over previous. Either name holds a complete
// version at every moment, as with a link.
bool CopyOverPrevious(const fs::path& path, const fs::path& previous, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (FileService::ReadFile(path, std::numeric_limits<std::size_t>::max(), bytes, error) !=
        FileService::ReadResult::Read) {
        error = "cannot keep the previous generation of " + path.string() + ": " + error;
        return false;
    }
    fs::path copy;
    const int fd = CreateTemporary(previous, copy);
    if (fd < 0) {
        error = Reason("cannot keep the previous generation of", path);
        return false;
    }
    std::size_t done = 0;
    bool ok = WriteUpTo(fd, bytes, done, bytes.size() / 2);
    if (ok && Faulted(FileService::WriteStep::CopyPrevious)) ok = false;
    ok = ok && WriteUpTo(fd, bytes, done, bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && !Faulted(FileService::WriteStep::RenamePrevious) &&
         ::rename(copy.c_str(), previous.c_str()) == 0;
    if (!ok) {
        error = Reason("cannot keep the previous generation", previous);
        ::unlink(copy.c_str());
    }
    return ok;
}

// Makes the file at path its own previous generation: a hard link renamed over NAME.prev, so a
// crash at any moment leaves both names an old or a new complete version (a flushed copy where
// the folder has no hard links). A file that already holds the new bytes stays out of it, so
// the previous generation is the last different version (the game saves the same progress at
// a day's end and at the next change of screen).
bool KeepPrevious(const fs::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (!IsRegularAt(path) || HoldsBytes(path, bytes)) return true;
    // Already its previous generation (a save that died between its two renames): renaming a
    // link over another link of the same file would do nothing and leave the link behind.
    const fs::path previous = path.string() + FileService::PREVIOUS_SUFFIX;
    struct stat current {
    }, kept{};
    if (::lstat(path.c_str(), &current) == 0 && ::lstat(previous.c_str(), &kept) == 0 &&
        current.st_dev == kept.st_dev && current.st_ino == kept.st_ino)
        return true;
    fs::path link;
    for (int attempt = 0; attempt < 16; ++attempt) {
        link = path.string() + FileService::PREVIOUS_SUFFIX + "." + RandomDigits() + TEMP_SUFFIX;
        if (HardLink(path, link) == 0) {
            if (::rename(link.c_str(), previous.c_str()) == 0) return true;
            error = Reason("cannot keep the previous generation", previous);
            ::unlink(link.c_str());
            return false;
        }
        if (LinksUnsupported(errno)) return CopyOverPrevious(path, previous, error);
        if (errno != EEXIST) break;
    }
    error = Reason("cannot keep the previous generation of", path);
    return false;
}

}  // namespace

void FileService::SetFaultHook(std::function<bool(WriteStep)> hook) { FaultHook() = std::move(hook); }

void FileService::SetLinkRefusal(int error) { LinkRefusal() = error; }

std::string FileService::NotRegularKind(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "";
    return KindOf(st.st_mode);
}

std::string FileService::CannotWriteReason(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return path.string() + " is " + KindOf(st.st_mode);
        return ::access(path.c_str(), W_OK) == 0 ? "" : Reason("cannot write", path);
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (::stat(folder.c_str(), &st) != 0) return Reason("no folder", folder);
    if (!S_ISDIR(st.st_mode)) return folder.string() + " is not a folder";
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? "" : Reason("cannot write in", folder);
}

FileService::ReadResult FileService::ReadFile(const fs::path& path, std::size_t maxSize,
                                              std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    // Look before opening: opening a device or a FIFO can block or do something of its own.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        error = Reason("cannot open", path);
        return ReadResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path.string() + " is " + KindOf(st.st_mode) + ", not a regular file";
        return ReadResult::Failed;
    }
    // Non-blocking, and checked again once open, in case something else took its place.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = Reason("cannot open", path);
        return ReadResult::Failed;
    }
    auto fail = [&](std::string reason) {
        error = std::move(reason);
        ::close(fd);
        return ReadResult::Failed;
    };
    if (::fstat(fd, &st) != 0) return fail(Reason("cannot read", path));
    if (!S_ISREG(st.st_mode))
        return fail(path.string() + " is " + KindOf(st.st_mode) + ", not a regular file");
    if (static_cast<std::uint64_t>(st.st_size) > maxSize) return fail("file too large");
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(Reason("cannot read", path));
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() > maxSize) return fail("file too large");  // grew while being read
    }
    ::close(fd);
    return ReadResult::Read;
}

bool FileService::WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes, std::string& error,
                            bool flush) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    FileToWrite file;
    file.name = path.filename().string();
    file.bytes = &bytes;
    file.flush = flush;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        error = Reason("no folder", folder);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = folder.string() + " is not a folder";
        return false;
    }
    error = WriteFiles(folder, {file}).front();
    return error.empty();
}

std::vector<std::string> FileService::WriteFiles(const fs::path& folder,
                                                 const std::vector<FileToWrite>& files,
                                                 std::vector<std::string>* notes) {
    std::vector<std::string> errors(files.size());
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || Faulted(WriteStep::CreateFolder)) {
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
        if (!t.temporary.empty()) ::unlink(t.temporary.c_str());
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::vector<std::uint8_t>* bytes = files[i].bytes;
        Temporary& t = temps[i];
        t.path = folder / files[i].name;
        t.fd = Faulted(WriteStep::OpenTemporary) ? -1 : CreateTemporary(t.path, t.temporary);
        if (t.fd < 0) {
            errors[i] = Reason("cannot create a temporary for", t.path);
            t.temporary.clear();
            continue;
        }
        std::size_t done = 0;
        // The write step's hook runs halfway through, where a full disk or a crash would stop it.
        bool written = WriteUpTo(t.fd, *bytes, done, bytes->size() / 2);
        if (written && Faulted(WriteStep::Write)) {
            errno = ENOSPC;
            written = false;
        }
        if (!written || !WriteUpTo(t.fd, *bytes, done, bytes->size())) {
            drop(i, "cannot write", t.temporary);
            continue;
        }
        if (!files[i].flush) continue;
#if defined(__linux__)
        // Start writing it out now, so the flushes below find the other files on their way
        // and the disk sees the whole save at once instead of one file per journal commit.
        ::sync_file_range(t.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    }
    for (std::size_t i = 0; i < temps.size(); ++i) {
        Temporary& t = temps[i];
        if (t.fd < 0) continue;
        if (files[i].flush && (Faulted(WriteStep::Flush) || ::fsync(t.fd) != 0)) {
            drop(i, "cannot flush", t.temporary);
            continue;
        }
        const int closed = ::close(t.fd);
        t.fd = -1;
        if (closed != 0) drop(i, "cannot close", t.temporary);
    }
    // Each complete temporary on disk now swaps its old file for the new one.
    bool anyReplaced = false, anyFlushed = false;
    for (std::size_t i = 0; i < temps.size(); ++i) {
        const Temporary& t = temps[i];
        const FileToWrite& f = files[i];
        if (errors[i].empty() && f.needsPrevious && i > 0 && !errors[i - 1].empty()) {
            errors[i] = "kept as it was with " + files[i - 1].name + ", which was not saved";
            ::unlink(t.temporary.c_str());
        }
        if (!errors[i].empty()) continue;
        std::string error, keptAs;
        if (f.keepAsUnreadable) {
            // Its bytes go aside first; when they cannot, the file is not written over.
            if (!KeepUnreadable(t.path, keptAs, error)) {
                errors[i] = error;
                ::unlink(t.temporary.c_str());
                continue;
            }
            if (notes && !keptAs.empty()) notes->push_back(f.name + " kept as " + keptAs);
        } else if (f.keepPreviousGeneration && !KeepPrevious(t.path, *f.bytes, error) && notes) {
            notes->push_back(error);  // the new version is saved all the same
        }
        if (Faulted(WriteStep::Rename) || ::rename(t.temporary.c_str(), t.path.c_str()) != 0) {
            errors[i] = Reason("cannot replace", t.path);
            ::unlink(t.temporary.c_str());
            continue;
        }
        anyReplaced = true;
        anyFlushed = anyFlushed || f.flush;
    }
    if (!anyReplaced || !anyFlushed) return errors;
    // The new files are in place; flushing the folder once makes the renames durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        if ((Faulted(WriteStep::FlushFolder) || ::fsync(dir) != 0) && notes)
            notes->push_back("cannot flush folder " + folder.string() + ": " + std::strerror(errno));
        ::close(dir);
    }
    return errors;
}

bool FileService::IsTemporaryName(const std::string& name) {
    if (name.size() < TEMP_DIGITS + TEMP_SUFFIX.size() + 2) return false;
    if (name.compare(name.size() - TEMP_SUFFIX.size(), TEMP_SUFFIX.size(), TEMP_SUFFIX) != 0) return false;
    const std::size_t digits = name.size() - TEMP_SUFFIX.size() - TEMP_DIGITS;
    if (name[digits - 1] != '.') return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(digits),
                       name.end() - static_cast<std::ptrdiff_t>(TEMP_SUFFIX.size()),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void FileService::RemoveLeftTemporaries(const fs::path& folder) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        // unlink removes a link itself, never what it points at.
        if (IsTemporaryName(name)) ::unlink(e.path().c_str());
    }
}

FileService::FolderLock::Outcome FileService::FolderLock::Take(const fs::path& folder, std::string& error) {
    Release();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder.string() + ": " + ec.message();
        return Outcome::Unavailable;
    }
    const fs::path file = folder / LOCK_NAME;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot open the lock", file);
        return Outcome::Unavailable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = file.string() + " is not a regular file";
        ::close(fd);
        return Outcome::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool inUse = errno == EWOULDBLOCK;
        error = inUse ? "the data folder " + folder.string() + " is in use by another run of the game"
                      : Reason("cannot lock", file);
        ::close(fd);
        return inUse ? Outcome::InUse : Outcome::Unavailable;
    }
    _fd = fd;
    RemoveLeftTemporaries(folder);
    return Outcome::Taken;
}

void FileService::FolderLock::Release() {
    if (_fd < 0) return;
    ::close(_fd);  // closing the only descriptor releases the lock
    _fd = -1;
}

}  // namespace sc
