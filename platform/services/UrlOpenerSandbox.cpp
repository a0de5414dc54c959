/*
 * Checks a URL, logs it as opened or refused, keeps the accepted ones and, with launch_ set, hands
 * them to xdg-open. The result of OpenUrl reflects the check alone: it stays true when the program
 * cannot be started.
 */
#include "platform/services/UrlOpenerSandbox.h"

#include <cctype>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace platform {

bool UrlOpenerSandbox::IsWebUrl(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    // Control characters never belong in a URL handed to another program.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return web && url.size() > (lower[4] == 's' ? 8u : 7u);
}

bool UrlOpenerSandbox::OpenUrl(const std::string& url) {
    bool accepted = IsWebUrl(url);
    log_.Record("OpenUrl", {url, accepted ? "opened" : "refused"});
    if (!accepted) return false;
    opened_.push_back(url);
    if (launch_) {
        // The URL is one argument of xdg-open: no shell parses it.
        pid_t pid = 0;
        std::string program = "xdg-open";
        char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
        if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
            engine::Debug::LogWarning("could not start xdg-open");
        } else {
            // Waiting reaps the child so it does not linger as a zombie; the separate thread keeps
            // OpenUrl from blocking.
            std::thread([pid] {
                int status = 0;
                waitpid(pid, &status, 0);
            }).detach();
        }
    }
    return true;
}

}  // namespace platform
