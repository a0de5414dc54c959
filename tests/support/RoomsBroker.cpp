/*
 * Runs a private mosquitto broker as a child process for tests. The constructor makes a temporary
 * folder, writes the password file, ACL and configuration there, and then tries to start the
 * broker on a free port. A failure leaves a text in error_ and pid_ at -1, so Running() is what
 * tells success. Pause, Resume and Kill act on the child by signal, and the destructor ends it
 * before deleting the folder.
 */
#include "support/RoomsBroker.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/crypto/Uuid.h"

extern char** environ;

namespace test {

namespace {

// Binding to port 0 lets the kernel pick an unused port, which getsockname then reads back. The
// port is released again on return, so another process can take it before the broker does. Returns
// 0 when no port could be bound.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}

bool Accepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

// Replaces every occurrence of each key: "port @PORT@" with @PORT@ set to 1234 becomes "port
// 1234". The search restarts from the beginning after each replacement, so a value must not
// contain its own key or the loop would not end.
std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [key, value] : values)
        for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
    return text;
}

std::string ReadTemplate(const std::string& name) {
    std::ifstream in(std::string(QORV_BROKER_TEMPLATES_DIR) + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes args by value because argv points into these strings, which must live until the spawn. The
// program is looked up on PATH. Returns -1 on failure; otherwise the caller has to reap the child.
pid_t Spawn(std::vector<std::string> args, const std::string& output) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // File actions run in the order added, so stderr is duplicated from stdout after that already
    // points at the log file.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

RoomsBroker::RoomsBroker() {
    std::string base = (std::filesystem::temp_directory_path() / "qorv-broker-XXXXXX").string();
    if (!mkdtemp(base.data())) {
        error_ = "no temporary folder";
        return;
    }
    dir_ = base;
    password_ = platform::Uuid::NewV4();
    const std::string passwd = dir_ + "/passwd";
    pid_t p = Spawn({"mosquitto_passwd", "-c", "-b", passwd, kMatcherUser, password_}, dir_ + "/passwd.log");
    int status = 0;
    // Waits for the tool to finish, since the broker needs the complete password file.
    if (p <= 0 || waitpid(p, &status, 0) != p || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error_ = "mosquitto_passwd failed";
        return;
    }
    chmod(passwd.c_str(), 0600);
    // The temporary stream is closed at the end of this statement, so the file is fully written
    // before the broker starts.
    std::ofstream(dir_ + "/acl") << Fill(ReadTemplate("acl.in"), {{"@MATCHER@", kMatcherUser}});
    // A port taken between the probe and the start makes the broker quit; try another.
    for (int attempt = 0; attempt < 5 && pid_ <= 0; ++attempt) StartOnce();
}

bool RoomsBroker::StartOnce() {
    port_ = FreePort();
    const passwd* me = getpwuid(getuid());
    const std::string conf = dir_ + "/mosquitto.conf";
    std::ofstream(conf) << Fill(ReadTemplate("mosquitto.conf.in"), {{"@PORT@", std::to_string(port_)},
                                                                     {"@PASSWORD_FILE@", dir_ + "/passwd"},
                                                                     {"@ACL_FILE@", dir_ + "/acl"},
                                                                     {"@USER@", me ? me->pw_name : "root"}});
    pid_t pid = Spawn({"mosquitto", "-c", conf}, dir_ + "/broker.log");
    if (pid <= 0) {
        error_ = "mosquitto could not be started";
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        // Checked before the connection probe, so that a broker that has already quit isn't taken
        // for running because another process answers on its port. This also reaps the child.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            error_ = "mosquitto quit at start; see " + dir_ + "/broker.log";
            return false;
        }
        if (Accepts(port_)) {
            pid_ = pid;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    error_ = "mosquitto did not listen in time";
    return false;
}

void RoomsBroker::Pause() {
    if (pid_ > 0 && !paused_) paused_ = kill(pid_, SIGSTOP) == 0;
}

void RoomsBroker::Resume() {
    // A failed signal leaves paused_ set, so Resume can be called again.
    if (pid_ > 0 && paused_) paused_ = kill(pid_, SIGCONT) != 0;
}

void RoomsBroker::Kill() {
    // Also keeps -1 away from kill, which would signal every process this user may signal. SIGKILL
    // ends a stopped process too, so no Resume is needed first.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    paused_ = false;
}

RoomsBroker::~RoomsBroker() {
    Kill();
    if (!dir_.empty()) {
        // With an error code, a failed removal doesn't throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

}  // namespace test
