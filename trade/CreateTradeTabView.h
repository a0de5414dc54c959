#pragma once

#include <memory>

#include "app/screens/VeltraBase.h"
#include "engine/Event.h"
#include "model/account/UserRecords.h"
#include "model/trade/TradeRecords.h"

// The compose tab of the trade screen: a direct trade to a friend, or an open trade.
class CreateTradeTabView : public VeltraBase {
public:
    static constexpr const char* kFriendPickerPrefab = "Prefabs/Views/FriendSelectionPanel";

    engine::Event<const TradeResponse&> OnSuccessfulTradeCreatEvent;
    UserDetailsResponseModel userDataModel;

    void OnDirectTradeCreate();
    void OnOpenTradeCreate();
    void OnDismissedSubviews(const std::any& data) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void ViewDidLoad(const std::any&) override {}
    void ViewDidReload(const std::any&) override {}

private:
    // Registered users with cards only; others get the prompt or the alert.
    bool MayCompose();
};
