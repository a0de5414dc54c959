// The local backend: serves the app's REST endpoints on 127.0.0.1 for
// scripts/run and the end-to-end tests.
//
//   qorv_backend [--port N] [--config FILE] [--seed DIR] [--state DIR]
//                [--write-app-config FILE] [--quiet]
//                [--rooms-broker HOST:PORT --rooms-user NAME --rooms-password-file FILE]
//
// --port 0 (the default) picks a free port. --write-app-config writes a copy of
// the configuration whose URLs point at the chosen port, for the app's
// --config. The state folder keeps backend.db (SQLite, reloaded on the next
// start; a state.json of an earlier build is converted once) and requests.log.
// With --rooms-broker the battles' matching service runs as a client of that
// MQTT broker (the account's password is read from the file), and the written
// configuration points the app's rooms service at it.
// SIGINT or SIGTERM stops the server.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/Files.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/MatchingService.h"
#include "tools/backend/ServiceConfig.h"

namespace {

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

int Usage() {
    std::fprintf(stderr,
                 "usage: qorv_backend [--port N] [--config FILE] [--seed DIR] [--state DIR] "
                 "[--write-app-config FILE] [--quiet] "
                 "[--rooms-broker HOST:PORT --rooms-user NAME --rooms-password-file FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    backend::BackendServer::Options options;
    options.printLog = true;
    int port = 0;
    std::string appConfigOut;
    std::string roomsBroker, roomsUser, roomsPasswordFile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string value;
        if (arg == "--quiet") {
            options.printLog = false;
        } else if (arg == "--port" && next(value)) {
            char* end = nullptr;
            long n = std::strtol(value.c_str(), &end, 10);
            if (*end || n < 0 || n > 65535) return Usage();
            port = static_cast<int>(n);
        } else if (arg == "--config" && next(value)) {
            options.configPath = value;
        } else if (arg == "--seed" && next(value)) {
            options.seedDir = value;
        } else if (arg == "--state" && next(value)) {
            options.stateDir = value;
        } else if (arg == "--write-app-config" && next(value)) {
            appConfigOut = value;
        } else if (arg == "--rooms-broker" && next(value)) {
            roomsBroker = value;
        } else if (arg == "--rooms-user" && next(value)) {
            roomsUser = value;
        } else if (arg == "--rooms-password-file" && next(value)) {
            roomsPasswordFile = value;
        } else {
            return Usage();
        }
    }

    backend::BackendServer server(options);
    std::string error;
    if (!server.Start(port, &error)) {
        std::fprintf(stderr, "qorv_backend: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<backend::MatchingService> matching;
    if (!roomsBroker.empty()) {
        backend::MatchingService::Options rooms;
        const size_t colon = roomsBroker.rfind(':');
        auto password = platform::Files::ReadAll(roomsPasswordFile);
        if (colon == std::string::npos || !password) return Usage();
        rooms.host = roomsBroker.substr(0, colon);
        rooms.port = std::atoi(roomsBroker.c_str() + colon + 1);
        rooms.username = roomsUser;
        rooms.password = password->substr(0, password->find_first_of("\r\n"));
        matching = std::make_unique<backend::MatchingService>(backend::MatchingService::ForBackend(server, rooms));
        if (!matching->Start(&error)) {
            std::fprintf(stderr, "qorv_backend: rooms: %s\n", error.c_str());
            return 1;
        }
    }
    if (!appConfigOut.empty()) {
        auto text = platform::Files::ReadAll(options.configPath);
        auto rewritten = text ? backend::ServiceConfig::RewriteForPort(*text, server.port()) : std::nullopt;
        if (rewritten && !roomsBroker.empty()) rewritten = backend::MatchingService::PointAppConfigAt(*rewritten, roomsBroker);
        if (!rewritten || !platform::Files::WriteSecret(appConfigOut, *rewritten)) {
            std::fprintf(stderr, "qorv_backend: cannot write %s\n", appConfigOut.c_str());
            return 1;
        }
    }
    std::printf("qorv_backend listening on %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!gStop && server.running()) usleep(100 * 1000);
    if (matching) matching->Stop();
    server.Stop();
    return 0;
}
