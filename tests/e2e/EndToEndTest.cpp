// The real app against the real local backend, each its own process, the way
// scripts/run starts them: the backend on a free loopback port with a fresh
// state folder, the app headless with fresh data and cache folders and the
// configuration the backend wrote for that port.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/AppConfig.h"
#include "net/APIHandler.h"
#include "net/TokenFiles.h"
#include "model/account/LoginRecords.h"
#include "platform/Files.h"
#include "platform/crypto/Uuid.h"
#include "platform/image/ImageDecoder.h"
#include "support/Harness.h"

// POSIX leaves it to the program to declare this variable. It is handed to posix_spawn so that the
// children inherit the test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Long enough for the intro, the launch bar, its downloads and one transition.
constexpr double kRunSeconds = 6;

// A missing or unreadable file gives an empty string, so this can be used inside failure messages
// without a check of its own.
std::string ReadFile(const fs::path& path) { return platform::Files::ReadAll(path.string()).value_or(""); }

// A child process with its standard output and error in a file.
class Process {
public:
    // The child opens the output file itself and then points standard error at it, so both streams
    // end up in one file in the order they were written.
    Process(const std::vector<std::string>& args, const fs::path& output) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        std::vector<char*> argv;
        // These pointers reach into the strings of args, which outlive the spawn call. The cast is
        // needed because posix_spawn takes pointers to non-const characters.
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // There is no search through PATH, so the first argument has to be a path to the program.
        // After a failure the pid of -1 makes Running() false and Stop() do nothing.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // Stops the child on every way out of a scope, so a failed assertion leaves no backend or app
    // running.
    ~Process() { Stop(); }
    // Two copies would both signal and wait for the same child.
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return pid_ > 0; }
    // Asking also collects the child once it has ended. From then on exited_ answers, because the
    // system may give the pid to another process and it must not be waited for or signalled again.
    bool Running() {
        if (pid_ <= 0 || exited_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) Finish(status);
        return !exited_;
    }
    // The exit status once it has ended within the limit; none after killing it.
    std::optional<int> Wait(double limitSeconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(limitSeconds);
        while (Running() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Asked once more after the loop, since the child may have ended during the last sleep.
        // Only one that is still running is killed and reported as having no status.
        if (Running()) {
            Stop();
            return std::nullopt;
        }
        return exitStatus_;
    }
    void Stop() {
        if (!Running()) return;
        kill(pid_, SIGTERM);
        int status = 0;
        // Waits for the child to be gone before returning, so its files can be read or deleted
        // afterwards.
        waitpid(pid_, &status, 0);
        Finish(status);
    }

private:
    void Finish(int status) {
        exited_ = true;
        // A child ended by a signal counts as -1, so a crash can never pass for the exit status 0.
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t pid_ = -1;
    bool exited_ = false;
    int exitStatus_ = -1;
};

// One line of the backend's request log: "GET /path?query [Set] 200[ refused: why]".
struct LoggedRequest {
    std::string method;
    std::string target;
    std::string headerSet;
    int status = 0;
    std::string refusal;
    std::string line;
};

std::vector<LoggedRequest> ParseLog(const std::string& text) {
    // For "GET /banners?type=login [Basic] 200" the groups are the method, the target, the header
    // set and the status. The refusal is optional and comes out empty when the line ends after the
    // status.
    static const std::regex kLine(R"(^(\S+) (\S+) \[(\w+)\] (-?\d+)(?: refused: (.*))?$)");
    std::vector<LoggedRequest> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        LoggedRequest r;
        r.line = line;
        if (std::regex_match(line, m, kLine)) {
            r.method = m[1];
            r.target = m[2];
            r.headerSet = m[3];
            r.status = std::stoi(m[4]);
            r.refusal = m[5];
        }
        // A line that does not match is kept too, with its text but an empty method.
        // ExpectNothingRefused then reports it, where dropping it would hide a damaged log.
        out.push_back(r);
    }
    return out;
}

// Picks the scene names, in order, out of everything else the app prints: "scene: " has seven
// characters, so "scene: Video" gives "Video".
std::vector<std::string> Scenes(const std::string& output) {
    std::vector<std::string> scenes;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("scene: ", 0) == 0) scenes.push_back(line.substr(7));
    return scenes;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += (out.empty() ? "" : " > ") + s;
    return out;
}

// Gives each test its own folder and its own backend, which is ready to answer once SetUp has
// passed. Tests run the app with RunApp and then judge it from outside, by its exit status, its
// printed scenes and the backend's request log.
class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side apart. The name of a
        // parameterised test contains a slash, which simply becomes one more folder level.
        base_ = fs::temp_directory_path() /
                ("qorv-e2e-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Pids come round again, so a folder of this name may be left from an earlier run, and its
        // state would no longer be fresh.
        fs::remove_all(base_);
        fs::create_directories(base_);
        dataDir = base_ / "data";
        cacheDir = base_ / "cache";
        stateDir = base_ / "state";
        configFile = base_ / "AppConfig.json";
        fs::create_directories(dataDir);
        fs::create_directories(cacheDir);
        // Port 0 lets the system choose a free one. The test never learns the number itself: it
        // reaches the app through the configuration the backend writes.
        backend_ = std::make_unique<Process>(
            std::vector<std::string>{QORV_BACKEND_EXECUTABLE, "--port", "0", "--state", stateDir.string(),
                                     "--write-app-config", configFile.string(), "--quiet"},
            base_ / "backend.out");
        ASSERT_TRUE(backend_->Started());
        const auto end = Clock::now() + std::chrono::seconds(10);
        // The file can exist before it has any content, so its size is checked as well. A backend
        // that has already ended stops the wait early instead of using up the ten seconds.
        while (Clock::now() < end && backend_->Running() && (!fs::exists(configFile) || fs::file_size(configFile) == 0))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(fs::exists(configFile) && fs::file_size(configFile) > 0)
            << "the backend wrote no configuration: " << ReadFile(base_ / "backend.out");
    }

    void TearDown() override {
        // The backend goes first, because it keeps its log and state in the folder deleted next.
        backend_.reset();
        fs::remove_all(base_);
    }

    struct Run {
        // Empty when the app had to be killed at the time limit, which no comparison with 0
        // accepts.
        std::optional<int> status;
        std::string output;
        std::vector<std::string> scenes;
    };

    // The real app, headless, for kRunSeconds of its own time.
    Run RunApp(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{QORV_APP_EXECUTABLE, "--headless", "--seconds", std::to_string(kRunSeconds),
                                      "--data-dir", dataDir.string(), "--cache-dir", cacheDir.string(),
                                      "--config", configFile.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        Run run;
        {
            Process app(args, base_ / "app.out");
            // Thirty seconds on top of the app's own six allow for a slow machine. An app that
            // ends by itself returns sooner.
            run.status = app.Wait(kRunSeconds + 30);
        }
        // Read only after the block above has ended the process, so the output is complete.
        run.output = ReadFile(base_ / "app.out");
        run.scenes = Scenes(run.output);
        return run;
    }

    std::vector<LoggedRequest> BackendLog() const { return ParseLog(ReadFile(stateDir / "requests.log")); }

    // Every request the backend saw passed its checks and was answered with success.
    void ExpectNothingRefused() const {
        auto log = BackendLog();
        // Without this an empty log would pass, since the loop would have nothing to check.
        ASSERT_FALSE(log.empty()) << "the backend saw nothing";
        for (const auto& r : log) {
            EXPECT_FALSE(r.method.empty()) << "unreadable log line: " << r.line;
            EXPECT_TRUE(r.refusal.empty()) << r.line;
            EXPECT_TRUE(r.status >= 200 && r.status < 400) << r.line;
        }
    }

    // Compares only the start of the target, so "/users/" also finds "/users/v2/user". The result
    // points into the given vector, which the caller has to keep in a variable for as long as it
    // uses the result.
    static const LoggedRequest* FindRequest(const std::vector<LoggedRequest>& log, const std::string& method,
                                            const std::string& targetPrefix) {
        for (const auto& r : log)
            if (r.method == method && r.target.rfind(targetPrefix, 0) == 0) return &r;
        return nullptr;
    }

    fs::path dataDir, cacheDir, stateDir, configFile;

private:
    fs::path base_;
    std::unique_ptr<Process> backend_;
};

TEST_F(EndToEndTest, AFirstLaunchLandsOnTheLoginSceneWithTheBackendsBanners) {
    const fs::path shot = dataDir.parent_path() / "landing.png";
    // The picture is taken half a second before the run ends, at 5.5 of 6 seconds, when the
    // landing should have settled.
    Run run = RunApp({"--screenshot", shot.string(), "--screenshot-at", std::to_string(kRunSeconds - 0.5)});
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_FALSE(run.scenes.empty()) << run.output;
    EXPECT_EQ(run.scenes.front(), "Video") << Joined(run.scenes);
    EXPECT_NE(std::find(run.scenes.begin(), run.scenes.end(), "Launch"), run.scenes.end()) << Joined(run.scenes);
    EXPECT_EQ(run.scenes.back(), "LoginScene") << Joined(run.scenes);

    auto log = BackendLog();
    const LoggedRequest* teams = FindRequest(log, "GET", "/teams/mobile/teams");
    ASSERT_NE(teams, nullptr) << ReadFile(stateDir / "requests.log");
    EXPECT_EQ(teams->headerSet, "none") << teams->line;
    const LoggedRequest* banners = FindRequest(log, "GET", "/banners?type=login");
    ASSERT_NE(banners, nullptr) << ReadFile(stateDir / "requests.log");
    EXPECT_EQ(banners->headerSet, "Basic") << banners->line;
    // No session yet: the landing asks for no user record.
    EXPECT_EQ(FindRequest(log, "GET", "/users/"), nullptr);
    ExpectNothingRefused();

    // The landing shows the first banner the launch download cached.
    std::string error;
    auto banner = platform::ImageDecoder::Decode(ReadFile(cacheDir / "LaunchBanners" / "0"), "0", &error);
    ASSERT_TRUE(banner) << "no cached banner: " << error;
    auto picture = platform::ImageDecoder::Decode(ReadFile(shot), "landing", &error);
    ASSERT_TRUE(picture) << error;
    // Banners are a colour taken from their name, shaded and striped: about its mean colour.
    double mean[3] = {0, 0, 0};
    // Pixels are four bytes each, and the fourth, alpha, is left out of the mean. The sums are
    // then divided by the number of pixels, a quarter of the byte count.
    for (size_t i = 0; i + 3 < banner->pixels.size(); i += 4)
        for (int c = 0; c < 3; ++c) mean[c] += banner->pixels[i + c];
    for (double& m : mean) m /= static_cast<double>(banner->pixels.size() / 4);
    size_t matching = 0;
    const size_t total = picture->pixels.size() / 4;
    for (size_t i = 0; i + 3 < picture->pixels.size(); i += 4) {
        bool near = true;
        // All three channels must lie within 60 of the banner's mean: with a mean red of 120,
        // values from 60 to 180 count. The wide margin leaves room for shading and stripes.
        for (int c = 0; c < 3; ++c) near = near && std::abs(picture->pixels[i + c] - mean[c]) <= 60;
        matching += near;
    }
    // Asks for more than a tenth of the picture without dividing: of 1,000 pixels at least 101
    // have to match.
    EXPECT_GT(matching * 10, total) << "the banner covers " << matching << " of " << total << " pixels";
}

// Logs in as a new guest against the running backend with the app's own client,
// marks the guest's tour as done and stores the session in the data folder the
// way the app does.
class GuestSession {
public:
    GuestSession(const fs::path& dataDir, const fs::path& cacheDir, const fs::path& configFile)
        : harness_(test::Harness::Options{dataDir.string(), cacheDir.string(), true}) {
        // The configuration in use is overwritten in place with the one for this backend. If
        // either is missing, api_ stays null and Store() returns false.
        std::unique_ptr<AppConfig> pointed(AppConfig::FromJson(ReadFile(configFile)));
        AppConfig* config = AppConfig::Instance();
        if (!pointed || !config) return;
        *config = *pointed;
        api_ = API::APIHandler::FindOrCreate();
    }

    // Each step needs the one before it, and the first failure ends the whole with false: log in,
    // store the tokens, mark the tour as done, then record that the guest has played.
    bool Store() {
        if (!api_) return false;
        API::GuestLoginModel login;
        login.loginType = "guest";
        login.guestId = platform::Uuid::NewV4();
        // Empty means no reply yet, while a pair holding false means the login failed. The wait
        // needs to tell the two apart.
        std::optional<std::pair<bool, API::TokenModel>> reply;
        api_->UserLogin(API::ELoginType::Guest, login, [&](bool ok, const API::TokenModel& t) { reply = {ok, t}; });
        if (!Await([&] { return reply.has_value(); }) || !reply->first) return false;
        if (!API::TokenFiles::StoreGuestStart(reply->second, login.guestId)) return false;

        std::optional<bool> updated;
        api_->UpdateUserDetails({{"attributes", R"({"on_boarding":1})"}}, "", "", "", [&](bool ok) { updated = ok; });
        if (!Await([&] { return updated.has_value(); }) || !*updated) return false;
        // The guest has played: the start-up takes the guest home.
        return API::TokenFiles::MarkGuestGameSession(true);
    }

private:
    // The replies come from another process, so this waits in real time, for at most ten seconds,
    // instead of stepping a simulated clock.
    bool Await(const std::function<bool()>& pred) { return harness_.RunUntilReal(pred, 10); }

    test::Harness harness_;
    API::APIHandler* api_ = nullptr;
};

TEST_F(EndToEndTest, AStoredGuestSessionGoesHome) {
    {
        // The inner scope ends the session and its harness before the app starts, so the two never
        // use the same data folder at once.
        GuestSession guest(dataDir, cacheDir, configFile);
        ASSERT_TRUE(guest.Store());
    }
    ASSERT_TRUE(fs::exists(dataDir / "token.qorvcache"));
    Run run = RunApp();
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_FALSE(run.scenes.empty()) << run.output;
    EXPECT_EQ(run.scenes.back(), "HomeScene") << Joined(run.scenes) << "\n" << ReadFile(stateDir / "requests.log");
    auto log = BackendLog();
    const LoggedRequest* user = FindRequest(log, "GET", "/users/v2/user");
    ASSERT_NE(user, nullptr);
    // With a stored session the app asks for the user record, which the first launch above must
    // not do.
    EXPECT_EQ(user->headerSet, "Generic");
    ExpectNothingRefused();
}

// What a tampered data folder may hold in place of one of the app's own files:
// the app reads it as absent, ends its run on time and lands where a new user
// would, never hanging on a pipe or filling memory from a device.
struct OddFileCase {
    const char* name;
    const char* file;  // in the data folder
    const char* kind;  // "device", "pipe", "folder" or "deep" (JSON nested a million levels)
};

class OddLocalFiles : public EndToEndTest, public ::testing::WithParamInterface<OddFileCase> {};

TEST_P(OddLocalFiles, TheAppEndsItsRunOnTheLanding) {
    const OddFileCase& c = GetParam();
    const fs::path file = dataDir / c.file;
    // Turned into a string so that the comparisons below look at the text and not at the addresses
    // of two literals.
    const std::string kind = c.kind;
    // Each kind is hard on a plain read: /dev/zero never ends, opening a pipe without a writer
    // blocks, a folder has no content to read, and a million open brackets can exhaust the stack
    // of a recursive parser.
    if (kind == "device") fs::create_symlink("/dev/zero", file);
    else if (kind == "pipe") ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    else if (kind == "deep") ASSERT_TRUE(platform::Files::WriteAtomic(file.string(), "{\"unconfirmed\":" + std::string(1000000, '[')));
    else fs::create_directory(file);

    Run run = RunApp();
    // A run that hangs is killed and has no status, so it fails here and not by blocking the test.
    ASSERT_EQ(run.status, 0) << "the run did not end by itself\n" << run.output;
    ASSERT_FALSE(run.scenes.empty()) << run.output;
    EXPECT_EQ(run.scenes.back(), "LoginScene") << Joined(run.scenes);
}

// The function at the end names each case after its name field, so a failure shows which file was
// replaced and by what. GoogleTest wants these names unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Tampered, OddLocalFiles,
    ::testing::Values(OddFileCase{"TokenLinkedToADevice", "token.qorvcache", "device"},
                      OddFileCase{"TokenAsAPipe", "token.qorvcache", "pipe"},
                      OddFileCase{"TokenAsAFolder", "token.qorvcache", "folder"},
                      OddFileCase{"LinkTokenLinkedToADevice", "linktoken.qorvcache", "device"},
                      OddFileCase{"LinkTokenAsAPipe", "linktoken.qorvcache", "pipe"},
                      OddFileCase{"LinkTokenAsAFolder", "linktoken.qorvcache", "folder"},
                      OddFileCase{"PreferencesLinkedToADevice", "prefs.json", "device"},
                      OddFileCase{"PreferencesAsAPipe", "prefs.json", "pipe"},
                      OddFileCase{"PreferencesAsAFolder", "prefs.json", "folder"},
                      OddFileCase{"PreferencesNestedTooDeep", "prefs.json", "deep"},
                      OddFileCase{"BillingStateLinkedToADevice", "billing-sandbox.json", "device"},
                      OddFileCase{"BillingStateAsAPipe", "billing-sandbox.json", "pipe"},
                      OddFileCase{"BillingStateNestedTooDeep", "billing-sandbox.json", "deep"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
