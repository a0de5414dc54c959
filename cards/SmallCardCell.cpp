/*
 * Binds a card record to a cell and turns taps on it into views or trade selections. LoadNew
 * stores the record with its owner, trade and controller and sets the panels from it; the tap
 * handlers later read that stored state, so they open or select nothing until hasItem_ is set. A
 * record counting several cards leads to the copies view, by way of a server request when it lists
 * several ids. A single card opens the big view or goes to the ISelectCell controller.
 */
#include "cards/SmallCardCell.h"

#include <algorithm>
#include <cctype>

#include "app/root/ShellRoot.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/SpinnerHold.h"
#include "cards/CardAge.h"
#include "cards/CardViewLauncher.h"
#include "cards/TradeTutorialSeam.h"
#include "cards/ViewBits.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/text/Text.h"
#include "ui/LayoutTree.h"
#include "ui/TableView.h"

namespace {
using cardviews::PlaySound;
using cardviews::SetActive;
using cardviews::SetText;

// Returns the first entry for c_id, or null when that copy is not listed. The result points into
// the card's own list, so it holds only while that card lives and its list is unchanged.
const LockCardId* FindLock(const Card& card, const std::string& c_id) {
    for (const auto& lock : card.locked_c_ids)
        if (lock.c_id == c_id) return &lock;
    return nullptr;
}
}  // namespace

// For a record of several cards the flag is ignored and LockedUnder() decides: "trade" counts as
// locked, while an empty result or "none" does not.
bool SmallCardCell::IsLocked(const Card& item) {
    if (item.CardCount() > 1) {
        std::string under = item.LockedUnder();
        return !under.empty() && under != "none";
    }
    return item.lock_status;
}

bool SmallCardCell::IsDuplicateCardsBookmarked(const Card& item) {
    return std::any_of(item.sameCards.begin(), item.sameCards.end(), [](const Card& c) { return c.BookMarked(); });
}

void SmallCardCell::SetLockIcon() {
    engine::Image* badge = lockPanel.Get();
    if (!badge) return;
    if (_CardItem.lock_undr == "trade" || _CardItem.lock_undr == "bid") badge->sprite = tradeLockIcon;
    else if (_CardItem.lock_undr == "contest") badge->sprite = contestLockIcon;
}

void SmallCardCell::LoadNew(const Card& item, int32_t idx, bool hideBottom, TableView* list, bool inTrade,
                            ISelectCell* controller, const std::string& owner, const std::string& trade) {
    trade_id = trade;
    user_id = owner;
    bottomPanelHide = hideBottom;
    _CardItem = item;
    hasItem_ = true;
    index = idx;
    isInTrade = inTrade;
    tableView = list;
    iSelectCell = controller;
    SetActive(specialFrame, false);
    SetActive(overlayPanel, true);

    // The card hunt shows its captured cards smaller, under a cover of their kind.
    bool hunt = ShellRoot::CurrentSceneType() == SceneType::CardHunterScene;
    isInCardHunter = hunt;
    engine::Vector3 scale = hunt ? engine::Vector3{kHuntScale, kHuntScale, 1} : engine::Vector3{1, 1, 1};
    if (auto* front = playerFrontTrans.Get()) front->localScale = scale;
    if (auto* back = playerBackTrans.Get()) back->localScale = scale;
    if (engine::Image* cover = coverImage.Get()) {
        cover->SetEnabled(hunt);
        if (hunt) {
            bool insert = item.typ == 1;
            cover->sprite = insert ? insertCoverSprite : baseCoverSprite;
            engine::RectTransform::Ensure(cover->GetObject())->sizeDelta =
                insert ? engine::Vector2{325, 446} : engine::Vector2{283, 389};
        }
    }
    SetActive(frameObject, !hunt);

    bool isNew = CardAge::IsNew(item.cDt);
    if (item.haveIt) {
        if (engine::Image* front = playerFrontIcon.Get()) {
            engine::Object* parent = front->GetObject()->Parent();
            auto* turned = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
            // A nonzero y angle on the front's parent means the card is turned, so the animator
            // gets the "Front" trigger; at angle 0 none is sent.
            if (turned && turned->localEulerAngles.y != 0)
                if (auto* animator = animatorComponent.Get()) animator->SetTrigger("Front");
        }
    } else {
        SetText(playerText, platform::Text::ToUpper(item.Card_Full_Name()));
    }
    SetActive(playerFrontIcon, true);
    if (list) SetActive(playerFrontOldTableViewIcon, true);
    SetActive(playerBackIcon, false);
    if (item.haveIt) SetActive(specialFrame, item.typ != 0);

    bool locked = IsLocked(item);
    // The badges start hidden because cells are reused: one lit for the previous card would
    // otherwise stay on when this card does not need it.
    SetActive(newPanel, false);
    SetActive(countPanel, false);
    SetActive(lockPanel, false);
    SetActive(go_BookMarkImage, false);
    if (locked) {
        SetLockIcon();
        SetActive(lockPanel, true);
    }
    // The count takes precedence over the new badge: a new card held three times shows "3" and no
    // new badge.
    if (item.CardCount() > 1) {
        SetActive(countPanel, true);
        SetText(countText, std::to_string(item.CardCount()));
    } else if (isNew) {
        SetActive(newPanel, true);
    }

    // The strip is set for every card: a row rebound to a card not owned keeps nothing
    // of the owned card it showed before, and a late logo of that card is dropped.
    const bool owned = item.haveIt;
    // Raised for cards not owned too, so binding one also cancels a pending logo. If bind 4 asked
    // for a logo and the cell is now at bind 5, the reply finds 5 != 4 and returns.
    const int bind = ++bind_;
    if (owned) {
        SetActive(overlayPanel, false);
        bool marked = item.card_count >= 2 ? IsDuplicateCardsBookmarked(item) : item.BookMarked();
        SetActive(go_BookMarkImage, marked);
    }
    SetText(powerRankingText, owned ? std::to_string(item.powRank) : "");
    SetText(multiplierText, owned ? std::to_string(item.mulplr) + "x" : "");
    SetText(playerNameText, owned ? item.Card_Full_Name() : "");
    SetText(positionNameText, owned ? item.PlayerPosition() : "");
    if (engine::Image* logo = teamLogo.Get()) {
        // The placeholder goes in first, so no earlier team's logo shows while the request runs or
        // when it yields no sprite.
        logo->sprite = teamPlaceHolder;
        if (owned) {
            engine::Ref<SmallCardCell> self(this);
            ShellRoot::TeamLogo(std::to_string(item.tmId), [self, bind](std::shared_ptr<const engine::Sprite> sprite) {
                SmallCardCell* cell = self.Get();
                if (!sprite || !cell || cell->bind_ != bind) return;
                if (engine::Image* target = cell->teamLogo.Get()) target->sprite = sprite;
            });
        }
    }

    if (isInTrade) {
        SetActive(tradeButton, true);
        // Reads the lock badge back, so this has to follow the lock step above. Any lock shown, a
        // contest's included, puts the trade button in its active state.
        bool badge = lockPanel && lockPanel->GetObject()->ActiveSelf();
        SetActive(selectedInTrade, badge);
        SetActive(tradeActive, badge);
        SetActive(tradeInActive, !badge);
    }
}

// LoadNew only ever switches tradeButton on, so a cell leaving a trade loses it here. The record
// and hasItem_ are kept.
void SmallCardCell::OnDisable() {
    SetText(playerText, "");
    SetActive(selectedInTrade, false);
    SetActive(tradeActive, false);
    SetActive(lockPanel, false);
    SetActive(tradeButton, false);
}

void SmallCardCell::PlaySelectSound() { PlaySound(ESoundEffect::trade_card_select); }

// Takes three cases in order: several copies, a locked single card, a free single card. A grouped
// record with at most one id in c_ids opens from sameCards instead of the server, and if that is
// empty too nothing opens.
void SmallCardCell::TapAction() {
    if (!hasItem_) return;
    TradeTutorialSeam* tutorial = TradeTutorialSeam::Current();
    const char* step = TradeTutorialSeam::Name(TradeTutorialSeam::State::CardSelect);
    if (_CardItem.CardCount() > 1) {
        if (tutorial) {
            tutorial->SetTutorialKey(step);
            tutorial->DisableTutorial();
        }
        if (_CardItem.c_ids.size() > 1) {
            FetchCopies(false);
        } else if (!_CardItem.sameCards.empty()) {
            OpenCopiesView(_CardItem.GetSameCards());
        }
        return;
    }
    if (_CardItem.lock_status) {
        PlaySelectSound();
        OpenBigCard(false, isInTrade, false);
        return;
    }
    // While the tutorial is on screen and this step is not yet recorded as done, the tap is
    // swallowed.
    if (isInTrade && tutorial && tutorial->CanShowTutorial(step) && tutorial->IsShowingTutorial()) return;
    OpenBigCard(bottomPanelHide, isInTrade, true);
}

void SmallCardCell::OpenBigCard(bool hideBottom, bool inTrade, bool withSpinner) {
    SpinnerHold spinner;
    if (withSpinner) {
        spinner = SpinnerHold::Take();
        PlaySelectSound();
    }
    CardViewLauncher::OpenBigCardAsync(this, _CardItem, hideBottom, inTrade, std::move(spinner));
}

void SmallCardCell::OpenCopiesView(const std::vector<Card>& copies) {
    auto& launcher = CardViewLauncher::Current();
    if (launcher.showCopies) launcher.showCopies(CardViewLauncher::TopCanvas(), copies, this, isInTrade, bottomPanelHide);
}

// The record is copied as tapped: the cell may be rebound before the reply, and the copies must be
// matched against the locks of the card that was asked for. onlyFree is likewise fixed when the
// request goes out.
void SmallCardCell::FetchCopies(bool fromToggle) {
    SpinnerHold spinner = SpinnerHold::Take();
    UserCardMetaBody body;
    body.attributes.card_meta_id = _CardItem.cmId;
    engine::Ref<SmallCardCell> self(this);
    Card bound = _CardItem;
    bool onlyFree = fromToggle || ShellRoot::CurrentScreen() == ScreenId::Trade ||
                    ShellRoot::CurrentScreen() == ScreenId::Social;
    API::APIHandler::FindOrCreate()->GetUserCardIDsFromMeta(
        platform::ToJson(body), user_id, bound.CardCount(),
        [self, bound, onlyFree, spinner](bool ok, const std::vector<Card>& copies, bool) mutable {
            // Released before the checks, so a failed reply or a destroyed cell does not keep the
            // spinner.
            spinner.Release();
            if (!ok || !self) return;
            self->OpenCopiesView(PrepareCopies(bound, copies, onlyFree, self->trade_id));
        });
}

// Works in two passes: drop the unusable copies, then stamp the rest with the group's state. With
// trade t1 and copies a (no lock), b (locked by t1) and c (locked by t2), onlyFree returns a and
// b, with b marked locked. Both carry the group's count of 3, not the length of the shortened
// list.
std::vector<Card> SmallCardCell::PrepareCopies(const Card& bound, std::vector<Card> copies, bool onlyFree,
                                               const std::string& trade) {
    if (onlyFree) {
        for (auto& copy : copies) copy.lock_status = false;
        copies.erase(std::remove_if(copies.begin(), copies.end(),
                                    [&](const Card& copy) {
                                        const LockCardId* lock = FindLock(bound, copy.c_id);
                                        if (!lock) return false;
                                        if (!lock->src_id.empty() && !trade.empty() && lock->src_id == trade)
                                            return false;
                                        // Two empty ids also count as a match; when just one side
                                        // is empty the copy is dropped.
                                        if (lock->src_id.empty() && trade.empty()) return false;
                                        return true;
                                    }),
                     copies.end());
    }
    for (auto& copy : copies) {
        copy.card_count = bound.CardCount();
        copy.haveIt = bound.haveIt;
        // Runs after the flags were cleared, so a kept copy that belongs to this trade is marked
        // locked again. A copy without an entry keeps the flag it has at this point.
        if (const LockCardId* lock = FindLock(bound, copy.c_id)) {
            copy.lock_status = true;
            copy.lock_undr = lock->src_typ;
        }
    }
    return copies;
}

void SmallCardCell::OnTradeButtonAction() {
    PlaySelectSound();
    if (TradeTutorialSeam* tutorial = TradeTutorialSeam::Current()) {
        tutorial->SetTutorialKey(TradeTutorialSeam::Name(TradeTutorialSeam::State::CardSelect));
        tutorial->DisableTutorial();
    }
    if (!hasItem_) return;
    if (_CardItem.CardCount() > 1) {
        FetchCopies(true);
    } else if (_CardItem.lock_status) {
        // A locked card is reported with true and the cell is not toggled here; a free one needs
        // the controller's consent first.
        if (ISelectCell* controller = iSelectCell.Get()) controller->OnSelectCell(this, &_CardItem, true);
    } else if (ISelectCell* controller = iSelectCell.Get(); controller && controller->CanSelectCell(this)) {
        // The controller is told before the toggle, so it sees the record still unlocked;
        // ToggleButton then overwrites the very object the pointer refers to.
        controller->OnSelectCell(this, &_CardItem, false);
        ToggleButton(true);
    }
}

// Redraws by binding again instead of patching panels, so the lock badge and the trade button both
// follow from the changed record. With a null list, tableView becomes null and
// playerFrontOldTableViewIcon is left as it is.
void SmallCardCell::ToggleButton(bool selection) {
    Card card = _CardItem;
    card.lock_status = selection;
    card.lock_undr = selection ? "trade" : "";
    LoadNew(card, index, bottomPanelHide, nullptr, isInTrade, iSelectCell.Get(), user_id, trade_id);
}

bool SmallCardCell::CanSelectCell() {
    ISelectCell* controller = iSelectCell.Get();
    return controller && controller->CanSelectCell(this);
}

void SmallCardCell::OnSelectCell(const Card& item) {
    if (ISelectCell* controller = iSelectCell.Get()) controller->OnSelectCell(this, &item, item.lock_status);
}

void SmallCardCell::ShowBigcard() {
    if (!hasItem_) return;
    engine::Engine* eng = engine::Engine::Current();
    if (!eng) return;
    Card card = _CardItem;
    // Set on a copy, so the view gets the card as owned while the cell's record keeps its real
    // state.
    card.haveIt = true;
    auto& launcher = CardViewLauncher::Current();
    auto prefab = eng->GetResources().Load<engine::Prefab>(CardViewLauncher::kBigCardPrefab);
    if (prefab && launcher.showBigCard)
        launcher.showBigCard(prefab, engine::Object::FindObjectByName("TopCanvas"), card, false, true);
}

const layout::DeclaredParts& SmallCardCell::Parts() {
    // Built once, on the first call. "Card/Back" is listed twice because the same object supplies
    // both an image and a transform.
    static const auto parts = layout::Reads<SmallCardCell>("SmallCardCell")
                                  .Part("Card", &SmallCardCell::playerFrontTrans)
                                  .Part("Card/Front", &SmallCardCell::playerFrontIcon)
                                  .Part("Card/OldFront", &SmallCardCell::playerFrontOldTableViewIcon)
                                  .Part("Card/Back", &SmallCardCell::playerBackIcon)
                                  .Part("Card/Back", &SmallCardCell::playerBackTrans)
                                  .Part("Frame", &SmallCardCell::frameObject)
                                  .Part("SpecialFrame", &SmallCardCell::specialFrame)
                                  .Part("Cover", &SmallCardCell::coverImage)
                                  .Part("Info/Name", &SmallCardCell::playerNameText)
                                  .Part("Info/Position", &SmallCardCell::positionNameText)
                                  .Part("Info/Power", &SmallCardCell::powerRankingText)
                                  .Part("Info/Multiplier", &SmallCardCell::multiplierText)
                                  .Part("Info/TeamLogo", &SmallCardCell::teamLogo)
                                  .Part("Overlay", &SmallCardCell::overlayPanel)
                                  .Part("Overlay/PlayerText", &SmallCardCell::playerText)
                                  .Part("New", &SmallCardCell::newPanel)
                                  .Part("Count", &SmallCardCell::countPanel)
                                  .Part("Count/Text", &SmallCardCell::countText)
                                  .Part("Lock", &SmallCardCell::lockPanel)
                                  .Part("BookMark", &SmallCardCell::go_BookMarkImage)
                                  .Part("SelectedInTrade", &SmallCardCell::selectedInTrade)
                                  .Part("TradeButton", &SmallCardCell::tradeButton)
                                  .Part("TradeButton/Active", &SmallCardCell::tradeActive)
                                  .Part("TradeButton/InActive", &SmallCardCell::tradeInActive)
                                  .Part("Shine", &SmallCardCell::shineObject)
                                  .Done();
    return parts;
}
