#pragma once

#include <string>

#include <sys/types.h>

namespace test {

// Debian's mosquitto started for one fixture on a free 127.0.0.1 port, with the
// project's configuration and ACL (tools/broker) and a fresh account for the
// matching service. Stopped, by its pid, with the fixture.
class RoomsBroker {
public:
    static constexpr const char* kMatcherUser = "qorv-matcher";

    RoomsBroker();
    ~RoomsBroker();
    RoomsBroker(const RoomsBroker&) = delete;
    RoomsBroker& operator=(const RoomsBroker&) = delete;

    bool Running() const { return pid_ > 0; }
    const std::string& Error() const { return error_; }
    int Port() const { return port_; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    const std::string& MatcherPassword() const { return password_; }
    // The broker stops answering (SIGSTOP) and goes on again (SIGCONT).
    void Pause();
    void Resume();
    void Kill();

private:
    bool StartOnce();
    std::string dir_;
    std::string password_;
    std::string error_;
    pid_t pid_ = -1;
    int port_ = 0;
    bool paused_ = false;
};

}  // namespace test
