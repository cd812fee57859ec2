#include "platform/files/file_service.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace sc {
namespace {

namespace fs = std::filesystem;

class FileServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/stackchef-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        FileService::SetFaultHook(nullptr);
        FileService::SetLinkRefusal(0);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
    static std::string Text(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Put(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Write(const std::string& name, const std::string& text, bool keepPrevious = true,
                                   bool unreadable = false) {
        const std::vector<std::uint8_t> bytes = Bytes(text);
        FileService::FileToWrite f;
        f.name = name;
        f.bytes = &bytes;
        f.keepPreviousGeneration = keepPrevious;
        f.keepAsUnreadable = unreadable;
        std::vector<std::string> notes;
        FileService::WriteFiles(dir, {f}, &notes);
        return notes;
    }
    fs::path dir;
};

// Something planted in the folder where a save writes: nothing is ever followed, the file it
// points at keeps its bytes, and the save lands as a regular file of its own.
TEST_F(FileServiceTest, NothingPlantedInTheFolderIsFollowed) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& dir, const fs::path& victim)> plant;
    };
    const Case cases[] = {
        {"a link at the old fixed temporary name",
         [](const fs::path& d, const fs::path& v) { fs::create_symlink(v, d / "account.qorel.tmp"); }},
        {"a link at the file itself",
         [](const fs::path& d, const fs::path& v) { fs::create_symlink(v, d / "account.qorel"); }},
        {"a link at the previous generation",
         [](const fs::path& d, const fs::path& v) {
             Put(d / "account.qorel", "old");
             fs::create_symlink(v, d / "account.qorel.prev");
         }},
        {"a FIFO at the old fixed temporary name",
         [](const fs::path& d, const fs::path&) {
             ASSERT_EQ(::mkfifo((d / "account.qorel.tmp").c_str(), 0644), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        const fs::path victim = dir / "victim";
        Put(victim, "the player's other file");
        c.plant(dir / "data", victim);
        const std::vector<std::uint8_t> bytes = Bytes("new save");
        EXPECT_EQ(FileService::WriteFiles(dir / "data", {{"account.qorel", &bytes, false, true}}).front(),
                  "");
        EXPECT_EQ(Text(victim), "the player's other file");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "data" / "account.qorel")));
        EXPECT_EQ(Text(dir / "data" / "account.qorel"), "new save");
        struct stat st {};
        ASSERT_EQ(::stat((dir / "data" / "account.qorel").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0600, 0600u);
    }
}

// Each write takes a temporary of its own: two writes never meet at one name, and one left by
// a killed run is neither reused nor in the way.
TEST_F(FileServiceTest, TemporariesAreFreshAndLeftOnesAreRemovedUnderTheLock) {
    std::vector<std::string> seen;
    FileService::SetFaultHook([&](FileService::WriteStep s) {
        if (s == FileService::WriteStep::Rename)
            for (const auto& n : Names())
                if (FileService::IsTemporaryName(n)) seen.push_back(n);
        return false;
    });
    Write("quests.qorel", "one");
    Write("quests.qorel", "two");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0], seen[1]);
    FileService::SetFaultHook([](FileService::WriteStep s) {
        if (s == FileService::WriteStep::Rename) ::_exit(0);
        return false;
    });
    if (const pid_t child = ::fork(); child == 0) {
        Write("quests.qorel", "three");
        ::_exit(1);
    } else {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
    }
    FileService::SetFaultHook(nullptr);
    auto temporaries = [&] {
        int n = 0;
        for (const auto& name : Names()) n += FileService::IsTemporaryName(name);
        return n;
    };
    EXPECT_EQ(temporaries(), 1);
    EXPECT_EQ(Text(dir / "quests.qorel"), "two");
    FileService::FolderLock lock;
    std::string error;
    ASSERT_EQ(lock.Take(dir, error), FileService::FolderLock::Outcome::Taken) << error;
    EXPECT_EQ(temporaries(), 0);
    EXPECT_EQ(Text(dir / "quests.qorel"), "two");
}

// Only regular files are read; anything else is refused at once with what it is.
TEST_F(FileServiceTest, OnlyRegularFilesAreRead) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_directories(dir / "folder");
    Put(dir / "big", std::string(100, 'x'));
    Put(dir / "fine", "fine");
    fs::create_symlink(dir / "fine", dir / "link");
    struct Case {
        fs::path path;
        FileService::ReadResult result;
        const char* says;
    };
    const Case cases[] = {
        {dir / "fifo", FileService::ReadResult::Failed, "is a FIFO, not a regular file"},
        {"/dev/zero", FileService::ReadResult::Failed, "is a character device, not a regular file"},
        {dir / "folder", FileService::ReadResult::Failed, "is a folder, not a regular file"},
        {dir / "big", FileService::ReadResult::Failed, "file too large"},
        {dir / "nothing", FileService::ReadResult::Missing, ""},
        {dir / "fine" / "below", FileService::ReadResult::Missing, ""},
        {dir / "fine", FileService::ReadResult::Read, ""},
        {dir / "link", FileService::ReadResult::Read, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::vector<std::uint8_t> bytes;
        std::string error;
        EXPECT_EQ(FileService::ReadFile(c.path, 50, bytes, error), c.result);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        if (c.result == FileService::ReadResult::Read) {
            EXPECT_EQ(bytes, Bytes("fine"));
        }
    }
    EXPECT_EQ(FileService::NotRegularKind(dir / "fifo"), "a FIFO");
    EXPECT_EQ(FileService::NotRegularKind(dir / "fine"), "");
}

// The replaced version stays as NAME.prev; a file that failed to load is kept aside instead
// (at most three of them), so a damaged file never pushes out a good previous generation.
TEST_F(FileServiceTest, ThePreviousGenerationAndUnreadableFilesAreKept) {
    Write("account.qorel", "one");
    EXPECT_FALSE(fs::exists(dir / "account.qorel.prev"));
    Write("account.qorel", "two");
    EXPECT_EQ(Text(dir / "account.qorel.prev"), "one");
    Write("account.qorel", "three");
    EXPECT_EQ(Text(dir / "account.qorel.prev"), "two");
    // The same bytes again (a day's end, then the change of screen) keep the last different one.
    Write("account.qorel", "three");
    EXPECT_EQ(Text(dir / "account.qorel.prev"), "two");
    Put(dir / "account.qorel", "damaged");
    for (int k = 0; k < 5; ++k) {
        const std::vector<std::string> notes =
            Write("account.qorel", "good " + std::to_string(k), true, true);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].rfind("account.qorel kept as account.qorel.unreadable-", 0), 0u) << notes[0];
        Put(dir / "account.qorel", "damaged " + std::to_string(k));
    }
    EXPECT_EQ(Text(dir / "account.qorel.prev"), "two");
    std::vector<std::string> kept;
    for (const auto& n : Names())
        if (n.rfind("account.qorel.unreadable-", 0) == 0) kept.push_back(Text(dir / n));
    EXPECT_EQ(kept, (std::vector<std::string>{"damaged 1", "damaged 2", "damaged 3"}));
}

// A file system without hard links (the browser's refuses them with EMLINK, FAT with EPERM):
// the previous generation is a copy of its own, kept just as a link would be. A refusal that
// is a failing disk rather than missing links makes no copy; the save goes on all the same.
TEST_F(FileServiceTest, WhereTheFolderHasNoHardLinksThePreviousGenerationIsACopy) {
    struct Case {
        const char* what;
        int refusal;
        bool copied;
    };
    const Case cases[] = {
        {"EMLINK", EMLINK, true},   {"EPERM", EPERM, true},
        {"ENOTSUP", ENOTSUP, true}, {"EOPNOTSUPP", EOPNOTSUPP, true},
        {"ENOSYS", ENOSYS, true},   {"EXDEV", EXDEV, true},
        {"EIO", EIO, false},        {"ENOSPC", ENOSPC, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write("account.qorel", "one");
        Write("account.qorel", "two");
        ASSERT_EQ(Text(dir / "account.qorel.prev"), "one");
        // Something planted at the copy's place is replaced, never followed.
        const fs::path victim = dir / "victim";
        Put(victim, "the player's other file");
        fs::remove(dir / "account.qorel.prev");
        fs::create_symlink(victim, dir / "account.qorel.prev");
        FileService::SetLinkRefusal(c.refusal);
        const std::vector<std::string> notes = Write("account.qorel", "three");
        EXPECT_EQ(Text(dir / "account.qorel"), "three");
        EXPECT_EQ(Text(victim), "the player's other file");
        if (c.copied) {
            EXPECT_TRUE(notes.empty()) << notes.front();
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "account.qorel.prev")));
            EXPECT_EQ(Text(dir / "account.qorel.prev"), "two");
            struct stat current {
            }, previous{};
            ASSERT_EQ(::stat((dir / "account.qorel").c_str(), &current), 0);
            ASSERT_EQ(::stat((dir / "account.qorel.prev").c_str(), &previous), 0);
            EXPECT_NE(current.st_ino, previous.st_ino);
            // The same bytes again keep the last different version, as with links.
            Write("account.qorel", "three");
            EXPECT_EQ(Text(dir / "account.qorel.prev"), "two");
            Write("account.qorel", "four");
            EXPECT_EQ(Text(dir / "account.qorel.prev"), "three");
        } else {
            ASSERT_EQ(notes.size(), 1u);
            EXPECT_EQ(notes[0].rfind("cannot keep the previous generation of", 0), 0u) << notes[0];
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "account.qorel.prev")));
        }
        for (const auto& n : Names()) EXPECT_FALSE(FileService::IsTemporaryName(n)) << n;
        FileService::SetLinkRefusal(0);
    }
}

// The copy fails halfway or cannot be renamed: the new version is saved all the same, the
// previous generation stays what it was, and no temporary is left behind.
TEST_F(FileServiceTest, ACopyOfThePreviousGenerationThatFailsChangesNothingElse) {
    for (FileService::WriteStep failing :
         {FileService::WriteStep::CopyPrevious, FileService::WriteStep::RenamePrevious}) {
        SCOPED_TRACE(static_cast<int>(failing));
        fs::remove_all(dir);
        fs::create_directories(dir);
        FileService::SetLinkRefusal(EMLINK);
        Write("account.qorel", "one");
        Write("account.qorel", "two");
        FileService::SetFaultHook([failing](FileService::WriteStep s) { return s == failing; });
        const std::vector<std::string> notes = Write("account.qorel", "three");
        FileService::SetFaultHook(nullptr);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].rfind("cannot keep the previous generation", 0), 0u) << notes[0];
        EXPECT_EQ(Text(dir / "account.qorel"), "three");
        EXPECT_EQ(Text(dir / "account.qorel.prev"), "one");
        for (const auto& n : Names()) EXPECT_FALSE(FileService::IsTemporaryName(n)) << n;
    }
}

// The process dies at each step of a save that copies its previous generation: afterwards the
// file is its old or its new version, NAME.prev a complete earlier one, and what the crash left
// goes once the folder is locked again.
TEST_F(FileServiceTest, ASaveThatCopiesItsPreviousGenerationSurvivesACrashAtEveryStep) {
    using Step = FileService::WriteStep;
    struct Case {
        Step dying;
        const char* file;      // what the file holds afterwards
        const char* previous;  // and its previous generation
    };
    const Case cases[] = {
        {Step::Write, "two", "one"},        {Step::Flush, "two", "one"},
        {Step::CopyPrevious, "two", "one"}, {Step::RenamePrevious, "two", "one"},
        {Step::Rename, "two", "two"},       {Step::FlushFolder, "three", "two"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dying));
        fs::remove_all(dir);
        fs::create_directories(dir);
        FileService::SetLinkRefusal(EMLINK);
        Write("account.qorel", "one");
        Write("account.qorel", "two");
        if (const pid_t child = ::fork(); child == 0) {
            FileService::SetFaultHook([&](Step s) {
                if (s == c.dying) ::_exit(0);
                return false;
            });
            Write("account.qorel", "three");
            ::_exit(1);
        } else {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        EXPECT_EQ(Text(dir / "account.qorel"), c.file);
        EXPECT_EQ(Text(dir / "account.qorel.prev"), c.previous);
        FileService::FolderLock lock;
        std::string error;
        ASSERT_EQ(lock.Take(dir, error), FileService::FolderLock::Outcome::Taken) << error;
        for (const auto& n : Names()) EXPECT_FALSE(FileService::IsTemporaryName(n)) << n;
        lock.Release();
        // And the next save goes on from there.
        Write("account.qorel", "four");
        EXPECT_EQ(Text(dir / "account.qorel"), "four");
        EXPECT_EQ(Text(dir / "account.qorel.prev"), c.file);
    }
}

// One run at a time on a folder: a second lock is refused while the first is held (also by
// another process), and free again once it is let go.
TEST_F(FileServiceTest, TheFolderLockKeepsASecondRunOut) {
    FileService::FolderLock first, second;
    std::string error;
    ASSERT_EQ(first.Take(dir / "data", error), FileService::FolderLock::Outcome::Taken) << error;
    EXPECT_EQ(second.Take(dir / "data", error), FileService::FolderLock::Outcome::InUse);
    EXPECT_NE(error.find("is in use by another run of the game"), std::string::npos) << error;
    if (const pid_t child = ::fork(); child == 0) {
        FileService::FolderLock other;
        std::string e;
        ::_exit(other.Take(dir / "data", e) == FileService::FolderLock::Outcome::InUse ? 0 : 1);
    } else {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    first.Release();
    EXPECT_EQ(second.Take(dir / "data", error), FileService::FolderLock::Outcome::Taken) << error;
    // A folder where no lock can be made is not "in use".
    Put(dir / "plain", "a file");
    FileService::FolderLock third;
    EXPECT_EQ(third.Take(dir / "plain", error), FileService::FolderLock::Outcome::Unavailable);
}

TEST_F(FileServiceTest, AWriteAskedOfAPlaceThatCannotTakeItSaysWhy) {
    Put(dir / "plain", "a file");
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    struct Case {
        fs::path path;
        const char* says;
    };
    const Case cases[] = {
        {dir / "missing" / "x.png", "no folder"},
        {dir / "plain" / "x.png", "is not a folder"},
        {dir / "folder", "is a folder"},
        {dir / "fifo", "is a FIFO"},
        {dir / "new.png", ""},
        {dir / "plain", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const std::string why = FileService::CannotWriteReason(c.path);
        if (*c.says == '\0') {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
        }
    }
    std::string error;
    EXPECT_FALSE(FileService::WriteFile(dir / "missing" / "x.png", Bytes("x"), error));
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace
}  // namespace sc
