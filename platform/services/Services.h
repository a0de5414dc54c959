#pragma once

#include <memory>

#include "platform/services/AdNetworkSandbox.h"
#include "platform/services/AdSetupSandbox.h"
#include "platform/services/AndroidSandbox.h"
#include "platform/services/AttributionSandbox.h"
#include "platform/services/BillingSandbox.h"
#include "platform/services/CameraSandbox.h"
#include "platform/services/ConnectivitySandbox.h"
#include "platform/services/CrashReportingSandbox.h"
#include "platform/services/EngagementAnalyticsSandbox.h"
#include "platform/services/GyroscopeSandbox.h"
#include "platform/services/LocationSandbox.h"
#include "platform/services/OfferWallSandbox.h"
#include "platform/services/PushMessagingSandbox.h"
#include "platform/services/RoomServiceSandbox.h"
#include "platform/services/ShareSheetSandbox.h"
#include "platform/services/SocialSignInSandbox.h"
#include "platform/services/UrlOpenerSandbox.h"

namespace platform {

// The sandbox behind every outside service.
struct Sandboxes {
    BillingSandbox billing;
    SocialSignInSandbox facebook{SocialProvider::Facebook};
    SocialSignInSandbox google{SocialProvider::Google};
    SocialSignInSandbox apple{SocialProvider::Apple};
    ShareSheetSandbox shareSheet;
    EngagementAnalyticsSandbox engagement;
    AttributionSandbox attribution;
    CrashReportingSandbox crashReporting;
    PushMessagingSandbox push;
    AdNetworkSandbox ads;
    OfferWallSandbox offerWall;
    AdSetupSandbox adSetup{&offerWall, &ads};
    AndroidSandbox android;
    UrlOpenerSandbox urlOpener;
    ConnectivitySandbox connectivity;
    RoomServiceSandbox rooms;
    ScreenSleepSetting screenSleep;
    // The real rooms service when one is configured; the sandbox otherwise.
    std::unique_ptr<RoomService> realRooms;
    LocationSandbox location;
    CompassSandbox compass;
    GyroscopeSandbox gyroscope;
    CameraSandbox camera{&android};
};

// The outside services of the current run. Each engine (one per test) starts
// with fresh sandboxes; the app calls the interfaces, tests script and inspect
// the same objects through Sandbox(). Main thread only.
class Services {
public:
    static BillingService& Billing() { return Sandbox().billing; }
    static SocialSignIn& SocialLogin(SocialProvider provider);
    static ShareSheet& Sharing() { return Sandbox().shareSheet; }
    static EngagementAnalytics& Engagement() { return Sandbox().engagement; }
    static Attribution& InstallAttribution() { return Sandbox().attribution; }
    static CrashReporting& Crashes() { return Sandbox().crashReporting; }
    static PushMessaging& Push() { return Sandbox().push; }
    static AdNetwork& Ads() { return Sandbox().ads; }
    static OfferWall& Offers() { return Sandbox().offerWall; }
    static AdSetup& AdsSetup() { return Sandbox().adSetup; }
    static AndroidSystem& Android() { return Sandbox().android; }
    static UrlOpener& Urls() { return Sandbox().urlOpener; }
    static Connectivity& Network() { return Sandbox().connectivity; }
    static RoomService& Rooms();
    static ScreenSleepSetting& ScreenSleepTimeout() { return Sandbox().screenSleep; }
    static LocationService& Location() { return Sandbox().location; }
    static Compass& DeviceCompass() { return Sandbox().compass; }
    static Gyroscope& Gyro() { return Sandbox().gyroscope; }
    static CameraService& Cameras() { return Sandbox().camera; }
    // Puts a real rooms service in the sandbox's place for this run.
    static void UseRooms(std::unique_ptr<RoomService> rooms) { Sandbox().realRooms = std::move(rooms); }

    static Sandboxes& Sandbox();
};

}  // namespace platform
