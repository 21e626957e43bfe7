// Safe writes: a file is always its old contents or its new ones, whole, whatever happens during
// the write (a kill, a full or read-only disk), and nothing planted beside it is opened or followed.

#include "engine/SafeFile.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/SceneFixture.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// The names in `dir` other than `keep`.
std::vector<std::string> Others(const fs::path& dir, const std::vector<std::string>& keep) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (std::find(keep.begin(), keep.end(), name) == keep.end()) out.push_back(name);
    }
    return out;
}

class SafeFileTest : public ::testing::Test {
protected:
    void TearDown() override { SetSafeWriteFaultHook({}); }
    TempDir tmp;
};

TEST_F(SafeFileTest, ReplacesTheFileWholeAndLeavesNoTemporary) {
    const fs::path file = tmp / "scene.json";
    std::string why;
    ASSERT_TRUE(WriteFileSafely(file, "first\n", &why)) << why;
    ASSERT_TRUE(WriteFileSafely(file, "second\n", &why)) << why;
    EXPECT_EQ(ReadFile(file), "second\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_TRUE(Others(tmp.path(), {"scene.json"}).empty());
    ASSERT_TRUE(WriteFileSafely(file, "", &why, {.mode = 0600, .beforeReplace = {}})) << why;
    EXPECT_EQ(ReadFile(file), "");
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A rewrite keeps the mode the file has.
    ::chmod(file.c_str(), 0750);
    ASSERT_TRUE(WriteFileSafely(file, "third\n", &why)) << why;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0750u);
}

struct FaultCase {
    SafeWriteStep step;
    int err;
    const char* said;
};

TEST_F(SafeFileTest, AFailingStepLeavesTheOldFileWholeAndSaysWhy) {
    const std::vector<FaultCase> cases = {
        {SafeWriteStep::Create, EROFS, "cannot create a temporary beside"},
        {SafeWriteStep::Create, EACCES, "Permission denied"},
        {SafeWriteStep::Write, ENOSPC, "No space left on device"},
        {SafeWriteStep::Write, EDQUOT, "cannot write"},
        {SafeWriteStep::Sync, EIO, "cannot sync"},
        {SafeWriteStep::Rename, EROFS, "cannot rename"},
    };
    const fs::path file = tmp / "prefs.json";
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.said);
        WriteFile(file, "old and whole\n");
        SetSafeWriteFaultHook(
            [&](SafeWriteStep step, const fs::path&) { return step == c.step ? c.err : 0; });
        std::string why;
        EXPECT_FALSE(WriteFileSafely(file, std::string(100000, 'n'), &why));
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
        EXPECT_NE(why.find(file.string()), std::string::npos) << why;
        EXPECT_EQ(ReadFile(file), "old and whole\n");
        EXPECT_TRUE(Others(tmp.path(), {"prefs.json"}).empty());
        SetSafeWriteFaultHook({});
    }
    // A folder that cannot be synced after the rename: the new file is in place, and said to be
    // less durable than asked.
    SetSafeWriteFaultHook(
        [](SafeWriteStep step, const fs::path&) { return step == SafeWriteStep::SyncFolder ? EIO : 0; });
    std::string why;
    EXPECT_FALSE(WriteFileSafely(file, "new\n", &why));
    EXPECT_NE(why.find("cannot sync folder"), std::string::npos) << why;
    EXPECT_EQ(ReadFile(file), "new\n");
}

TEST_F(SafeFileTest, AReadOnlyFolderRefusesTheWriteAndKeepsTheFile) {
    const fs::path dir = tmp / "data";
    WriteFile(dir / "prefs.json", "old\n");
    ::chmod(dir.c_str(), 0555);
    if (::access(dir.c_str(), W_OK) == 0) {
        ::chmod(dir.c_str(), 0755);
        GTEST_SKIP() << "running with rights that ignore a folder's mode (the fault tests cover EROFS)";
    }
    std::string why;
    EXPECT_FALSE(WriteFileSafely(dir / "prefs.json", "new\n", &why));
    EXPECT_NE(why.find("Permission denied"), std::string::npos) << why;
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(ReadFile(dir / "prefs.json"), "old\n");
}

TEST_F(SafeFileTest, SomethingOtherThanAFileAtTheTargetIsLeftAlone) {
    const fs::path target = tmp / "elsewhere.txt";
    WriteFile(target, "not ours\n");
    const fs::path link = tmp / "link.json", fifo = tmp / "fifo.json", folder = tmp / "folder.json";
    fs::create_symlink(target, link);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder);
    for (const fs::path& p : {link, fifo, folder}) {
        SCOPED_TRACE(p.string());
        std::string why;
        EXPECT_FALSE(WriteFileSafely(p, "overwritten\n", &why));
        EXPECT_NE(why.find("is not a regular file"), std::string::npos) << why;
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(ReadFile(target), "not ours\n");
}

TEST_F(SafeFileTest, AFifoOrALinkAtATemporaryNameIsNeverOpenedOrFollowed) {
    // Planted at the fixed temporary name older versions opened, and at a name of the unique
    // form: each write makes a fresh name exclusively, so neither is ever opened.
    const fs::path file = tmp / "remote-config.json";
    const fs::path victim = tmp / "victim.txt";
    WriteFile(victim, "keep me\n");
    fs::create_symlink(victim, tmp / "remote-config.json.tmp");
    ASSERT_EQ(::mkfifo((tmp / "remote-config.json.tmp.AAAAAA").c_str(), 0600), 0);
    for (int i = 0; i < 20; ++i) {
        std::string why;
        // A FIFO opened for writing would block here for good; a followed link would overwrite
        // the victim.
        ASSERT_TRUE(WriteFileSafely(file, "values " + std::to_string(i) + "\n", &why)) << why;
    }
    EXPECT_EQ(ReadFile(file), "values 19\n");
    EXPECT_EQ(ReadFile(victim), "keep me\n");
    // Clean-up of cut-short writes removes regular temporaries only.
    WriteFile(tmp / "remote-config.json.tmp.BBBBBB", "cut short");
    RemoveStaleTemporaries(file);
    EXPECT_FALSE(fs::exists(tmp / "remote-config.json.tmp.BBBBBB"));
    EXPECT_TRUE(fs::is_symlink(tmp / "remote-config.json.tmp"));
    EXPECT_EQ(fs::status(tmp / "remote-config.json.tmp.AAAAAA").type(), fs::file_type::fifo);
}

// The child rewrites the file with one of two large contents, alternately, until killed.
[[noreturn]] void RunWritingChild(const fs::path& file, const std::string& a, const std::string& b) {
    for (int i = 0;; ++i)
        if (!WriteFileSafely(file, i % 2 ? a : b)) ::_exit(3);
}

TEST_F(SafeFileTest, AWriterKilledAtAnyMomentLeavesOneWholeVersion) {
    const fs::path file = tmp / "big.json";
    const std::string a(3 << 20, 'a'), b(2 << 20, 'b');
    ASSERT_TRUE(WriteFileSafely(file, a));
    std::mt19937 rng(7u);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunWritingChild(file, a, b);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::string now = ReadFile(file);
        ASSERT_TRUE(now == a || now == b) << now.size() << " bytes";
    }
    RemoveStaleTemporaries(file);
    EXPECT_TRUE(Others(tmp.path(), {"big.json"}).empty());
}

}  // namespace
}  // namespace engine
