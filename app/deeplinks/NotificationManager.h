#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Event.h"

class DeepLinkManager;
namespace API {
class APIHandler;
}

// The app side of push messaging: fetches the device's push token and hands it
// to the backend once per sign-in, and turns push data and launch intents into
// payloads for the deep-link router. Lives on the persistent object "NotificationManager".
class NotificationManager : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "NotificationManager";
    static constexpr const char* kPayloadExtra = "BK_DATA";
    static constexpr double kFirstRetrySeconds = 2;
    static constexpr double kLongestRetrySeconds = 300;

    // What the push side uses of the root object, given by the shell's wiring. Until
    // then a payload is neither kept nor routed and no token goes out.
    struct Root {
        std::function<std::string*()> payload;  // the payload kept for the next routing point
        std::function<DeepLinkManager*()> deepLinks;
        // The held user record's "source"; none without a record.
        std::function<std::optional<std::string>()> userSource;
        std::function<API::APIHandler*()> backend;
        std::function<void()> routePayload;  // routes the kept payload now
    };
    void Connect(Root root) { root_ = std::move(root); }

    std::string deviceToken;
    bool mIsTokenUpdated = false;
    bool isInitialized = false;

    static NotificationManager* Instance();

    bool IsNotificationEnabled() const;
    void SetIsNotificationEnabled(bool enabled);
    int Barrier() const;

    void RegisterDeviceForPushNotifications() { isInitialized = true; }
    // Takes the payload the app was opened or resumed with, once.
    void DidLaunchedFromRemoteNotification();
    void onTokenRefresh(const std::string& token);
    void onRemoteNotificationReceived(const std::string& data);
    void UploadDeviceTokenToServer();
    void OnLogout();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Seconds until the next upload after failures; 0 when none is waiting.
    double RetryDelay() const { return retryDelay_; }

private:
    // statusAlert queues the alert the backend client left to us; shown once per streak.
    void OnUploaded(bool ok, const std::function<void()>& statusAlert);

    std::string* Payload() const { return root_.payload ? root_.payload() : nullptr; }
    DeepLinkManager* DeepLinks() const { return root_.deepLinks ? root_.deepLinks() : nullptr; }
    std::optional<std::string> UserSource() const { return root_.userSource ? root_.userSource() : std::nullopt; }

    Root root_;
    bool askingForToken_ = false;
    bool uploading_ = false;
    double retryDelay_ = 0;   // the wait after the last failure
    double retryAt_ = 0;      // unscaled time of the next attempt
    bool streakAlerted_ = false;  // this streak of failures has shown its alert
    engine::ScopedSubscription tokenSub_;
    engine::ScopedSubscription messageSub_;
};
