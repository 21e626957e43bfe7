#pragma once
/// Shared helpers for tests that run real scenes through the real loop: a fixture that gives
/// every test a fresh engine, an inline-scene loader, and a way to run the built game binary.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Time.hpp"

namespace testsupport {

/// Reads a whole file; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

/// A fresh folder under the system temp folder, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "starlock-test-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) _path = buf.data();
    }
    ~TempDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

/// Every test gets its own engine (which resets time, input, the random generator, the scene
/// manager and the template cache), an empty log and an in-memory preference store.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        engine::EngineConfig config;
        config.assetRoot = STARLOCK_ASSET_DIR;
        _engine = std::make_unique<engine::Engine>(config);
        engine::SceneManager::ClearSceneLoadedListeners();
    }
    void TearDown() override { _engine.reset(); }

    engine::Engine& eng() { return *_engine; }
    engine::World& world() { return _engine->world(); }
    void Frames(int count, float dt = 1.0f / 60.0f) { _engine->RunFrames(count, dt); }

    /// Parses and builds an inline scene into the running world. Fails the test on errors
    /// unless `expectErrors` is set; the result carries the errors either way.
    engine::LoadResult LoadInline(const std::string& json, const std::string& file = "inline.json",
                                  bool expectErrors = false) {
        engine::LoadResult result;
        auto parsed = engine::SceneLoader::Parse(json, file, result.errors);
        if (parsed) result = engine::SceneLoader::BuildScene(*parsed, file);
        if (!expectErrors) {
            EXPECT_TRUE(result.ok()) << result.ErrorText();
        }
        return result;
    }

    std::unique_ptr<engine::Engine> _engine;
};

struct ProcessResult {
    int exitCode = -1;
    std::string output;     // stdout and stderr together
    bool timedOut = false;  // killed at the time limit (exitCode is then 128 + SIGKILL)
};

/// Runs the built game binary with these arguments and waits for it, at most `limitSeconds` of
/// wall-clock time: a run still going then is killed, and the result says so in `timedOut` and
/// in its output, so that a game that never ends fails its test instead of hanging the suite.
inline ProcessResult RunStarlock(const std::vector<std::string>& args, double limitSeconds = 300) {
    ProcessResult result;
    char name[] = "/tmp/starlock-out-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) return result;
    // The argument list is built before the fork: a test may run server threads, and a child of
    // a threaded process must not allocate (a lock another thread held at the fork stays held).
    std::string binary = STARLOCK_BINARY;
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    argv.push_back(binary.data());
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fd, 1);
        dup2(fd, 2);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    close(fd);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.output = ReadFile(name);
    if (result.timedOut)
        result.output += "\n[still running after " + std::to_string(limitSeconds) + " s: killed]\n";
    unlink(name);
    return result;
}

}  // namespace testsupport
