#include "store/StoreCellKit.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "app/alerts/AlertViewController.h"
#include "app/billing/Purchase.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/GameManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/UIManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/vip/VIPManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Files.h"
#include "platform/json/Json.h"
#include "store/Box.h"
#include "store/StorePackItem.h"

namespace StoreCellKit {

std::string Loc(const std::string& key) { return LocalizationManager::Instance().GetText(key); }

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void SetShown(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.Get()) obj->SetActive(on);
}

void Write(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.Get()) label->text = text;
}

std::string Number(double value) {
    char text[32];
    if (value == std::floor(value)) std::snprintf(text, sizeof text, "%.0f", value);
    else std::snprintf(text, sizeof text, "%g", value);
    return text;
}

int64_t Whole(double price) { return static_cast<int64_t>(std::floor(price)); }

int64_t UserCoins() {
    GameManager* root = GameManager::GetInstance();
    if (!root || !root->dataHandler || !root->dataHandler->userDataModel) return 0;
    return root->dataHandler->userDataModel->score.coins;
}

int32_t UserLevel() {
    GameManager* root = GameManager::GetInstance();
    if (!root || !root->dataHandler || !root->dataHandler->userDataModel) return 0;
    return root->dataHandler->userDataModel->score.level;
}

const char* GuestFlag() { return ShellRoot::IsRegisteredUser() ? "False" : "True"; }

bool UserIsVip() {
    GameManager* root = GameManager::GetInstance();
    if (root && root->vipManager) return root->vipManager->isUserVIPEnabled;
    return ShellRoot::IsVIPEnabled();
}

std::string MoneyPrice(const std::string& productId, double price, const std::string& prefix) {
    if (Purchase* purchase = Purchase::Instance())
        if (auto product = purchase->GetLocalizedProductData(productId); product && !product->localizedPriceString.empty())
            return product->localizedPriceString;
    return prefix + Number(price);
}

void StoreAlert(const std::string& title, const std::string& text, AlertType type, std::vector<std::string> buttons,
                std::function<void(bool)> tapped) {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    AlertModel model;
    model.title = title;
    model.description = text;
    model.buttonTitles = std::move(buttons);
    model.buttonTapped = std::move(tapped);
    model.alertType = type;
    model.path = kAlertPath;
    ui->alertViewController->CreateAlert(model);
}

SceneHandler* HandlerOr(const engine::Ref<SceneHandler>& handler) {
    return handler.Get() ? handler.Get() : ShellRoot::GetSceneHandler();
}

engine::Object* TopCanvas(SceneHandler* handler) { return handler ? handler->topCanvas.Get() : nullptr; }

std::string PurchaseBody(const std::string& itemId, const char* type, int quantity) {
    platform::Json body = platform::Json::object();
    body["attributes"] = platform::Json::object();
    body["attributes"]["item_id"] = itemId;
    body["attributes"]["type"] = type;
    body["attributes"]["quantity"] = quantity;
    return platform::DumpJson(body);
}

void OpenBox(const std::vector<PackDetail>& packs, const std::string& imageUrl, const std::string& colour,
             int32_t vipSeconds, SceneHandler* handler) {
    engine::Ref<SceneHandler> where(handler);
    auto open = [packs, colour, vipSeconds, where](std::shared_ptr<const engine::Sprite> image) {
        ShellRoot::StopLoadingSpinner();
        if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::box_Opening);
        engine::Engine* eng = engine::Engine::Current();
        auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(Box::kPrefab) : nullptr;
        engine::Object* top = TopCanvas(HandlerOr(where));
        if (!prefab || !top) {
            // Nothing to play the opening on: the packs are in the inventory already; the time still counts.
            if (GameManager* root = GameManager::GetInstance()) root->EnableVIP(vipSeconds);
            return;
        }
        engine::Object* shown = engine::Instantiate(*prefab, top);
        if (Box* box = shown->GetComponent<Box>()) box->SetView(packs, colour, vipSeconds, std::move(image));
    };
    ShellRoot::StartLoadingSpinner();
    const std::string name = ShellRoot::CacheFileName(imageUrl);
    if (imageUrl.empty() || name.empty()) {
        open(nullptr);
        return;
    }
    ShellRoot::DownloadFile(imageUrl, platform::Files::TemporaryCachePath(), name, open);
}

}  // namespace StoreCellKit

using namespace StoreCellKit;

void StoreQuantityCell::Start() { SetMinus(false); }

void StoreQuantityCell::ShowMessage(const std::string& text) {
    Write(popupText, text);
    SetShown(popup, true);
}
void StoreQuantityCell::HideMessage() { SetShown(popup, false); }
void StoreQuantityCell::SetPlus(bool on) {
    if (engine::Button* b = plus.Get()) b->interactable = on;
}
void StoreQuantityCell::SetMinus(bool on) {
    if (engine::Button* b = minus.Get()) b->interactable = on;
}
void StoreQuantityCell::SetPicker(bool on) {
    SetPlus(on);
    SetMinus(on && quantity > 1);
}
void StoreQuantityCell::WriteQuantity() { Write(quatityText, std::to_string(quantity)); }

void StoreQuantityCell::ShowSoldOut() {
    SetShown(soldOutPanel, true);
    canPurchase = false;
    SetPicker(false);
    if (engine::Text* q = quatityText.Get()) q->GetObject()->SetActive(false);
}

void StoreQuantityCell::ResetDisplay() {
    canPurchase = true;
    quantity = 1;
    HideMessage();
    SetPlus(true);
    SetMinus(false);
    if (engine::Text* q = quatityText.Get()) q->GetObject()->SetActive(true);
    WriteQuantity();
    SetShown(soldOutPanel, false);
    if (engine::Button* buy = buyButton.Get()) buy->interactable = true;
}

void StoreQuantityCell::ShowPrice(bool coins, double price, const std::string& moneyText, int64_t vipHours,
                                  int32_t bonus) {
    if (engine::Text* money = pricePurchaseValueText.Get()) money->GetObject()->SetActive(!coins);
    SetShown(coinPanel, coins);
    if (coins) {
        purchaseType = PurchaseType::Coins;
        SetShown(vipBonusImage, false);
        SetShown(coinIcon, price != 0);
        Write(coinPurchaseValueText, price == 0 ? Upper(Loc("Free")) : Number(price));
        if (price == 0) SetPicker(false);
        return;
    }
    purchaseType = PurchaseType::IAP;
    SetPicker(false);
    Write(pricePurchaseValueText, moneyText);
    vipAccessText_Localised = StorePackItem::VipBadgeText(vipHours, bonus);
    SetShown(vipBonusImage, !vipAccessText_Localised.empty());
    Write(vipText, vipAccessText_Localised);
}

void StoreQuantityCell::ShowNotForSale() {
    canPurchase = false;
    SetPicker(false);
    if (engine::Button* buy = buyButton.Get()) buy->interactable = false;
}
