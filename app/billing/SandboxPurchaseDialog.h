#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "platform/services/BillingSandbox.h"

namespace engine {
class Button;
class Engine;
class Text;
}  // namespace engine

// The desktop billing sandbox's purchase sheet: the product and its price with
// Buy, Decline and Pay later, as a phone's store would ask. It lives above
// every scene until answered.
class SandboxPurchaseDialog : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/Billing/SandboxPurchaseDialog";

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> productText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> declineButton;
    engine::Ref<engine::Button> laterButton;

    using Answer = std::function<void(platform::BillingSandbox::Outcome)>;
    void Show(const platform::BillingProduct& product, Answer answer);

    // Registers the prefab and makes the current run's billing sandbox ask through it.
    static void Install(engine::Engine& eng);

private:
    void Choose(platform::BillingSandbox::Outcome outcome);
    Answer answer_;
};
