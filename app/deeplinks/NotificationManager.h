#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

// The app side of push messaging: fetches the device's push token and hands it
// to the backend once per sign-in, and turns push data and launch intents into
// payloads for the deep-link router. Lives on the persistent object "NotificationManager".
class NotificationManager : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "NotificationManager";
    static constexpr const char* kPayloadExtra = "BK_DATA";
    static constexpr double kFirstRetrySeconds = 2;
    static constexpr double kLongestRetrySeconds = 300;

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

    bool askingForToken_ = false;
    bool uploading_ = false;
    double retryDelay_ = 0;   // the wait after the last failure
    double retryAt_ = 0;      // unscaled time of the next attempt
    bool streakAlerted_ = false;  // this streak of failures has shown its alert
    engine::ScopedSubscription tokenSub_;
    engine::ScopedSubscription messageSub_;
};
