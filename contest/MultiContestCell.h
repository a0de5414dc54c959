#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "model/contest/ContestKinds.h"
#include "model/contest/ContestRecords.h"
#include "model/contest/ContestsConst.h"
#include "ui/TableViewCell.h"

namespace engine {
class Button;
class Image;
class Object;
struct Sprite;
class Text;
class Toggle;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}

// One contest row of the hub: its name, seats, rewards, price and status, and
// the join flow (guest and VIP checks, passcode, reserve, pay) that acts once
// per tap. The contest is the list's own item, shared with the row.
class MultiContestCell : public TableViewCell {
public:
    using ENTRYMODE = ::ENTRYMODE;
    using CONTESTTYPE = ::CONTESTTYPE;

    static constexpr const char* kPrefab = "Prefabs/Contest/MultiContestCell";
    static constexpr const char* kPanelPrefab = "Prefabs/Views/ContestPanel";
    static constexpr const char* kPasswordPrefab = "Prefabs/Contest/ContestPasswordPopUp";
    static constexpr const char* kPurchasePrefab = "Prefabs/Contest/ContestPurchaseView";
    static constexpr const char* kRewardsPrefab = "Prefabs/Contest/ContestRewardsPopUp";
    static constexpr const char* kStoreAlert = "Prefabs/Alerts/StoreAlertView";
    static inline const engine::Color kTitleColor = engine::Color(247 / 255.0f, 232 / 255.0f, 149 / 255.0f, 1);
    static constexpr float kCompletedTitleAlpha = 150 / 255.0f;

    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Toggle> infoToggle;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Object> joinButton, viewButton, rewardButton, fullObject;
    engine::Ref<engine::Object> limitedUsersPanel;
    engine::Ref<engine::Text> limitedUsersText;
    engine::Ref<engine::Object> rewardPanel;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Object> purchasePanel, coinObject;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Object> freeTag;
    engine::Ref<engine::Image> contestBG;
    std::shared_ptr<const engine::Sprite> contestGreyBg, contestRedBg;
    engine::Ref<engine::Object> statusLabel;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Object> activeBg, completedBg, vipFrame, vipJoinBg;

    std::shared_ptr<ContestData> data;
    bool isSingleContest = true;
    bool isFreeContest = false;
    bool isPasscodeVerified = false;
    EContestType contestType = EContestType::ALL;
    ENTRYMODE entryMode = ENTRYMODE::FREE;
    std::string price;

    static const layout::DeclaredParts& Parts();

    void Load(std::shared_ptr<ContestData> contest, int index, EContestType type, double timestamp);
    void ViewButtonAction();
    void SwitchToContestPanel();
    void JoinButtonAction();
    void JoinContest();
    void ConfirmBuyCoins();
    void OnTapBuyMoney();
    void SendRequestForReserve();
    void SuccessForPayment();
    void Success();
    void RewardButtonAction();
    void RewardGainedButtonAction();
    // Whether a join, reserve or payment is under way (taps on join wait for it).
    bool IsBusy() const { return busy_; }

    // Opens the contest panel of a season as a sub-screen above the hub.
    static void OpenPanel(bool isFreeContest, bool isContestJoined, const std::string& seasonId);
    // A contest's price text by entry mode: the coins, the store's price of its
    // product, or "$" and its money price when the store does not know it.
    static std::string PriceText(const ContestData& contest, ENTRYMODE mode);
    // The store's price of a product, or "$" + the money price.
    static std::string MoneyPrice(const std::string& product, double currencyPrice);
    static void Release(const std::string& seasonId);
    // Purchase outcomes after which the store took no money, so the reserved seat goes back.
    static bool NothingWasPaid(const std::string& reason);

    void Awake() override;
    void OnDisable() override;

private:
    void ResetCell();
    void PayWithCoins();
    void PayWithMoney();
    void ShowNotEnoughCoins(bool releases);
    // Serial of the contest the row shows: a reply for an earlier binding leaves the row alone.
    uint64_t binding_ = 0;
    bool busy_ = false;
};
