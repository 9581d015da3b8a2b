// Inputs that once broke a reader of outside data, kept under
// tests/regressions/<target>/ and replayed through the same functions the
// fuzz targets call (tests/fuzz/fuzz_bodies.h). Each runs in a child
// process of its own, so one that crashes or hangs is named and the rest
// still run: each must finish cleanly (exit 0, no sanitizer report) within
// a generous bound and under 1 GB of memory -- a damaged file must not
// stall the game or eat the machine either.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/fuzz/fuzz_bodies.h"

namespace fs = std::filesystem;

// Test names show the target's name, not its bytes.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

const double kHangSeconds = 60;
const long kMemoryLimitKb = 1024 * 1024;

// "ok", or what went wrong with the input.
std::string runInChild(int (*body)(const uint8_t*, size_t), const std::vector<uint8_t>& bytes) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) _exit(body(bytes.data(), bytes.size()));
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kHangSeconds);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        struct rusage usage {};
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
            if (WEXITSTATUS(status) != 0) return "exit code " + std::to_string(WEXITSTATUS(status));
            if (usage.ru_maxrss > kMemoryLimitKb) return "used " + std::to_string(usage.ru_maxrss / 1024) + " MB";
            return "ok";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return "still running after " + std::to_string((int)kHangSeconds) + " s";
}

class Regressions : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(Regressions, EveryKeptInputRunsCleanly) {
    fs::path dir = fs::path(SOURCE_DIR) / "tests" / "regressions" / GetParam().name;
    if (!fs::is_directory(dir)) GTEST_SKIP() << "nothing kept for " << GetParam().name;
    std::vector<fs::path> inputs;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) inputs.push_back(e.path());
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& p : inputs) {
        std::ifstream in(p, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(runInChild(GetParam().body, bytes), "ok") << p.string();
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Regressions, ::testing::ValuesIn(kFuzzTargets, kFuzzTargets + kFuzzTargetCount),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.name); });

}  // namespace
