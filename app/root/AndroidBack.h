#pragma once

#include <functional>

#include "engine/Component.h"

// The device back key (Escape), checked once a frame after the launch scene has
// handed over: closes the first open item of a fixed priority list, or offers to quit.
class AndroidBack : public engine::Behaviour {
public:
    static constexpr const char* kStorePopUpName = "StorePopUPPanel(Clone)";

    void Update() override;
    // Decides one press from what is open now.
    void OnBackPressed();
    // Queues the quit confirmation.
    static void QuitGame();
    // What the confirmation's right button does; the app's own quit unless replaced.
    static std::function<void()>& QuitAction();
};
