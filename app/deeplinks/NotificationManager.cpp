/*
 * Moves push tokens and push payloads between the platform's services and the rest of the app.
 * Awake subscribes to both; a token ends up in deviceToken, and Update, run each frame, starts an
 * upload once a token and a user source exist, with OnUploaded deciding whether and when to retry.
 * A payload arrives either as a message while the app runs, which is routed at once, or as an
 * intent extra, which is put in the root object's slot and routed on resume. The root callbacks
 * from Connect are fetched at each use, so an unconnected manager skips those steps.
 */
#include "app/deeplinks/NotificationManager.h"

#include <algorithm>

#include "app/deeplinks/DeepLinkManager.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/PerEngine.h"
#include "net/APIHandler.h"
#include "net/TokenFiles.h"
#include "platform/PlayerPrefs.h"
#include "platform/json/Json.h"
#include "platform/services/Services.h"

namespace {
// Both values live in the player preferences and so outlast a run.
constexpr const char* kEnabledKey = "IsNotificationEnabled";
constexpr const char* kBarrierKey = "Barrier";

// The manager found in this engine run; a new run looks again.
struct Found {
    explicit Found(engine::Engine&) {}
    engine::Ref<NotificationManager> manager;
};

// Text that is not JSON is passed on as a JSON string, so engagement still receives it.
void HandToEngagement(const std::string& data) {
    platform::Json payload;
    if (!platform::ParseJson(data, payload)) payload = data;
    platform::Services::Engagement().HandlePushPayload(payload);
}
}  // namespace

// Null when there is no per-engine slot, no object of that name or no such component on it. A
// failed search is not remembered, so the next call looks again.
NotificationManager* NotificationManager::Instance() {
    Found* found = engine::PerEngine<Found>::Get();
    if (!found) return nullptr;
    if (!found->manager)
        if (engine::Object* o = engine::Object::FindObjectByName(kObjectName))
            found->manager = o->GetComponent<NotificationManager>();
    return found->manager.Get();
}

bool NotificationManager::IsNotificationEnabled() const { return platform::PlayerPrefs::GetInt(kEnabledKey, 0) == 1; }

void NotificationManager::SetIsNotificationEnabled(bool enabled) {
    platform::PlayerPrefs::SetInt(kEnabledKey, enabled ? 1 : 0);
    // Each switch-off raises the barrier, even when already off: 1 becomes 2, then 3. Switching on
    // leaves it alone.
    if (!enabled) platform::PlayerPrefs::SetInt(kBarrierKey, Barrier() + 1);
    isInitialized = true;
}

// The default of 1 matches what Awake stores, so the result is the same before Awake has run.
int NotificationManager::Barrier() const { return platform::PlayerPrefs::GetInt(kBarrierKey, 1); }

void NotificationManager::Awake() {
    engine::DontDestroyOnLoad(GetObject());
    // Only absent keys are written, so a choice from an earlier run is kept.
    if (!platform::PlayerPrefs::HasKey(kEnabledKey)) platform::PlayerPrefs::SetInt(kEnabledKey, 0);
    if (!platform::PlayerPrefs::HasKey(kBarrierKey)) platform::PlayerPrefs::SetInt(kBarrierKey, 1);
    // The callbacks test this reference before use, because they can fire after the component is
    // gone.
    engine::Ref<NotificationManager> self(this);
    platform::PushMessaging& push = platform::Services::Push();
    tokenSub_ = push.tokenReceived.Add([self](const std::string& token) {
        if (self) self->onTokenRefresh(token);
    });
    messageSub_ = push.messageReceived.Add([self](const platform::PushData& data) {
        if (!self) return;
        auto it = data.find(kPayloadExtra);
        if (it != data.end()) self->onRemoteNotificationReceived(it->second);
    });
}

// Without a connected payload slot the extra still goes to engagement and is removed from the
// intent.
void NotificationManager::DidLaunchedFromRemoteNotification() {
    platform::AndroidSystem& android = platform::Services::Android();
    std::optional<std::string> extra = android.GetIntentStringExtra(kPayloadExtra);
    if (!extra || extra->empty()) return;
    HandToEngagement(*extra);
    if (std::string* kept = Payload()) *kept = *extra;
    // The same intent is not taken twice.
    android.RemoveIntentExtra(kPayloadExtra);
}

void NotificationManager::onTokenRefresh(const std::string& token) {
    // An empty token leaves the one already held in place.
    if (!token.empty()) deviceToken = token;
}

void NotificationManager::onRemoteNotificationReceived(const std::string& data) {
    if (data.empty()) return;
    std::string payload = data;
    platform::Json parsed;
    // Unwraps a whole push envelope: {"BK_DATA":{"a":1}} becomes {"a":1}, and an inner string is
    // taken as it is. Anything else passes through unchanged.
    if (platform::ParseJson(data, parsed) && parsed.is_object() && parsed.contains(kPayloadExtra)) {
        const platform::Json& inner = parsed[kPayloadExtra];
        payload = inner.is_string() ? inner.get<std::string>() : platform::DumpJson(inner);
    }
    // The inner string can be empty although data was not.
    if (payload.empty()) return;
    HandToEngagement(payload);
    DeepLinkManager* links = DeepLinks();
    // Before the router is initialized a message reaches engagement only; it is not kept for
    // later. Outside keeps it from signing the user out.
    if (links && links->IsInitialized) links->LoadPayLoadData(payload, DeepLinkManager::Origin::Outside);
}

void NotificationManager::Update() {
    // The flag allows one request at a time, since this runs every frame. An empty answer clears
    // it and the next frame asks again, as it does after OnLogout has cleared the token.
    if (deviceToken.empty() && !askingForToken_) {
        askingForToken_ = true;
        engine::Ref<NotificationManager> self(this);
        platform::Services::Push().GetToken([self](const std::string& token) {
            if (!self) return;
            self->askingForToken_ = false;
            self->onTokenRefresh(token);
        });
    }
    if (mIsTokenUpdated || uploading_ || deviceToken.empty()) return;
    // Unscaled time keeps the wait the same length when game time is slowed or stopped.
    if (retryDelay_ > 0 && engine::Time::unscaledTime < retryAt_) return;
    const std::optional<std::string> source = UserSource();
    if (!source || source->empty()) return;
    // Set before the call, because the upload sets it back to false when nothing can be sent; the
    // other order would overwrite that.
    mIsTokenUpdated = true;
    UploadDeviceTokenToServer();
}

void NotificationManager::UploadDeviceTokenToServer() {
    const std::optional<std::string> source = UserSource();
    API::APIHandler* api = root_.backend ? root_.backend() : nullptr;
    // No delay is set on this path, so Update may try again on the next frame.
    if (deviceToken.empty() || !source || !api || !API::TokenFiles::HasToken()) {
        // Nothing could be sent: try again once there is.
        mIsTokenUpdated = false;
        return;
    }
    // The attributes travel as JSON text inside one "attributes" field, not as separate fields.
    platform::Json attributes = platform::Json::object();
    attributes["source"] = *source;
    attributes["device_token"] = deviceToken;
    // Raised before the request, so that a reply arriving within the call itself is not
    // overwritten.
    uploading_ = true;
    engine::Ref<NotificationManager> self(this);
    // The status alert is ours to show: once for a whole streak of failures.
    api->UpdateUserDetails({{"attributes", platform::DumpJson(attributes)}},
                           [self](bool ok, const API::APIHandler::StatusAlert& alert) {
                               if (self) self->OnUploaded(ok, alert);
                           });
}

// Success leaves mIsTokenUpdated as it is: true after a normal upload, but false when OnLogout
// came in between, so the next user's upload still happens.
void NotificationManager::OnUploaded(bool ok, const std::function<void()>& statusAlert) {
    uploading_ = false;
    if (ok) {
        retryDelay_ = 0;
        streakAlerted_ = false;
        return;
    }
    if (statusAlert && !streakAlerted_) {
        streakAlerted_ = true;
        statusAlert();
    }
    // Each failure waits twice as long as the one before, so a backend that
    // keeps refusing is not asked every frame.
    mIsTokenUpdated = false;
    // The waits run 2, 4, 8 and so on to 256 seconds, then stay at 300.
    retryDelay_ = retryDelay_ <= 0 ? kFirstRetrySeconds : std::min(retryDelay_ * 2, kLongestRetrySeconds);
    retryAt_ = engine::Time::unscaledTime + retryDelay_;
}

// Clearing the token makes Update fetch and upload it again for the next user. uploading_ is left
// alone, so a request still under way finishes before a new one starts.
void NotificationManager::OnLogout() {
    deviceToken.clear();
    mIsTokenUpdated = false;
    retryDelay_ = 0;
    streakAlerted_ = false;
}

void NotificationManager::OnApplicationPause(bool paused) {
    std::string* kept = Payload();
    // Returns before the intent is read, so its extra stays there for a later resume.
    if (!kept) return;
    if (paused) {
        // A payload not routed before the pause is dropped; a resume then routes only what its own
        // intent brought.
        kept->clear();
        return;
    }
    // Has to come before the test of kept below, because it fills that slot. If the router is not
    // ready, the payload stays there for the next routing point.
    DidLaunchedFromRemoteNotification();
    DeepLinkManager* links = DeepLinks();
    if (links && links->IsInitialized && !kept->empty() && root_.routePayload) root_.routePayload();
}
