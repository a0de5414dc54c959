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
class SceneHandler;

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

// The box opening: the box picture is fetched (the loading indicator shows
// meanwhile) and the box opens with the packs, colour and VIP time. A picture
// that cannot be had opens the box without it, so the packs and the VIP time
// still arrive.
void OpenBox(const std::vector<PackDetail>& packs, const std::string& imageUrl, const std::string& colour,
             int32_t vipSeconds, SceneHandler* handler);
}  // namespace StoreCellKit

// The quantity-picking cells (boxes and VIP items): their shared display
// fields and the picker's small moves. Each cell buys once at a time.
class StoreQuantityCell : public TableViewCell {
public:
    static constexpr int MaxQuantity = 20;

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
    int64_t scoreCoins = 0;
    std::string vipAccessText_Localised;

    // True from the buy tap until the confirmation closes or the backend answers.
    bool InFlight() const { return tapped_ || inFlight_; }

    void Start() override;

protected:
    void ShowMessage(const std::string& text);
    void HideMessage();
    void SetPlus(bool enabled);
    void SetMinus(bool enabled);
    void SetPicker(bool enabled);
    void WriteQuantity();
    void ShowSoldOut();
    // Clears the display before a record is shown.
    void ResetDisplay();
    // Coin price: the number or "FREE"; money: the price label and the VIP badge.
    void ShowPrice(bool coins, double price, const std::string& moneyText, int64_t vipHours, int32_t bonus);
    // A record whose pack count cannot be read is never sold.
    void ShowNotForSale();

    bool tapped_ = false;
    bool inFlight_ = false;
};
