#include "store/StoreVIPItem.h"

#include <functional>
#include <memory>

#include "app/analytics/AnalyticsManager.h"
#include "app/billing/Purchase.h"
#include "app/root/DataHandler.h"
#include "app/root/GameManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/Files.h"
#include "platform/json/JsonRecord.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StorePackAnimationHandler.h"
#include "store/StorePackItem.h"
#include "ui/ISelectCell.h"

using namespace StoreCellKit;

namespace {
using Sprite = std::shared_ptr<const engine::Sprite>;

// The files of a pack opening, one after another; done gets the last two pictures.
void FetchOpeningImages(std::vector<std::string> cardImages, std::string stem, std::string bottomUrl, std::string topUrl,
                        std::function<void(Sprite, Sprite)> done) {
    const std::string cache = platform::Files::TemporaryCachePath();
    if (!cardImages.empty()) {
        const std::string url = cardImages.front();
        cardImages.erase(cardImages.begin());
        ShellRoot::DownloadFile(url, cache + "/TBImages", ShellRoot::CacheFileName(url),
                                [cardImages, stem, bottomUrl, topUrl, done](Sprite) {
                                    FetchOpeningImages(cardImages, stem, bottomUrl, topUrl, done);
                                });
        return;
    }
    const std::string folder = cache + "/PackImages";
    ShellRoot::DownloadFile(bottomUrl, folder, stem + "_b", [folder, stem, topUrl, done](Sprite bottom) {
        ShellRoot::DownloadFile(topUrl, folder, stem + "_t", [bottom, done](Sprite top) { done(bottom, top); });
    });
}

// The pack reveal ("Purchase") or the flight to the inventory ("Later").
void PlayPackAnimation(const PackDetail& pack, const std::vector<Card>& cards, const std::string& trigger,
                       int32_t vipSeconds, int count) {
    std::vector<std::string> images;
    if (trigger == StorePackAnimationHandler::kPurchase)
        for (const Card& card : cards)
            if (!card.img.empty()) images.push_back(card.img);
    const std::string stem = trigger == StorePackAnimationHandler::kPurchase ? pack._id : pack.pack_real_id;
    ShellRoot::StartLoadingSpinner();
    FetchOpeningImages(images, stem.empty() ? pack._id : stem, pack.a_btm_img, pack.a_tp_img,
                       [cards, trigger, vipSeconds, count](Sprite bottom, Sprite top) {
                           ShellRoot::StopLoadingSpinner();
                           engine::Engine* eng = engine::Engine::Current();
                           auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(StorePackAnimationHandler::kPrefab)
                                             : nullptr;
                           engine::Object* parent = TopCanvas(ShellRoot::GetSceneHandler());
                           if (!prefab || !parent) {
                               if (GameManager* root = GameManager::GetInstance()) root->EnableVIP(vipSeconds);
                               return;
                           }
                           engine::Object* set = engine::Instantiate(*prefab, parent);
                           if (auto* anim = set->GetComponent<StorePackAnimationHandler>())
                               anim->SetPackImages(bottom, top, cards, trigger, vipSeconds, count);
                       });
}
}  // namespace

bool StoreVIPItem::CoinsShort(int count) const {
    return static_cast<double>(UserCoins()) < static_cast<double>(count * Whole(_vipData.price));
}

// A box counts its packs against the limit (a five-pack box stops at four);
// a pack counts itself.
bool StoreVIPItem::AtLimit() const {
    return IsBox() ? quantity * _vipData.cnt >= MaxQuantity : quantity >= MaxQuantity;
}

void StoreVIPItem::SetData(const VIPData& data, const std::string& drivenFrom, SceneHandler* handler,
                           ISelectCell* selectCell) {
    _vipData = data;
    _drivenFrom = drivenFrom;
    _sceneHandler = handler;
    iSelectCell = selectCell;
    ResetDisplay();
    itemType = IsBox() ? "BOXES" : "PACKS";
    Write(offerTag, std::to_string(data.disc_pct) + "% " + Upper(Loc("Off")));
    const bool coins = data.price_typ == 1;
    // No price figure on the cell for money: the confirmation shows it.
    ShowPrice(coins, data.price, "", data.duration, data.bonus_percentage);
    if (coins && data.price == 0) {
        quantity = 1;
        WriteQuantity();
    } else if (coins) {
        if (CoinsShort(quantity)) {
            ShowMessage(Loc("Donthaveenoughcoinstobuy") + " " + itemType + ".");
            SetPlus(false);
        }
        if (data.price * (quantity + 1) > static_cast<double>(UserCoins())) SetPlus(false);
    }
    Write(cardCountText, std::to_string(data.cnt));
    Write(packName, data.nm);
    if (IsBox()) {
        SetShown(flipBackObject, false);
        Write(descriptionText, data.desc);
        Write(cardText, Upper(Loc("Packs")));
        Write(perpackText, Upper(Loc("PerBox")));
        SetShown(infoObject, false);
        isFlipped = false;
        SetShown(flipObject, false);
    } else {
        Write(cardText, Upper(Loc("Cards")));
        Write(perpackText, Upper(Loc("PerPack")));
        Write(longDescriptionText, data.l_desc);
        Write(descriptionText, StorePackItem::ShortDescription(data.desc));
        isFlipped = data.isFlipped;
        SetShown(flipObject, !isFlipped);
        SetShown(flipBackObject, isFlipped);
        SetShown(infoObject, true);
    }
    remainingVIPPacks = data.total_count - data.sold_cnt - data.used_cnt;
    SetShown(offerPanel, data.on_offer == 1);
    if (data.one_time_per_user == 1) {
        SetShown(oneTimeofferPanel, true);
        SetPicker(false);
    } else {
        SetShown(oneTimeofferPanel, false);
    }
    if (data.sold_cnt + data.used_cnt < data.total_count) {
        if (data.price > static_cast<double>(UserCoins())) SetPicker(false);
    } else {
        ShowSoldOut();
    }
    // An unreadable pack count would lift the pack limit: such a box is not sold.
    if (IsBox() && data.cnt < 1) ShowNotForSale();
    SetShown(highlight, data.isHighlight);
}

void StoreVIPItem::OnPlusAction() {
    if (remainingVIPPacks >= 1 && quantity < remainingVIPPacks && !AtLimit()) {
        ++quantity;
        if (CoinsShort(quantity)) {
            ShowMessage(Loc("Donthaveenoughcoinstobuy") + " " + itemType + ".");
            SetPlus(false);
        }
        SetMinus(true);
    } else {
        if (AtLimit())
            ShowMessage(Loc("maximumPurchaselimit") + " " + std::to_string(IsBox() ? quantity : MaxQuantity) + itemType +
                        ".");
        else if (quantity >= remainingVIPPacks)
            ShowMessage(Upper(Loc("Requiredquantityof")) + " " + itemType + " " + Upper(Loc("isnotavailable")) + ".");
        SetPlus(false);
    }
    WriteQuantity();
}

void StoreVIPItem::OnMinusAction() {
    if (remainingVIPPacks >= 1 && quantity >= 2) {
        --quantity;
        SetPlus(true);
        if (!CoinsShort(quantity)) HideMessage();
    }
    if (quantity <= 1) SetMinus(false);
    WriteQuantity();
}

std::string StoreVIPItem::ConfirmationText(const VIPData& item, int count) const {
    const std::string money = MoneyPrice(item.app_bundle_identifier, item.price, "$ ");
    const std::string total = Number(item.price * count);
    const std::string buy = Loc("youareabouttobuy");
    if (IsBox()) {
        if (item.price_typ != 1) return buy + "\n\"" + item.nm + "\"\n" + Loc("for") + "\n" + money;
        if (item.price > 0)
            return "<color=#C6C6C6FF><size=130>" + buy + "\n" + std::to_string(count) + " - " + item.nm + "\n" +
                   Loc("for") + " </size></color><color=white><size=175>" + total + " " + Loc("Coins") + "</size></color>";
        return "<color=#C6C6C6FF><size=130>" + buy + item.nm + "\n" + Loc("for") + "</size></color>" + Loc("Free");
    }
    if (item.price_typ != 1) return buy + " \"" + item.nm + "\"" + Loc("for") + "\n" + money;
    if (item.price > 0)
        return buy + "\n" + std::to_string(count) + " - " + item.nm + "\n" + Loc("for") + " " + total + " " + Loc("Coins");
    return buy + "\"" + item.nm + "\"" + Loc("forfree");
}

void StoreVIPItem::BuyButtonAction() {
    if (!canPurchase || InFlight()) return;
    if (!UserIsVip()) {
        StoreAlert(Loc("Information"), Loc("ReservedForVip"), AlertType::Information, {Upper(Loc("Ok"))}, nullptr);
        return;
    }
    if (!IsBox())
        if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
    tapped_ = true;
    scoreCoins = UserCoins();
    const VIPData item = _vipData;
    const int count = quantity;
    engine::Ref<StoreVIPItem> self(this);
    StoreAlert(Upper(Loc(IsBox() ? "BuyBox" : "BuyPack")), ConfirmationText(item, count), AlertType::Confirmation,
               {Upper(Loc("Cancel")), Upper(Loc("Proceed"))}, [self, item, count](bool proceed) {
                   StoreVIPItem* cell = self.Get();
                   if (!cell) return;
                   cell->tapped_ = false;
                   if (proceed) cell->Proceed(item, count);
                   else cell->Analytics(item, count, "Cancel");
               });
}

void StoreVIPItem::Proceed(const VIPData& item, int count) {
    if (inFlight_) return;
    ShellRoot::StartLoadingSpinner();
    engine::Ref<StoreVIPItem> self(this);
    const bool box = item.type == StoreItemType::Boxes;
    if (item.price_typ == 1) {
        if (item.price * count > static_cast<double>(UserCoins())) {
            ShellRoot::StopLoadingSpinner();
            StoreAlert(Loc("insufficientcoins"),
                       box ? Loc("YouDonthaveEnoughCoinsToBuyBox") : Upper(Loc("DontHaveEnoughMoney")) + "!",
                       AlertType::Information, {Upper(Loc("Ok"))}, nullptr);
            return;
        }
        API::APIHandler* api = API::APIHandler::FindOrCreate();
        if (!api) {
            ShellRoot::StopLoadingSpinner();
            return;
        }
        inFlight_ = true;
        if (box)
            api->PurchaseBoxWithCoins(true, PurchaseBody(item._id, "box", count),
                                      [self, item, count](bool ok, const std::vector<PackDetail>& packs,
                                                          const std::optional<BoxPurchaseResponse>& refusal) {
                                          ShellRoot::StopLoadingSpinner();
                                          if (StoreVIPItem* cell = self.Get()) cell->OnBoxAnswer(item, count, ok, packs, refusal);
                                      });
        else
            api->PurchasePackWithCoins(PurchaseBody(item._id, "pack", count),
                                       [self, item, count](bool ok, const std::optional<PackPurchaseResponse>& reply) {
                                           ShellRoot::StopLoadingSpinner();
                                           if (StoreVIPItem* cell = self.Get()) cell->OnPackAnswer(item, count, ok, reply);
                                       });
        return;
    }
    Purchase* purchase = Purchase::Instance();
    if (!purchase) {
        ShellRoot::StopLoadingSpinner();
        return;
    }
    inFlight_ = true;
    purchase->PurchaseProduct(item.app_bundle_identifier, item._id,
                              [self, item](bool ok, const std::string& reply, const std::string&) {
                                  ShellRoot::StopLoadingSpinner();
                                  StoreVIPItem* cell = self.Get();
                                  if (!cell) return;
                                  cell->inFlight_ = false;
                                  if (item.type == StoreItemType::Boxes) {
                                      auto parsed = ok ? platform::FromJson<BoxPurchaseResponse>(reply) : std::nullopt;
                                      if (!parsed) return cell->Analytics(item, 1, "Fail");
                                      const PurchaseUserInfo& info = parsed->data.user_info;
                                      cell->Analytics(item, 1, "Success");
                                      OpenBox(parsed->data.pack_info, item.box_image_url, item.color,
                                              info.exp_at - info.start_at, HandlerOr(cell->_sceneHandler));
                                      cell->SoldOutCheck(item.total_count - item.sold_cnt - item.used_cnt, 1);
                                      return;
                                  }
                                  auto parsed = ok ? platform::FromJson<PackPurchaseResponse>(reply) : std::nullopt;
                                  if (!parsed) return cell->Analytics(item, 1, "Fail");
                                  const PurchaseUserInfo& info = parsed->data.user_info;
                                  cell->AfterPackPurchase(item, 1, parsed->data, info.exp_at - info.start_at);
                              });
}

void StoreVIPItem::OnBoxAnswer(const VIPData& item, int count, bool ok, const std::vector<PackDetail>& packs,
                               const std::optional<BoxPurchaseResponse>& refusal) {
    inFlight_ = false;
    if (!ok) {
        if (refusal) {
            _vipData.total_count = refusal->error_object.box_created_count;
            _vipData.sold_cnt = refusal->error_object.box_sold_count;
            _vipData.used_cnt = refusal->error_object.box_used_count;
            remainingVIPPacks = _vipData.total_count - _vipData.sold_cnt - _vipData.used_cnt;
        }
        Analytics(item, count, "Fail");
        return;
    }
    if (ISelectCell* list = iSelectCell.Get()) list->OnSelectCell(this, nullptr, true);
    GameManager* root = GameManager::GetInstance();
    if (root && root->dataHandler)
        root->dataHandler->AddLocalUserScore(ScoreType::Coins, static_cast<int32_t>(-count * Whole(item.price)), false);
    Analytics(item, count, "Success");
    OpenBox(packs, item.box_image_url, item.color, 0, HandlerOr(_sceneHandler));
    SoldOutCheck(item.total_count - item.sold_cnt - item.used_cnt, count);
}

void StoreVIPItem::OnPackAnswer(const VIPData& item, int count, bool ok, const std::optional<PackPurchaseResponse>& reply) {
    inFlight_ = false;
    if (!ok) {
        if (reply) {
            _vipData.total_count = reply->error_object.pack_count;
            _vipData.sold_cnt = reply->error_object.pack_sold_count;
            _vipData.used_cnt = reply->error_object.pack_used_count;
            remainingVIPPacks = _vipData.total_count - _vipData.sold_cnt - _vipData.used_cnt;
        }
        Analytics(item, count, "Fail");
        return;
    }
    if (ISelectCell* list = iSelectCell.Get()) list->OnSelectCell(this, nullptr, true);
    GameManager* root = GameManager::GetInstance();
    if (root && root->dataHandler) {
        DataHandler& data = *root->dataHandler;
        data.AddLocalUserScore(ScoreType::Coins, static_cast<int32_t>(-count * Whole(item.price)), false);
        if (reply && reply->data.achievement.xp > 0) data.AddLocalUserScore(ScoreType::Xp, reply->data.achievement.xp, false);
        if (reply && reply->data.achievement.coin > 0)
            data.AddLocalUserScore(ScoreType::Coins, reply->data.achievement.coin, false);
    }
    AfterPackPurchase(item, count, reply ? reply->data : PurchasePackData{}, 0);
}

void StoreVIPItem::AfterPackPurchase(const VIPData& item, int count, const PurchasePackData& data, int32_t vipSeconds) {
    Analytics(item, count, "Success");
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(PurchaseSuccessPopUp::kPrefab) : nullptr;
    engine::Object* top = TopCanvas(HandlerOr(_sceneHandler));
    if (prefab && top) {
        engine::Object* shown = engine::Instantiate(*prefab, top);
        if (auto* popUp = shown->GetComponent<PurchaseSuccessPopUp>()) {
            engine::Ref<StoreVIPItem> self(this);
            popUp->SetData(3,
                           [self, data, vipSeconds](int option, int chosen) {
                               // The cell may be recycled or gone: the packs are bought all the same.
                               if (StoreVIPItem* cell = self.Get()) cell->OnPopUpOption(option, chosen, data, vipSeconds);
                           },
                           count);
        }
    }
    SoldOutCheck(item.total_count - item.sold_cnt - item.used_cnt, count);
}

void StoreVIPItem::OnPopUpOption(int option, int count, const PurchasePackData& data, int32_t vipSeconds) {
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    auto addScores = [count](const std::vector<Card>& cards, bool packs) {
        GameManager* root = GameManager::GetInstance();
        if (!root || !root->dataHandler) return;
        if (packs) root->dataHandler->AddLocalUserScore(ScoreType::Packs, count, false);
        root->dataHandler->AddLocalUserScore(ScoreType::Cards, static_cast<int32_t>(cards.size()), false);
    };
    switch (option) {
        case PurchaseSuccessPopUp::OpenNow:
            if (api)
                api->UpdatePackStatusForPackId(true, 1, data.pack_ids, [addScores](bool ok, const std::vector<Card>& cards) {
                    if (ok) addScores(cards, true);
                });
            PlayPackAnimation(data.pack_info, data.cards, StorePackAnimationHandler::kPurchase, vipSeconds, count);
            break;
        case PurchaseSuccessPopUp::SendToInventory:
            if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::packs_card_to_inventory);
            PlayPackAnimation(data.pack_info, {}, StorePackAnimationHandler::kLater, vipSeconds, count);
            break;
        case PurchaseSuccessPopUp::AddToCollection:
            if (!api) break;
            // Scores, the list and the VIP time only once the backend opened the packs.
            api->UpdatePackStatusForPackId(true, 1, data.pack_ids, [addScores, vipSeconds](bool ok, const std::vector<Card>& cards) {
                if (!ok) return;
                addScores(cards, true);
                StorePackAnimationHandler::ShowCardList(cards, "");
                if (GameManager* root = GameManager::GetInstance()) root->EnableVIP(vipSeconds);
            });
            break;
        default:
            // Closed without a choice: the packs wait in the inventory, the time still counts.
            if (GameManager* root = GameManager::GetInstance()) root->EnableVIP(vipSeconds);
            break;
    }
}

void StoreVIPItem::SoldOutCheck(int stockBefore, int count) {
    // Sold out when what was left is gone, whatever the quantity.
    if (stockBefore - count <= 0) {
        ShowSoldOut();
        return;
    }
    _vipData.sold_cnt += count;
    remainingVIPPacks = _vipData.total_count - _vipData.sold_cnt - _vipData.used_cnt;
    if (ShellRoot::OnBoarding() == 0) return;
    quantity = 1;
    WriteQuantity();
    if (_vipData.price_typ != 1 || _vipData.price == 0 || _vipData.one_time_per_user == 1) return;
    SetPlus(true);
    SetMinus(false);
    HideMessage();
    if (CoinsShort(quantity)) {
        ShowMessage(Loc("Donthaveenoughcoinstobuy") + " " + itemType + ".");
        SetPlus(false);
    }
}

void StoreVIPItem::FlipButtonAction() {
    if (IsBox()) return;
    if (!isFlipped) {
        // One VIP item shows its back at a time.
        if (engine::Object* parent = GetObject()->Parent())
            for (StoreVIPItem* other : parent->GetComponentsInChildren<StoreVIPItem>(false))
                if (other != this) other->FlipBack();
    }
    isFlipped = !isFlipped;
    _vipData.isFlipped = isFlipped;
    if (isFlipped) OnFlipAnimEvent();
    else OnFlipBackAnimEvent();
}

void StoreVIPItem::FlipBack() {
    if (isFlipped) FlipButtonAction();
}

void StoreVIPItem::OnFlipAnimEvent() {
    SetShown(flipObject, false);
    SetShown(flipBackObject, true);
}

void StoreVIPItem::OnFlipBackAnimEvent() {
    SetShown(flipObject, true);
    SetShown(flipBackObject, false);
}

void StoreVIPItem::Analytics(const VIPData& item, int count, const std::string& status) {
    const char* kind = item.type == StoreItemType::Boxes ? "Boxes" : "Packs";
    AnalyticsManager::FireAnalyticsEvent("Vip", {{"StoreDrivenFrom", _drivenFrom},
                                                 {"VipName", item.nm},
                                                 {"ProductName", item.nm},
                                                 {"ProductType", kind},
                                                 {"Price", Number(item.price * count)},
                                                 {"CurrentLevel", UserLevel()},
                                                 {"isOffered", item.on_offer},
                                                 {"Status", status},
                                                 {"isGuestUser", GuestFlag()},
                                                 {"Quantity", count},
                                                 {"CoinBalance", static_cast<int32_t>(scoreCoins)}});
    if (status == "Success") AnalyticsManager::FireActivity("PurchasedVIP");
    if (item.price_typ != 1)
        AnalyticsManager::FireAnalyticsEvent("Purchase", {{"StoreDrivenFrom", _drivenFrom},
                                                          {"ProductType", kind},
                                                          {"ProductName", item.nm},
                                                          {"Price", Number(item.price)},
                                                          {"CoinBalance", static_cast<int32_t>(scoreCoins)},
                                                          {"isVIP", "True"},
                                                          {"isGuestUser", GuestFlag()}});
}
