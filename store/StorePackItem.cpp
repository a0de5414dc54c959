#include "store/StorePackItem.h"
#include "store/StoreTour.h"
#include "store/HuntCovers.h"

#include <cctype>
#include <cmath>
#include <memory>

#include "app/alerts/AlertViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/billing/Purchase.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/GameManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/UIManager.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/json/Json.h"
#include "platform/json/JsonRecord.h"
#include "store/Box.h"
#include "store/PackReveal.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StorePackAnimationHandler.h"
#include "ui/ISelectCell.h"

using namespace StoreCellKit;

namespace {
// The hunt's counters take the backend's counts after the purchase; when those
// cannot be had, its own counts grow by the covers just bought.
void TellHuntOfCovers(const PackDetail& pack, int count) {
    HuntCovers& hunt = HuntCovers::Current();
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!hunt.Present() || !api) return;
    CoversDetails grown = hunt.covers ? hunt.covers() : CoversDetails{};
    if (pack.b_cvrs > 0) grown.b_cvrs += pack.b_cvrs * count;
    else if (pack.i_cvrs > 0) grown.i_cvrs += pack.i_cvrs * count;
    api->GetUserCovers([grown](bool ok, const CoversDetails& held) {
        HuntCovers& now = HuntCovers::Current();
        if (now.setCovers) now.setCovers(ok ? held : grown);
    });
}

}  // namespace

void StorePackItem::Start() { SetMinus(false); }

std::string StorePackItem::ShortDescription(const std::string& desc) {
    std::string piece = desc.substr(0, std::min(desc.size(), kDescriptionLength));
    size_t blank = piece.rfind(' ');
    if (blank == std::string::npos) return desc;
    return piece.substr(0, blank) + "...";
}

std::string StorePackItem::VipBadgeText(int64_t hours, int32_t bonus) {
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
    const int64_t days = hours / 24;
    std::string text = Loc("VipAccessFor") + " <color=#FFE673FF>" + std::to_string(days) + " " +
                       Loc(hours < 48 ? "Day" : "Days") + "</color>";
    if (bonus >= 1)
        text += "& " + Loc("Get") + "<color=#FFE673FF> " + std::to_string(bonus) + "% </color> " + Loc("MoreCoins");
    return text;
}

std::string StorePackItem::MoneyPrice(const PackDetail& pack) {
    return StoreCellKit::MoneyPrice(pack.app_bndle_id, pack.price);
}

int64_t StorePackItem::Coins() const {
    GameManager* root = GameManager::GetInstance();
    if (!root || !root->dataHandler || !root->dataHandler->userDataModel) return 0;
    return root->dataHandler->userDataModel->score.coins;
}

void StorePackItem::ShowMessage(const std::string& text) {
    Write(popupText, text);
    SetShown(popup, true);
}
void StorePackItem::HideMessage() { SetShown(popup, false); }
void StorePackItem::SetPlus(bool on) {
    if (engine::Button* b = plus.Get()) b->interactable = on;
}
void StorePackItem::SetMinus(bool on) {
    if (engine::Button* b = minus.Get()) b->interactable = on;
}
void StorePackItem::SetPicker(bool on) {
    SetPlus(on);
    SetMinus(on && quantity > 1);
}
void StorePackItem::WriteQuantity() { Write(quatityText, std::to_string(quantity)); }

void StorePackItem::ShowSoldOut() {
    SetShown(soldOutPanel, true);
    canPurchase = false;
    SetPicker(false);
    if (engine::Text* q = quatityText.Get()) q->GetObject()->SetActive(false);
}

void StorePackItem::SetData(const PackDetail& data, const std::string& drivenFrom, SceneHandler* handler,
                            ISelectCell* selectCell, bool, EPackType type) {
    _packData = data;
    _drivenFrom = drivenFrom;
    _sceneHandler = handler;
    iSelectCell = selectCell;
    packType = type;
    canPurchase = true;
    quantity = 1;
    remainingPacks = data.cnt - data.sold_cnt - data.used_cnt;
    const int64_t coins = Coins();

    Write(packName, data.nm);
    Write(offerTag, std::to_string(data.disc_pct) + "% " + Upper(Loc("Off")));
    Write(cardCountText, std::to_string(data.no_of_cards));
    Write(cardsText, Upper(Loc("Cards")));
    Write(descriptionText, ShortDescription(data.desc));
    Write(longDescriptionText, data.l_desc);
    HideMessage();
    SetPlus(true);
    SetMinus(false);
    if (engine::Text* q = quatityText.Get()) q->GetObject()->SetActive(true);
    WriteQuantity();
    SetShown(soldOutPanel, false);

    if (data.price_typ == 1) {
        purchaseType = PurchaseType::Coins;
        if (engine::Text* money = pricePurchaseValueText.Get()) money->GetObject()->SetActive(false);
        SetShown(coinPanel, true);
        SetShown(vipBonusImage, false);
        if (data.price == 0) {
            SetPicker(false);
            SetShown(coinIcon, false);
            if (isFreePackClaimed) canPurchase = false;
            Write(coinPurchaseValueText, Upper(Loc(isFreePackClaimed ? "Claimed" : "Free")));
        } else {
            SetShown(coinIcon, true);
            Write(coinPurchaseValueText, Number(data.price));
            if (data.price * quantity > static_cast<double>(coins)) ShowMessage(Upper(Loc("DontHaveEnoughMoney")));
            if (data.price * (quantity + 1) > static_cast<double>(coins)) SetPlus(false);
        }
    } else {
        purchaseType = PurchaseType::IAP;
        SetPicker(false);
        SetShown(coinPanel, false);
        if (engine::Text* money = pricePurchaseValueText.Get()) {
            money->GetObject()->SetActive(true);
            money->text = MoneyPrice(data);
        }
        vipAccessText_Localised = VipBadgeText(data.duration, data.bonus_percentage);
        SetShown(vipBonusImage, !vipAccessText_Localised.empty());
        Write(vipText, vipAccessText_Localised);
    }

    SetShown(offerPanel, true);
    SetShown(oneTimeofferPanel, true);
    if (type == EPackType::Regular) {
        SetShown(offerPanel, data.on_offer == 1);
        if (data.one_time_per_user) SetPicker(false);
        else SetShown(oneTimeofferPanel, false);
        if (data.sold_cnt + data.used_cnt < data.cnt) {
            if (data.price > static_cast<double>(coins)) SetPicker(false);
        } else {
            SetShown(offerPanel, false);
            SetShown(oneTimeofferPanel, false);
            ShowSoldOut();
        }
    } else if (type == EPackType::CardHunterPacks) {
        if (data.price > static_cast<double>(coins)) SetPicker(false);
        Write(longDescriptionText, data.desc);
        Write(cardsText, Upper(Loc("Covers")));
        SetShown(offerPanel, false);
        SetShown(oneTimeofferPanel, false);
        Write(cardCountText, std::to_string(data.b_cvrs > 0 ? data.b_cvrs : data.i_cvrs));
        SetMinus(false);
        if (data.price * quantity > static_cast<double>(coins)) ShowMessage(Upper(Loc("DonthaveEnoughcoinsforCovers")));
    }
    if (ShellRoot::OnBoarding() == 0) {
        SetPicker(false);
        quantity = 1;
    }
    isFlipped = data.isFlipped;
    SetShown(flipObject, !isFlipped);
    SetShown(flipBackObject, isFlipped);
    SetShown(highlight, data.isHighlight);
}

void StorePackItem::OnPlusAction() {
    const int64_t coins = Coins();
    const double price = _packData.price;
    auto limitMessage = [this] {
        if (quantity >= MaxQuantity)
            ShowMessage(Loc("maximumPurchaselimit") + " " + std::to_string(MaxQuantity) + " " + Upper(Loc("Packs")) + ".");
        else if (quantity >= remainingPacks)
            ShowMessage(Upper(Loc("Requiredquantityof")) + " " + Upper(Loc("Packs")) + " " + Upper(Loc("isnotavailable")) +
                        ".");
        SetPlus(false);
    };
    if (packType == EPackType::Regular) {
        if (remainingPacks >= 1 && quantity < remainingPacks && quantity < MaxQuantity) {
            if (price * quantity > static_cast<double>(coins)) {
                ShowMessage(Upper(Loc("DontHaveEnoughMoney")));
                SetPlus(false);
            } else {
                ++quantity;
                if (price * (quantity + 1) > static_cast<double>(coins)) {
                    ShowMessage(Upper(Loc("DontHaveEnoughMoney")));
                    SetPlus(false);
                }
                if (quantity >= MaxQuantity || quantity >= remainingPacks) limitMessage();
                SetMinus(true);
            }
        } else {
            limitMessage();
        }
    } else if (packType == EPackType::CardHunterPacks) {
        if (price * (quantity + 1) > static_cast<double>(coins)) {
            ShowMessage(Upper(Loc("DonthaveEnoughcoinsforCovers")));
            SetPlus(false);
        } else if (quantity < MaxQuantity) {
            ++quantity;
            SetMinus(true);
        }
        if (quantity >= MaxQuantity) {
            ShowMessage(Loc("maximumPurchaselimit") + " " + std::to_string(MaxQuantity) + " " + Upper(Loc("Covers")));
            SetPlus(false);
        }
    } else {
        limitMessage();
    }
    WriteQuantity();
}

void StorePackItem::OnMinusAction() {
    const bool canLower = packType == EPackType::CardHunterPacks || remainingPacks >= 1;
    if (canLower && quantity > 1) {
        --quantity;
        SetPlus(true);
        if (_packData.price * quantity <= static_cast<double>(Coins())) HideMessage();
    }
    if (quantity <= 1) SetMinus(false);
    WriteQuantity();
}

void StorePackItem::FlipButtonAction() {
    isFlipped = !isFlipped;
    _packData.isFlipped = isFlipped;
    SetShown(flipObject, !isFlipped);
    SetShown(flipBackObject, isFlipped);
    SetShown(offerPanel, !isFlipped && _packData.on_offer == 1);
}

void StorePackItem::FlipBack() {
    if (isFlipped) FlipButtonAction();
}

void StorePackItem::BuyButtonAction() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
    // One buy per cell at a time: a confirmation open or a purchase under way.
    if (!canPurchase || tapped || inFlight_) return;
    if (ShellRoot::OnBoarding() == 0) {
        TourPurchase(_packData);
        return;
    }
    tapped = true;
    scoreCoins = Coins();
    const PackDetail pack = _packData;
    const int count = quantity;
    std::string text;
    if (pack.price_typ != 1)
        text = Loc("youareabouttobuy") + " \"" + pack.nm + "\" " + Loc("for") + MoneyPrice(pack);
    else if (pack.price > 0)
        text = Loc("youareabouttobuy") + "\n " + std::to_string(count) + " - " + pack.nm + " \n" + Loc("for") + " " +
               Number(pack.price * count) + " " + Loc("Coins");
    else
        text = Loc("youareabouttobuy") + "\n\"" + pack.nm + "\" " + Loc("forfree");
    engine::Ref<StorePackItem> self(this);
    StoreAlert(Upper(Loc("BuyPack")), text, AlertType::Confirmation, {Upper(Loc("Cancel")), Upper(Loc("Proceed"))},
               [self, pack, count](bool proceed) {
                   StorePackItem* cell = self.Get();
                   if (!cell) return;
                   cell->tapped = false;
                   if (proceed) cell->Proceed(pack, count);
                   else cell->Analytics(pack, count, "Cancel");
               });
}

void StorePackItem::Proceed(const PackDetail& pack, int count) {
    if (inFlight_) return;
    const bool coins = pack.price_typ == 1;
    if (coins && pack.price * count > static_cast<double>(Coins())) {
        StoreAlert(Loc("insufficientcoins"), Upper(Loc("DontHaveEnoughMoney")) + "!", AlertType::Information,
                   {Upper(Loc("Ok"))}, nullptr);
        return;
    }
    engine::Ref<StorePackItem> self(this);
    if (coins && packType == EPackType::Regular) {
        platform::Json body = platform::Json::object();
        body["attributes"] = platform::Json::object();
        body["attributes"]["item_id"] = pack._id;
        body["attributes"]["type"] = "pack";
        body["attributes"]["quantity"] = count;
        inFlight_ = true;
        ShellRoot::StartLoadingSpinner();
        API::APIHandler* api = API::APIHandler::FindOrCreate();
        if (!api) return;
        api->PurchasePackWithCoins(platform::DumpJson(body),
                                   [self, pack, count](bool ok, const std::optional<PackPurchaseResponse>& reply) {
                                       ShellRoot::StopLoadingSpinner();
                                       if (StorePackItem* cell = self.Get()) cell->OnCoinPurchase(pack, count, ok, reply);
                                   });
    } else if (coins && packType == EPackType::CardHunterPacks) {
        inFlight_ = true;
        ShellRoot::StartLoadingSpinner();
        API::APIHandler* api = API::APIHandler::FindOrCreate();
        if (!api) return;
        api->PurchaseCover(pack._id, count, [self, pack, count](bool ok, const CoverPurchaseResponse&) {
            ShellRoot::StopLoadingSpinner();
            StorePackItem* cell = self.Get();
            if (!cell) return;
            cell->inFlight_ = false;
            if (!ok) return;
            if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::box_Opening);
            if (engine::Object* anim = CreateOnTopCanvas(Box::kCoverPrefab))
                if (auto* box = anim->GetComponent<Box>()) box->SetViewForCover(PackDetail::GetCoverType(pack.nm));
            // The backend took the coins: the shown balance follows.
            if (GameManager* root = GameManager::GetInstance(); root && root->dataHandler)
                root->dataHandler->AddLocalUserScore(ScoreType::Coins, static_cast<int32_t>(-count * Whole(pack.price)),
                                                     false);
            TellHuntOfCovers(pack, count);
            AnalyticsManager::FireAnalyticsEvent(
                "CoverPurchase", {{"CoverName", pack.nm}, {"Price", Number(pack.price)}, {"Quantity", count}});
            cell->SetMinus(false);
            cell->quantity = 1;
            cell->WriteQuantity();
        });
    } else if (!coins && packType == EPackType::Regular) {
        Purchase* purchase = Purchase::Instance();
        if (!purchase) return;
        inFlight_ = true;
        ShellRoot::StartLoadingSpinner();
        purchase->PurchaseProduct(pack.app_bndle_id, pack._id,
                                  [self, pack](bool ok, const std::string& reply, const std::string&) {
                                      ShellRoot::StopLoadingSpinner();
                                      StorePackItem* cell = self.Get();
                                      if (!cell) return;
                                      cell->inFlight_ = false;
                                      auto parsed = ok ? platform::FromJson<PackPurchaseResponse>(reply) : std::nullopt;
                                      if (!parsed) {
                                          cell->Analytics(pack, 1, "Fail");
                                          return;
                                      }
                                      const PurchaseUserInfo& info = parsed->data.user_info;
                                      cell->AfterPurchase(pack, 1, parsed->data, info.exp_at - info.start_at);
                                  });
    }
}

void StorePackItem::TourPurchase(const PackDetail& pack) {
    StoreTour& tour = StoreTour::Current();
    if (!tour.packItemAction) return;
    inFlight_ = true;
    ShellRoot::StartLoadingSpinner();
    // The tour takes the cell away before the purchase goes out: what follows holds no cell.
    tour.packItemAction([pack] {
        platform::Json body = platform::Json::object();
        body["attributes"] = platform::Json::object();
        body["attributes"]["item_id"] = pack._id;
        body["attributes"]["type"] = "pack";
        body["attributes"]["is_opn"] = 1;
        body["attributes"]["step_cnt"] = 2;
        API::APIHandler* api = API::APIHandler::FindOrCreate();
        if (!api) return ShellRoot::StopLoadingSpinner();
        api->PurchasePackWithCoins(platform::DumpJson(body), [pack](bool ok, const std::optional<PackPurchaseResponse>& reply) {
            ShellRoot::StopLoadingSpinner();
            StoreTour& t = StoreTour::Current();
            if (!ok || !reply) {
                if (t.packPurchaseFailed) t.packPurchaseFailed();
                return;
            }
            if (t.hideBubble) t.hideBubble();
            const std::vector<Card>& cards = reply->data.cards;
            if (GameManager* root = GameManager::GetInstance(); root && root->dataHandler) {
                DataHandler& data = *root->dataHandler;
                data.AddLocalUserScore(ScoreType::Coins, static_cast<int32_t>(-Whole(pack.price)), false);
                if (t.getStepCount) t.getStepCount();
                data.AddLocalUserScore(ScoreType::Packs, 1, true);
                data.AddLocalUserScore(ScoreType::Cards, static_cast<int32_t>(cards.size()), true);
            }
            PackRevealRequest reveal;
            reveal.bottomUrl = pack.a_btm_img;
            reveal.topUrl = pack.a_tp_img;
            reveal.imageName = pack._id;
            reveal.cards = cards;
            reveal.cardPictures = CardThumbnails(cards, kRevealThumbnails);
            reveal.trigger = StorePackAnimationHandler::kPurchase;
            StartPackReveal(std::move(reveal));
        });
    });
}

void StorePackItem::OnCoinPurchase(const PackDetail& pack, int count, bool ok,
                                   const std::optional<PackPurchaseResponse>& reply) {
    inFlight_ = false;
    if (!ok) {
        if (reply) {
            // The backend's own stock, so the picker's next limits are its numbers.
            _packData.cnt = reply->error_object.pack_count;
            _packData.sold_cnt = reply->error_object.pack_sold_count;
            _packData.used_cnt = reply->error_object.pack_used_count;
            remainingPacks = _packData.cnt - _packData.sold_cnt - _packData.used_cnt;
            Analytics(pack, count, "Fail");
        }
        return;
    }
    if (ISelectCell* list = iSelectCell.Get()) list->OnSelectCell(this, nullptr, true);
    GameManager* root = GameManager::GetInstance();
    if (root && root->dataHandler) {
        DataHandler& data = *root->dataHandler;
        data.AddLocalUserScore(ScoreType::Coins, static_cast<int32_t>(-count * Whole(pack.price)), false);
        if (reply && reply->data.achievement.xp > 0) data.AddLocalUserScore(ScoreType::Xp, reply->data.achievement.xp, false);
        if (reply && reply->data.achievement.coin > 0)
            data.AddLocalUserScore(ScoreType::Coins, reply->data.achievement.coin, false);
    }
    AfterPurchase(pack, count, reply ? reply->data : PurchasePackData{}, 0);
}

void StorePackItem::AfterPurchase(const PackDetail& pack, int count, const PurchasePackData& data, int64_t vipSeconds) {
    engine::Object* o = CreateOnTopCanvas(kPurchasePopUp);
    if (pack.price_typ == 1 && pack.price == 0) isFreePackClaimed = true;
    Analytics(pack, count, "Success");
    SoldOutCheck(pack.cnt - pack.sold_cnt - pack.used_cnt, count);
    auto* popup = o ? o->GetComponent<PurchaseSuccessPopUp>() : nullptr;
    const auto vip = static_cast<int>(vipSeconds);
    if (!popup) {
        // Without the pop-up the packs wait in the inventory, where the backend put them.
        KeepInInventory(count, vip);
        return;
    }
    popup->SetData(3, [pack, data, vip](int option, int shownQuantity) {
        OnPopUpOption(option, shownQuantity, pack, data, vip);
    }, count);
}

void StorePackItem::KeepInInventory(int count, int vipSeconds) {
    StorePackAnimationHandler::CountInInventory(count);
    if (GameManager* root = GameManager::GetInstance()) root->EnableVIP(vipSeconds);
}

void StorePackItem::OnPopUpOption(int option, int count, const PackDetail& pack, const PurchasePackData& data,
                                  int vipSeconds) {
    if (option == PurchaseSuccessPopUp::Closed) {
        KeepInInventory(count, vipSeconds);
        return;
    }
    PackRevealRequest reveal;
    reveal.bottomUrl = pack.a_btm_img;
    reveal.topUrl = pack.a_tp_img;
    reveal.quantity = count;
    if (option == PurchaseSuccessPopUp::SendToInventory) {
        reveal.imageName = data.pack_info.pack_real_id.empty() ? pack._id : data.pack_info.pack_real_id;
        reveal.trigger = StorePackAnimationHandler::kLater;
        reveal.vipSeconds = vipSeconds;
        if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::packs_card_to_inventory);
        StartPackReveal(std::move(reveal));
        return;
    }
    if (option != PurchaseSuccessPopUp::OpenNow && option != PurchaseSuccessPopUp::AddToCollection) return;
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) return;
    const std::vector<Card> cards = data.cards;
    // Scores and VIP time follow the backend's answer: a failed opening leaves the packs
    // unopened in the inventory, and the list of cards is shown only for an opening that happened.
    api->UpdatePackStatusForPackId(true, 1, data.pack_ids, [option, count, cards, vipSeconds](bool ok, const std::vector<Card>& opened) {
        GameManager* root = GameManager::GetInstance();
        if (!ok) {
            KeepInInventory(count, vipSeconds);
            return;
        }
        if (root && root->dataHandler) {
            root->dataHandler->AddLocalUserScore(ScoreType::Cards, static_cast<int32_t>(opened.size()), true);
            root->dataHandler->AddLocalUserScore(ScoreType::Packs, count, true);
        }
        if (root) root->EnableVIP(vipSeconds);
        if (option == PurchaseSuccessPopUp::AddToCollection)
            StorePackAnimationHandler::ShowCardList(opened.empty() ? cards : opened, "CARDS");
    });
    if (option == PurchaseSuccessPopUp::AddToCollection) return;
    reveal.imageName = pack._id;
    reveal.cards = cards;
    reveal.cardPictures = CardThumbnails(cards, kRevealThumbnails);
    reveal.trigger = StorePackAnimationHandler::kPurchase;
    StartPackReveal(std::move(reveal));
}

void StorePackItem::SoldOutCheck(int stockBefore, int count) {
    if (packType != EPackType::Regular) return;
    // Sold out when what was left is gone, whatever the quantity.
    if (stockBefore - count <= 0) {
        ShowSoldOut();
        return;
    }
    _packData.sold_cnt += count;
    remainingPacks = _packData.cnt - _packData.sold_cnt - _packData.used_cnt;
    if (ShellRoot::OnBoarding() == 0) return;
    quantity = 1;
    WriteQuantity();
    if (_packData.price_typ != 1) return;
    if (_packData.price == 0) {
        canPurchase = !isFreePackClaimed;
        Write(coinPurchaseValueText, Upper(Loc(isFreePackClaimed ? "Claimed" : "Free")));
        return;
    }
    SetPlus(true);
    SetMinus(false);
    HideMessage();
    if (_packData.price * quantity > static_cast<double>(Coins())) {
        ShowMessage(Loc("DontHaveEnoughMoney"));
        SetPlus(false);
    }
}

void StorePackItem::Analytics(const PackDetail& pack, int count, const std::string& status) {
    const bool contest = pack.typ == "Contest" || pack.typ == "3";
    GameManager* root = GameManager::GetInstance();
    const int level = root && root->dataHandler && root->dataHandler->userDataModel
                          ? root->dataHandler->userDataModel->score.level
                          : 0;
    AnalyticsManager::FireAnalyticsEvent(contest ? "ContestPackPurchase" : "Pack",
                                         {{"StoreDrivenFrom", _drivenFrom},
                                          {contest ? "ContestPackName" : "PackName", pack.nm},
                                          {"Price", Number(pack.price * count)},
                                          {"CurrentLevel", level},
                                          {"isOfferedPack", pack.on_offer},
                                          {"Status", status},
                                          {"isGuestUser", ShellRoot::IsRegisteredUser() ? "False" : "True"},
                                          {"Quantity", count}});
    if (status != "Success") return;
    AnalyticsManager::FireActivity("PurchasedPacks");
    if (pack.price_typ != 1)
        AnalyticsManager::FireAnalyticsEvent("Purchase", {{"StoreDrivenFrom", _drivenFrom},
                                                          {"ProductType", "Pack"},
                                                          {"ProductName", pack.nm},
                                                          {"Price", Number(pack.price)},
                                                          {"CoinBalance", static_cast<int32_t>(Coins())},
                                                          {"isGuestUser", ShellRoot::IsRegisteredUser() ? "False" : "True"}});
}
