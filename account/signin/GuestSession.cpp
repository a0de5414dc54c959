/*
 * Shares one guest login among its callers through a single static state. The first caller sends
 * the login, later ones only queue their callbacks, and the reply stores the session and gives
 * every waiter the same result. The client handle doubles as the pending flag.
 */
#include "account/signin/GuestSession.h"

#include <utility>
#include <vector>

#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "engine/Handle.h"
#include "model/account/LoginRecords.h"
#include "net/APIHandler.h"
#include "net/TokenFiles.h"
#include "platform/PlayerPrefs.h"
#include "platform/crypto/Uuid.h"

namespace {
struct Pending {
    // The client the login went out on: when it is gone, so is the answer.
    engine::Ref<API::APIHandler> client;
    std::vector<std::function<void(bool)>> waiting;
};

Pending& State() {
    static Pending pending;
    return pending;
}
}  // namespace

bool GuestSession::IsPending() { return static_cast<bool>(State().client); }

void GuestSession::Start(std::function<void(bool)> done) {
    Pending& state = State();
    if (state.client) {
        if (done) state.waiting.push_back(std::move(done));
        return;
    }
    // Callbacks are left here only when an earlier client went away before replying; their answer
    // can no longer come.
    state.waiting.clear();
    SharedRoot* root = RootAccess::Root();
    API::APIHandler* api = root ? root->apiHandler.Get() : nullptr;
    if (!api) {
        if (done) done(false);
        return;
    }
    // Set before the request goes out, so even a reply during the UserLogin call finds the login
    // pending and its callback queued.
    state.client = api;
    if (done) state.waiting.push_back(std::move(done));
    API::GuestLoginModel body;
    body.loginType = "guest";
    body.guestId = platform::Uuid::NewV4();
    api->UserLogin(API::ELoginType::Guest, body, [guestId = body.guestId](bool ok, const API::TokenModel& reply) {
        const bool stored = ok && API::TokenFiles::StoreGuestStart(reply, guestId);
        if (stored) platform::PlayerPrefs::SetInt(SharedRoot::kOnboardPopUpKey, 0);
        Pending& state = State();
        // The queue is moved out and the handle cleared before the callbacks run. One that calls
        // Start again then begins a new login and cannot change the list being walked.
        std::vector<std::function<void(bool)>> waiting = std::move(state.waiting);
        state.waiting.clear();
        state.client = nullptr;
        for (auto& callback : waiting) callback(stored);
    });
}
