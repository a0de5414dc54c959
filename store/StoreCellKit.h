#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/alerts/AlertModel.h"
#include "engine/Handle.h"
#include "model/store/StoreRecords.h"
#include "ui/TableViewCell.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine
class ISelectCell;
class SceneHandler;
class Purchase;
namespace API {
class APIHandler;
}

enum class PurchaseType { IAP = 0, Coins = 1 };

// What every store item cell does alike: texts, prices, the store's alert, the
// user's balance and the box purchase with its opening.
namespace StoreCellKit {
constexpr const char* kAlertPath = "Prefabs/Alerts/StoreAlertView";

std::string Loc(const std::string& key);
std::string Upper(std::string text);
void SetShown(const engine::Ref<engine::Object>& o, bool on);
void Write(const engine::Ref<engine::Text>& t, const std::string& text);
// A price without a trailing ".0"; other fractions as they are.
std::string Number(double value);
int64_t Whole(double price);
int64_t UserCoins();
int32_t UserLevel();
// "True" for a user who is not registered.
const char* GuestFlag();
bool UserIsVip();
// The store's localized price of the product, else prefix and the price.
std::string MoneyPrice(const std::string& productId, double price, const std::string& prefix = "$");
void StoreAlert(const std::string& title, const std::string& text, AlertType type, std::vector<std::string> buttons,
                std::function<void(bool)> tapped);
// The cell's handler, else the current one.
SceneHandler* HandlerOr(const engine::Ref<SceneHandler>& handler);
engine::Object* TopCanvas(SceneHandler* handler);

// {"attributes":{"item_id", "type", "quantity"}} in that order.
std::string PurchaseBody(const std::string& itemId, const char* type, int quantity);

// What a successful pack purchase reports: the activity, the attribution event
// and, for real money, the purchase event with the coin balance given.
void PackPurchased(const PackDetail& pack, const std::string& drivenFrom, const char* productType, int64_t coins);

// A pack purchase's experience and coin rewards, each added only when above 0.
void AddPurchaseRewards(const PurchasePackData& data);

// The box opening: the box picture is fetched (the loading indicator shows
// meanwhile) and the box opens with the packs, colour and VIP time. A picture
// that cannot be had opens the box without it, so the packs and the VIP time
// still arrive.
void OpenBox(const std::vector<PackDetail>& packs, const std::string& imageUrl, const std::string& colour,
             int32_t vipSeconds, SceneHandler* handler);
}  // namespace StoreCellKit

// The quantity-picking cells (packs, boxes and VIP items): their shared display
// fields, the picker's small moves and the box purchase with its opening. Each
// cell buys once at a time.
class StoreQuantityCell : public TableViewCell {
public:
    static constexpr int MaxQuantity = 20;
    static constexpr size_t kDescriptionLength = 35;

    engine::Ref<engine::Text> cardCountText, descriptionText;
    engine::Ref<engine::Object> coinPanel, coinIcon;
    engine::Ref<engine::Text> coinPurchaseValueText, pricePurchaseValueText;
    engine::Ref<engine::Object> offerPanel;
    engine::Ref<engine::Text> offerTag;
    engine::Ref<engine::Object> oneTimeofferPanel, soldOutPanel;
    engine::Ref<engine::Button> plus, minus, buyButton;
    engine::Ref<engine::Text> quatityText;
    engine::Ref<engine::Object> popup;
    engine::Ref<engine::Text> popupText;
    engine::Ref<engine::Object> vipBonusImage;
    engine::Ref<engine::Text> vipText;
    engine::Ref<engine::Object> highlight, shineObject;

    PurchaseType purchaseType = PurchaseType::Coins;
    std::string _drivenFrom;
    engine::Ref<SceneHandler> _sceneHandler;
    bool canPurchase = true;
    int quantity = 1;
    // A confirmation is open: further buy taps are ignored.
    bool tapped = false;
    int64_t scoreCoins = 0;
    std::string vipAccessText_Localised;

    // True from the buy tap until the confirmation closes or the backend answers.
    bool InFlight() const { return tapped || inFlight_; }

    // `desc` cut to 35 characters, then before its last blank with "...".
    static std::string ShortDescription(const std::string& desc);
    // The VIP badge of a real-money item; empty when it has no VIP time.
    static std::string VipBadgeText(int64_t durationHours, int32_t bonusPercent);

    void Start() override;

protected:
    // The shown record's stock counts and the cell's own count of what is left.
    struct Stock {
        int32_t& created;
        int32_t& sold;
        int32_t& used;
        int& left;
    };
    virtual Stock ShownStock() = 0;
    // The user's coins do not cover `count` of the shown item.
    virtual bool CoinsShort(int count) const = 0;
    // After a sale that left stock: the picker again, once quantity is back at 1.
    virtual void ReopenPicker() = 0;

    void ShowMessage(const std::string& text);
    void HideMessage();
    void SetPlus(bool enabled);
    void SetMinus(bool enabled);
    void SetPicker(bool enabled);
    void WriteQuantity();
    // The quantity text's punch when a tap changes the quantity.
    void PunchQuantity();
    void ShowSoldOut();
    // Clears the display before a record is shown.
    void ResetDisplay();
    // The start of every filling: where the store was opened from, the scene and the list, and a clear display.
    void StartFilling(const std::string& drivenFrom, SceneHandler* handler, ISelectCell* selectCell);
    // Coin price: the number or "FREE"; money: the price label and the VIP badge.
    void ShowPrice(bool coins, double price, const std::string& moneyText, int64_t vipHours, int32_t bonus);
    // A record whose pack count cannot be read is never sold.
    void ShowNotForSale();
    // The offer and one-time badges and the stock: false (sold-out cover shown) when none is left.
    bool ShowStock(bool onOffer, bool oneTime, double price);
    // The coins-short message with plus disabled, when the quantity is beyond the coins.
    bool WarnIfShort(const std::string& text);
    // "<Requiredquantityof> <unit> <isnotavailable>.", upper-cased.
    static std::string NotAvailableText(const std::string& unit);
    // Plus: one more within the stock and `atLimit`, else the limit's message.
    void Raise(bool atLimit, const std::string& limitText, const std::string& unit, const std::string& shortText);
    // Minus: one less while stock is left, the coins-short message gone once covered.
    void Lower(bool stockLeft);
    // The backend's stock numbers from a refusal, so the picker's next limits are its own.
    void TakeStock(int32_t created, int32_t sold, int32_t used);
    // Sold out when what was left before the sale is gone, whatever the quantity;
    // otherwise the sale is counted and, outside the tour, the picker starts at 1 again.
    void AfterSale(int stockBefore, int count);
    // Coin prices after a sale: both buttons on, then the coins-short check.
    void ReopenCoinPicker(const std::string& shortText);
    // Shows the confirmation; `answer` runs while the cell is still there.
    void Confirm(const std::string& titleKey, const std::string& text, std::function<void(bool proceed)> answer);
    // The list's report and the local coin balance after a coin purchase the backend took.
    void ChargeCoins(double price, int count);
    // The backend's answer to packs bought with coins: false for a refusal (its stock
    // numbers taken when it sent them); else the coins charged and the rewards added.
    bool SettlePackCoins(bool ok, const std::optional<PackPurchaseResponse>& reply, double price, int count);

    // One box purchase as the buy tap saw it, whatever the cell shows when the answer comes.
    struct BoxSale {
        std::string id, productId, imageUrl, colour;
        double price = 0;
        bool coins = true;
        int stockBefore = 0;
        // The cell's analytics of this purchase (quantity, status); called only while the cell is there.
        std::function<void(int count, const std::string& status)> analytics;
    };
    // Coins short: the alert and nothing sent. Otherwise the box is bought with
    // coins or money and opens with its packs (and, for money, the VIP time).
    void BuyBox(const BoxSale& box, int count, const std::string& shortText);
    // After the loading indicator started: the backend client for a coin purchase of
    // `total` coins, else null with the indicator stopped (too few coins also alert).
    API::APIHandler* CoinPurchaseClient(double total, const std::string& shortText);
    // After the loading indicator started: the store, else null with the indicator stopped.
    Purchase* MoneyPurchaseClient();

    bool inFlight_ = false;

private:
    void OnBoxCoinAnswer(const BoxSale& box, int count, bool ok, const std::vector<PackDetail>& packs,
                         const std::optional<BoxPurchaseResponse>& refusal);
    void OpenBoughtBox(const BoxSale& box, int count, const std::vector<PackDetail>& packs, int32_t vipSeconds);
};
