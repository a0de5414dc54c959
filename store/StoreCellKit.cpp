/*
 * Holds the helpers shared by store cells and the base cell that runs quantity picking,
 * confirmation and purchase. A fill starts with StartFilling, then ShowPrice and ShowStock narrow
 * down what the user may do. A confirmed box goes through BuyBox to the backend for coins or to
 * billing for money, and both paths end in OpenBoughtBox, which reports, plays the opening and
 * updates the stock. The inFlight_ flag spans the request, and callbacks hold a Ref because the
 * cell can disappear before the answer.
 */
#include "store/StoreCellKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/alerts/AlertViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/analytics/AnalyticsVocabulary.h"
#include "app/billing/Purchase.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/UIManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/Check.h"
#include "app/util/SpinnerHold.h"
#include "app/vip/VIPManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/Files.h"
#include "platform/json/Json.h"
#include "platform/json/JsonRecord.h"
#include "platform/services/Services.h"
#include "platform/text/Text.h"
#include "platform/text/Utf8.h"
#include "store/Box.h"
#include "ui/ISelectCell.h"

namespace StoreCellKit {

std::string Loc(const std::string& key) { return LocalizationManager::Instance().GetText(key); }

std::string Upper(std::string text) { return platform::Text::ToUpper(text); }

void SetShown(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.Get()) obj->SetActive(on);
}

void Write(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.Get()) label->text = text;
}

std::string Number(double value) {
    char text[32];
    // Whole values avoid %g, which would turn 1500000 into 1.5e+06. A fraction such as 4.99 goes
    // through %g and prints as 4.99.
    if (value == std::floor(value)) std::snprintf(text, sizeof text, "%.0f", value);
    else std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Rounds down, so a price of 99.9 is charged as 99 coins.
int64_t Whole(double price) { return static_cast<int64_t>(std::floor(price)); }

int64_t UserCoins() {
    std::shared_ptr<DataHandler> user = RootAccess::UserState();
    // Without user data the balance counts as 0, so anything with a coin price shows as too
    // expensive.
    if (!user || !user->userDataModel) return 0;
    return user->userDataModel->score.coins;
}

int32_t UserLevel() {
    std::shared_ptr<DataHandler> user = RootAccess::UserState();
    if (!user || !user->userDataModel) return 0;
    return user->userDataModel->score.level;
}

const char* GuestFlag() { return ShellRoot::IsRegisteredUser() ? "False" : "True"; }

bool UserIsVip() {
    return ShellRoot::IsVIPEnabled();
}

void PackPurchased(const PackDetail& pack, const std::string& drivenFrom, const char* productType, int64_t coins) {
    AnalyticsManager::FireActivity("PurchasedPacks");
    platform::Services::InstallAttribution().TrackEvent(
        AttributionEvents::pack_purchased,
        {{"af_Qty", "1"}, {"af_Price", Number(pack.price)}, {"af_isOfferedPack", std::to_string(pack.on_offer)}});
    // Packs paid for with coins stop at the two reports above; only other price types also send
    // the Purchase event.
    if (pack.price_typ != 1)
        AnalyticsManager::FireAnalyticsEvent("Purchase", {{"StoreDrivenFrom", drivenFrom},
                                                          {"ProductType", std::string(productType)},
                                                          {"ProductName", pack.nm},
                                                          {"Price", Number(pack.price)},
                                                          {"CoinBalance", static_cast<int32_t>(coins)},
                                                          {"isGuestUser", GuestFlag()}});
}

// The localized price from billing wins whenever it is there and not empty, and it is returned
// without the prefix. Otherwise the price is formatted here: 4.99 with prefix "$ " gives "$ 4.99".
std::string MoneyPrice(const std::string& productId, double price, const std::string& prefix) {
    if (Purchase* purchase = Purchase::Instance())
        if (auto product = purchase->GetLocalizedProductData(productId); product && !product->localizedPriceString.empty())
            return product->localizedPriceString;
    return prefix + Number(price);
}

void StoreAlert(const std::string& title, const std::string& text, AlertType type, std::vector<std::string> buttons,
                std::function<void(bool)> tapped) {
    UIManager* ui = UIManager::Instance();
    // With no alert controller the alert is dropped and tapped is never called, so a caller must
    // not set state beforehand that only the answer clears.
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

// A handler that is unset or already destroyed falls back to the current one.
SceneHandler* HandlerOr(const engine::Ref<SceneHandler>& handler) {
    return handler.Get() ? handler.Get() : ShellRoot::GetSceneHandler();
}

engine::Object* TopCanvas(SceneHandler* handler) { return handler ? handler->topCanvas.Get() : nullptr; }

// For two boxes with id "b1" the body is
// {"attributes":{"item_id":"b1","type":"box","quantity":2}}, apart from key order.
std::string PurchaseBody(const std::string& itemId, const char* type, int quantity) {
    platform::Json body = platform::Json::object();
    body["attributes"] = platform::Json::object();
    body["attributes"]["item_id"] = itemId;
    body["attributes"]["type"] = type;
    body["attributes"]["quantity"] = quantity;
    return platform::DumpJson(body);
}

void AddPurchaseRewards(const PurchasePackData& data) {
    std::shared_ptr<DataHandler> user = RootAccess::UserState();
    if (!user) return;
    // Zero or negative amounts are skipped, so a reply without rewards leaves the local score
    // alone.
    if (data.achievement.xp > 0) user->AddLocalUserScore(ScoreType::Xp, data.achievement.xp, false);
    if (data.achievement.coin > 0) user->AddLocalUserScore(ScoreType::Coins, data.achievement.coin, false);
}

// Plays the box opening once the picture request has answered, holding the spinner until then. The
// handler is kept as a Ref because its scene may be gone by that time; HandlerOr then picks the
// current one.
void OpenBox(const std::vector<PackDetail>& packs, const std::string& imageUrl, const std::string& colour,
             int32_t vipSeconds, SceneHandler* handler) {
    engine::Ref<SceneHandler> where(handler);
    auto open = [packs, colour, vipSeconds, where, spinner = SpinnerHold::Take()](
                    std::shared_ptr<const engine::Sprite> image) mutable {
        spinner.Release();
        if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::box_Opening);
        engine::Engine* eng = engine::Engine::Current();
        auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(Box::kPrefab) : nullptr;
        engine::Object* top = TopCanvas(HandlerOr(where));
        if (!prefab || !top) {
            // Nothing to play the opening on: the packs are in the inventory already; the time still counts.
            ShellRoot::EnableVIP(vipSeconds);
            return;
        }
        engine::Object* shown = engine::Instantiate(*prefab, top);
        if (Box* box = shown->GetComponent<Box>()) box->SetView(packs, colour, vipSeconds, std::move(image));
    };
    const std::string name = ShellRoot::CacheFileName(imageUrl);
    if (imageUrl.empty() || name.empty()) {
        // No usable picture address: the same path runs at once with a null image, so the packs
        // and the VIP time are still handled.
        open(nullptr);
        return;
    }
    ShellRoot::DownloadFile(imageUrl, platform::Files::TemporaryCachePath(), name, open);
}

}  // namespace StoreCellKit

using namespace StoreCellKit;

// Quantity starts at 1, so there is nothing to take away yet.
void StoreQuantityCell::Start() { SetMinus(false); }

std::string StoreQuantityCell::ShortDescription(const std::string& desc) {
    // Characters, not bytes: a cut inside a letter would leave broken text.
    size_t end = 0;
    // Next moves end past one whole character, so the loop counts characters while end stays a
    // byte offset that substr can use.
    for (size_t count = 0; end < desc.size() && count < kDescriptionLength; ++count) platform::Utf8::Next(desc, end);
    std::string piece = desc.substr(0, end);
    size_t blank = piece.rfind(' ');
    // The cut falls on the last blank so that no word is split. With no blank in the piece, the
    // full description is returned uncut.
    if (blank == std::string::npos) return desc;
    return piece.substr(0, blank) + "...";
}

// Builds the badge for a money price; an empty result makes ShowPrice hide it. Under 24 hours the
// text counts hours, and a bonus switches to a template whose @ and # are replaced: 12 hours with
// bonus 20 puts 12 at the @ and 20% at the #. From 24 hours on it counts whole days.
std::string StoreQuantityCell::VipBadgeText(int64_t hours, int32_t bonus) {
    if (hours < 1) return "";
    if (hours < 24) {
        if (bonus > 0) {
            std::string text = Upper(Loc("VIPAccessWithHoursAndCoins"));
            if (size_t at = text.find('@'); at != std::string::npos) text.replace(at, 1, std::to_string(hours));
            if (size_t at = text.find('#'); at != std::string::npos) text.replace(at, 1, std::to_string(bonus) + "%");
            return text;
        }
        return Loc("VipAccessFor") + " <color=#FFE673FF>" + std::to_string(hours) + " " + Loc("Hours") + "</color>";
    }
    // Part days are dropped: 47 hours give 1 and the singular key, 48 give 2 and the plural, and
    // 60 still give 2.
    const int64_t days = hours / 24;
    std::string text = Loc("VipAccessFor") + " <color=#FFE673FF>" + std::to_string(days) + " " +
                       Loc(hours < 48 ? "Day" : "Days") + "</color>";
    if (bonus >= 1)
        text += "& " + Loc("Get") + "<color=#FFE673FF> " + std::to_string(bonus) + "% </color> " + Loc("MoreCoins");
    return text;
}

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
    // Switching the picker on still leaves minus off at quantity 1, so the count cannot drop below
    // one.
    SetMinus(on && quantity > 1);
}
void StoreQuantityCell::WriteQuantity() { Write(quatityText, std::to_string(quantity)); }

void StoreQuantityCell::ShowSoldOut() {
    SetShown(soldOutPanel, true);
    // The buy button itself stays as it was; clearing canPurchase is what makes a buy tap do
    // nothing.
    canPurchase = false;
    SetPicker(false);
    if (engine::Text* q = quatityText.Get()) q->GetObject()->SetActive(false);
}

// Undoes everything an earlier fill may have left behind: the sold-out panel, the hidden quantity
// text, the message and the disabled buttons. A cell that was sold out or not for sale would
// otherwise stay locked for its next item.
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

// Call this before ShowPrice and ShowStock. It enables the picker and the purchase, and running it
// later would undo the limits they set.
void StoreQuantityCell::StartFilling(const std::string& drivenFrom, SceneHandler* handler, ISelectCell* selectCell) {
    _drivenFrom = drivenFrom;
    _sceneHandler = handler;
    iSelectCell = selectCell;
    ResetDisplay();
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
        // A free item is taken one at a time, so the picker goes off.
        if (price == 0) SetPicker(false);
        return;
    }
    purchaseType = PurchaseType::IAP;
    // Money purchases are for a single item, so quantity has to stay at 1.
    SetPicker(false);
    Write(pricePurchaseValueText, moneyText);
    vipAccessText_Localised = VipBadgeText(vipHours, bonus);
    SetShown(vipBonusImage, !vipAccessText_Localised.empty());
    Write(vipText, vipAccessText_Localised);
}

// Unlike ShowSoldOut, this leaves the sold-out panel and the quantity text alone and disables the
// buy button.
void StoreQuantityCell::ShowNotForSale() {
    canPurchase = false;
    SetPicker(false);
    if (engine::Button* buy = buyButton.Get()) buy->interactable = false;
}

// Returns false when the item is sold out, so a caller can stop there. Used items count against
// the stock like sold ones: 10 created, 7 sold and 3 used leave none.
bool StoreQuantityCell::ShowStock(bool onOffer, bool oneTime, double price) {
    SetShown(offerPanel, onOffer);
    SetShown(oneTimeofferPanel, oneTime);
    if (oneTime) SetPicker(false);
    const Stock stock = ShownStock();
    if (stock.sold + stock.used >= stock.created) {
        ShowSoldOut();
        return false;
    }
    // The balance does not cover even one, so there is no quantity to pick.
    if (price > static_cast<double>(UserCoins())) SetPicker(false);
    return true;
}

// Tests the quantity now shown. When it costs too much, the message appears, plus goes off and the
// result is true.
bool StoreQuantityCell::WarnIfShort(const std::string& text) {
    if (!CoinsShort(quantity)) return false;
    ShowMessage(text);
    SetPlus(false);
    return true;
}

std::string StoreQuantityCell::NotAvailableText(const std::string& unit) {
    return Upper(Loc("Requiredquantityof")) + " " + unit + " " + Upper(Loc("isnotavailable")) + ".";
}

// Adds one if stock and limit allow, otherwise explains the refusal and turns plus off. The caller
// works out atLimit from the quantity before the increase.
void StoreQuantityCell::Raise(bool atLimit, const std::string& limitText, const std::string& unit,
                              const std::string& shortText) {
    const int left = ShownStock().left;
    if (left >= 1 && quantity < left && !atLimit) {
        ++quantity;
        PunchQuantity();
        // The raise stands even when it is too expensive. With 500 coins and price 200, going from
        // 2 to 3 costs 600: the cell shows 3 with the warning, and plus goes off.
        WarnIfShort(shortText);
        SetMinus(true);
    } else {
        // When both the limit and the stock are reached, the limit message is the one shown.
        if (atLimit) ShowMessage(limitText);
        else if (quantity >= left) ShowMessage(NotAvailableText(unit));
        SetPlus(false);
    }
    WriteQuantity();
}

void StoreQuantityCell::Lower(bool stockLeft) {
    if (stockLeft && quantity > 1) {
        --quantity;
        PunchQuantity();
        SetPlus(true);
        // The warning goes only when the lower count is affordable. At price 200 with 500 coins,
        // going from 3 to 2 costs 400, so it disappears; from 5 to 4 it stays.
        if (!CoinsShort(quantity)) HideMessage();
    }
    if (quantity <= 1) SetMinus(false);
    WriteQuantity();
}

void StoreQuantityCell::PunchQuantity() {
    engine::Text* text = quatityText.Get();
    engine::RectTransform* rect = text ? engine::RectTransform::Of(text->GetObject()) : nullptr;
    if (!rect) return;
    // A punch still under way ends first, so taps in a row never grow the text.
    engine::Tweens::Kill(rect, true);
    engine::Tweens::PunchScale(rect, {1, 1, 0}, 0.15f, 1, 1.0f);
}

// Stock's members refer to the cell's own fields, which is why they can be assigned through a
// const object. The writes therefore change the record the cell keeps, and left is worked out
// again: 10 created, 6 sold and 1 used leave 3.
void StoreQuantityCell::TakeStock(int32_t created, int32_t sold, int32_t used) {
    const Stock stock = ShownStock();
    stock.created = created;
    stock.sold = sold;
    stock.used = used;
    stock.left = created - sold - used;
}

// Brings the cell up to date after a sale. stockBefore was taken at the buy tap, so buying 3 with
// 3 in stock gives 0 and shows the cell as sold out. Otherwise count is added to the sold figure
// and the picker may open again at 1.
void StoreQuantityCell::AfterSale(int stockBefore, int count) {
    if (stockBefore - count <= 0) {
        ShowSoldOut();
        return;
    }
    const Stock stock = ShownStock();
    TakeStock(stock.created, stock.sold + count, stock.used);
    if (ShellRoot::OnBoarding() == 0) return;
    quantity = 1;
    WriteQuantity();
    // Quantity must be 1 by now, because the reopened picker checks the coins for the quantity it
    // finds.
    ReopenPicker();
}

void StoreQuantityCell::ReopenCoinPicker(const std::string& shortText) {
    SetPlus(true);
    SetMinus(false);
    HideMessage();
    WarnIfShort(shortText);
}

void StoreQuantityCell::Confirm(const std::string& titleKey, const std::string& text,
                                std::function<void(bool proceed)> answer) {
    // Taken before any charge, so the analytics of this purchase report the balance the user
    // started with.
    scoreCoins = UserCoins();
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;  // no confirmation can open: the tap buys nothing and locks nothing
    tapped = true;
    engine::Ref<StoreQuantityCell> self(this);
    StoreAlert(Upper(Loc(titleKey)), text, AlertType::Confirmation, {Upper(Loc("Cancel")), Upper(Loc("Proceed"))},
               [self, answer = std::move(answer)](bool proceed) {
                   StoreQuantityCell* cell = self.Get();
                   // A cell destroyed while the alert was open gets no answer, so an answer may
                   // safely use its captured cell.
                   if (!cell) return;
                   cell->tapped = false;
                   answer(proceed);
               });
}

// Lowers the local balance after the backend has accepted the purchase. Each unit price is rounded
// down before multiplying: two at 300 give -600, and two at 99.9 give -198.
void StoreQuantityCell::ChargeCoins(double price, int count) {
    if (ISelectCell* list = iSelectCell.Get()) list->OnSelectCell(this, nullptr, true);
    std::shared_ptr<DataHandler> user = RootAccess::UserState();
    if (user)
        user->AddLocalUserScore(ScoreType::Coins, static_cast<int32_t>(-count * Whole(price)), false);
}

bool StoreQuantityCell::SettlePackCoins(bool ok, const std::optional<PackPurchaseResponse>& reply, double price,
                                        int count) {
    // Cleared before the outcome is looked at, so a refused purchase can be tried again.
    inFlight_ = false;
    if (!ok) {
        // A refusal may carry the current counts, which replace the cell's own; without a reply
        // the old figures stay.
        if (reply)
            TakeStock(reply->error_object.pack_count, reply->error_object.pack_sold_count,
                      reply->error_object.pack_used_count);
        return false;
    }
    ChargeCoins(price, count);
    if (reply) AddPurchaseRewards(reply->data);
    return true;
}

// Returns the client for a coin purchase, or null when nothing may be sent. The balance is checked
// again here because the picker can leave a quantity that costs too much, and coins may have been
// spent since the alert opened.
API::APIHandler* StoreQuantityCell::CoinPurchaseClient(double total, const std::string& shortText) {
    if (total > static_cast<double>(UserCoins())) {
        StoreAlert(Loc("insufficientcoins"), shortText, AlertType::Information, {Upper(Loc("Ok"))}, nullptr);
        return nullptr;
    }
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    QORV_CHECK_OR(api, "no backend client after a confirmed buy", nullptr);
    // Set only when a client is handed out. The caller must then send a request, since the flag is
    // cleared in the answer.
    inFlight_ = true;
    return api;
}

Purchase* StoreQuantityCell::MoneyPurchaseClient() {
    Purchase* purchase = Purchase::Instance();
    QORV_CHECK_OR(purchase, "no billing bridge after a confirmed buy", nullptr);
    inFlight_ = true;
    return purchase;
}

void StoreQuantityCell::BuyBox(const BoxSale& box, int count, const std::string& shortText) {
    // A second confirmed buy is ignored while the first still waits for its answer, so one cell
    // never has two purchases running.
    if (inFlight_) return;
    SpinnerHold spinner = SpinnerHold::Take();
    engine::Ref<StoreQuantityCell> self(this);
    if (box.coins) {
        // The client comes back null after the alert about too few coins, and then no request is
        // sent.
        if (API::APIHandler* api = CoinPurchaseClient(box.price * count, shortText))
            api->PurchaseBoxWithCoins(true, PurchaseBody(box.id, "box", count),
                                      [self, box, count, spinner](bool ok, const std::vector<PackDetail>& packs,
                                                                  const std::optional<BoxPurchaseResponse>& refusal) mutable {
                                          spinner.Release();
                                          if (StoreQuantityCell* cell = self.Get())
                                              cell->OnBoxCoinAnswer(box, count, ok, packs, refusal);
                                      });
        return;
    }
    Purchase* purchase = MoneyPurchaseClient();
    if (!purchase) return;
    // Billing sells one box per purchase, so count is not used on this path and the reports below
    // say 1.
    purchase->PurchaseProduct(box.productId, box.id,
                              [self, box, spinner](bool ok, const std::string& reply, const std::string&) mutable {
                                  spinner.Release();
                                  StoreQuantityCell* cell = self.Get();
                                  if (!cell) return;
                                  cell->inFlight_ = false;
                                  // The reply is parsed only on success, and one that cannot be
                                  // read is handled as a failed purchase.
                                  auto parsed = ok ? platform::FromJson<BoxPurchaseResponse>(reply) : std::nullopt;
                                  if (!parsed) {
                                      box.analytics(1, "Fail");
                                      return;
                                  }
                                  const PurchaseUserInfo& info = parsed->data.user_info;
                                  // The span between the two times is the VIP time the opening
                                  // receives: start_at 1000 and exp_at 4600 give 3600.
                                  cell->OpenBoughtBox(box, 1, parsed->data.pack_info, info.exp_at - info.start_at);
                              });
}

void StoreQuantityCell::OnBoxCoinAnswer(const BoxSale& box, int count, bool ok, const std::vector<PackDetail>& packs,
                                        const std::optional<BoxPurchaseResponse>& refusal) {
    inFlight_ = false;
    if (!ok) {
        if (refusal)
            TakeStock(refusal->error_object.box_created_count, refusal->error_object.box_sold_count,
                      refusal->error_object.box_used_count);
        box.analytics(count, "Fail");
        return;
    }
    // The charge comes before OpenBoughtBox, because AfterSale may reopen the picker there and
    // check the coins again.
    ChargeCoins(box.price, count);
    // Coin purchases bring no VIP time, hence the 0.
    OpenBoughtBox(box, count, packs, 0);
}

void StoreQuantityCell::OpenBoughtBox(const BoxSale& box, int count, const std::vector<PackDetail>& packs,
                                      int32_t vipSeconds) {
    box.analytics(count, "Success");
    // The opening gets the packs by value and finds its own canvas, so it does not depend on this
    // cell staying alive.
    OpenBox(packs, box.imageUrl, box.colour, vipSeconds, HandlerOr(_sceneHandler));
    AfterSale(box.stockBefore, count);
}
