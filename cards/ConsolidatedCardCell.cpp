/*
 * Binds one grid row to a Card and turns a tap on its trade toggle into a choice that has to agree
 * in the row's own Item, the card behind smallCardCell and the list of the view in parentView.
 * Load keeps its arguments in fields, so Rebind can run it again after a change. A toggle passes
 * from OnTradeButtonAction through the originating cell's OnSelectCell to ToggleButton, which
 * updates the lock list, reports to the view and then rebinds. Rows are recycled, so Load switches
 * badges off as well as on instead of trusting what the previous card left.
 */
#include "cards/ConsolidatedCardCell.h"

#include <vector>

#include "app/root/ShellRoot.h"
#include "app/util/SpinnerHold.h"
#include "cards/CardAge.h"
#include "cards/CardViewLauncher.h"
#include "cards/SmallCardCell.h"
#include "cards/TradeTutorialSeam.h"
#include "cards/ViewBits.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/LayoutTree.h"

namespace {
using cardviews::PlaySound;
using cardviews::SetActive;
using cardviews::SetText;
const char* DuplicateStep() {
    return TradeTutorialSeam::Name(TradeTutorialSeam::State::DuplicateCardSelect);
}
}  // namespace

// A trade and a bid share one icon and a contest has its own; for other values of lock_undr the
// sprite stays as it was. Whether the badge shows at all is decided in Load.
void ConsolidatedCardCell::SetLockIcon() {
    engine::Image* badge = go_LockImage.Get();
    if (!badge) return;
    if (Item.lock_undr == "trade" || Item.lock_undr == "bid") badge->sprite = tradeLockIcon;
    else if (Item.lock_undr == "contest") badge->sprite = contestLockIcon;
}

void ConsolidatedCardCell::Load(ISelectCell* view, const Card& item, bool isFront, SmallCardCell* cell,
                                int32_t idx, const Card* parentCard, bool inTrade, bool hideBottom,
                                const std::string& trade) {
    // Hidden first and shown again further down only in a trade, so a recycled row cannot keep the
    // toggle of its earlier use.
    SetActive(tradebutton, false);
    parentView = view;
    // Rebind passes this row's own Item and trade_id back in, so these can be self-assignments,
    // and item may be the same object as Item for the rest of the method.
    Item = item;
    hasItem = true;
    smallCardCell = cell;
    index = idx;
    originalCard = parentCard ? *parentCard : Card{};
    isInTrade = inTrade;
    bottomPanelHide = hideBottom;
    trade_id = trade;
    SetActive(shineObject, true);
    if (auto* a = animator.Get()) a->SetTrigger("Shining");
    SetActive(specialFrame, item.typ != 0);

    isFlipped = !isFront;
    ChangeView();

    SetText(powerRankingText, std::to_string(item.powRank));
    SetText(multiplierText, std::to_string(item.mulplr) + "x");
    SetText(playerNameText, item.Card_Full_Name());
    SetText(positionNameText, item.PlayerPosition());
    if (engine::Image* logo = teamLogo.Get()) {
        engine::Ref<engine::Image> target(logo);
        ShellRoot::TeamLogo(std::to_string(item.tmId), [target](std::shared_ptr<const engine::Sprite> sprite) {
            if (sprite && target) target->sprite = sprite;
        });
    }

    if (isInTrade) {
        SetActive(tradebutton, true);
        SetActive(tradeActive, item.lock_status);
        SetActive(tradeInactive, !item.lock_status);
    }
    // Reads Item, not the parameter, so it has to come after Item is assigned.
    if (item.lock_status) SetLockIcon();
    SetActive(go_NewImage, CardAge::IsNew(item.cDt));
    // In a trade the active and inactive halves of the toggle already show the lock, so the badge
    // is kept for rows outside one.
    SetActive(go_LockImage, !isInTrade && item.lock_status);
    SetActive(go_bookmark, item.BookMarked());
}

void ConsolidatedCardCell::ChangeView() {
    SetActive(playerFront, !isFlipped);
    SetActive(playerBack, isFlipped);
}

// The trigger names the side to turn to, so it is picked before isFlipped changes: a row showing
// its front fires "Back". Without an animator the two sides are swapped directly.
void ConsolidatedCardCell::ShowFlipAnimation() {
    if (auto* a = animatorComponent.Get()) a->SetTrigger(isFlipped ? "Front" : "Back");
    isFlipped = !isFlipped;
    if (!animatorComponent) ChangeView();
}

void ConsolidatedCardCell::TapAction() {
    if (!hasItem) return;
    TradeTutorialSeam* tutorial = TradeTutorialSeam::Current();
    if (isInTrade && tutorial && tutorial->CanShowTutorial(DuplicateStep())) return;
    SpinnerHold spinner = SpinnerHold::Take();
    PlaySound(ESoundEffect::trade_card_select);
    Card card = Item;
    // Only the local copy is changed: a count of 0 is opened as 1 while Item keeps its 0.
    if (card.card_count == 0) card.card_count = 1;
    // Only a registered user outside the contest scene passes on the real isInTrade; for everyone
    // else the launcher gets true, even when the row is not in a trade.
    bool plain = ShellRoot::IsRegisteredUser() && ShellRoot::CurrentSceneType() != SceneType::ContestScene;
    CardViewLauncher::OpenBigCardAsync(this, card, bottomPanelHide, plain ? isInTrade : true, std::move(spinner));
}

void ConsolidatedCardCell::OnTradeButtonAction() {
    PlaySound(ESoundEffect::trade_card_select);
    TradeTutorialSeam* tutorial = TradeTutorialSeam::Current();
    if (tutorial) {
        tutorial->SetTutorialKey(DuplicateStep());
        tutorial->DisableTutorial();
    }
    if (!hasItem) return;
    SmallCardCell* origin = smallCardCell.Get();
    // Releasing a copy needs only the originating cell, while choosing one must also pass its
    // CanSelectCell; a refusal leaves the row unchanged. OnSelectCell runs before ToggleButton, so
    // it sees Item with the lock state from before the tap.
    if (Item.lock_status) {
        if (origin) {
            origin->OnSelectCell(Item);
            ToggleButton(false);
        }
    } else if (origin && origin->CanSelectCell()) {
        origin->OnSelectCell(Item);
        ToggleButton(true);
    }
}

void ConsolidatedCardCell::ToggleButton(bool selection) {
    Item.lock_status = selection;
    Item.lock_undr = selection ? "trade" : "";
    SmallCardCell* origin = smallCardCell.Get();
    // The card's own lock list holds each copy once; its row may show another card by now.
    if (origin && origin->Item().cmId == Item.cmId) {
        Card& bound = origin->Item();
        auto& locks = bound.locked_c_ids;
        // Removing this copy's trade entry first keeps it from being listed twice, and locks with
        // another src_typ survive. With copies a and b both chosen, releasing a leaves b in the
        // list and the card stays locked; releasing b as well empties the list and clears the
        // lock.
        std::erase_if(locks, [&](const LockCardId& lock) { return lock.c_id == Item.c_id && lock.src_typ == "trade"; });
        if (selection) {
            locks.push_back({Item.c_id, "trade", trade_id});
            bound.lock_status = true;
            bound.lock_undr = "trade";
        } else if (locks.empty()) {
            bound.lock_status = false;
            bound.lock_undr.clear();
        }
        originalCard = bound;
    }
    // The choice belongs to the view's list, not to this row's copy of it; the view
    // may close on it, after the card's own lock list is up to date.
    if (ISelectCell* view = parentView.Get()) view->OnSelectCell(this, &Item, selection);
    Rebind();
}

// Passes !isFlipped as isFront, so the row keeps the side it is showing.
void ConsolidatedCardCell::Rebind() {
    SmallCardCell* origin = smallCardCell.Get();
    Load(parentView.Get(), Item, !isFlipped, origin, index, origin ? &origin->Item() : nullptr, isInTrade,
         bottomPanelHide, trade_id);
}

// The table is built on the first call and shared by later ones. The paths name child objects, so
// renaming one in the prefab needs the same change here.
const layout::DeclaredParts& ConsolidatedCardCell::Parts() {
    static const auto parts = layout::Reads<ConsolidatedCardCell>("ConsolidatedCardCell")
                                  .Part("Front", &ConsolidatedCardCell::playerFront)
                                  .Part("Back", &ConsolidatedCardCell::playerBack)
                                  .Part("SpecialFrame", &ConsolidatedCardCell::specialFrame)
                                  .Part("Views/Info/Name", &ConsolidatedCardCell::playerNameText)
                                  .Part("Views/Info/Position", &ConsolidatedCardCell::positionNameText)
                                  .Part("Views/Info/Power", &ConsolidatedCardCell::powerRankingText)
                                  .Part("Views/Info/Multiplier", &ConsolidatedCardCell::multiplierText)
                                  .Part("Views/Info/TeamLogo", &ConsolidatedCardCell::teamLogo)
                                  .Part("Views/New", &ConsolidatedCardCell::go_NewImage)
                                  .Part("Views/Lock", &ConsolidatedCardCell::go_LockImage)
                                  .Part("Views/BookMark", &ConsolidatedCardCell::go_bookmark)
                                  .Part("Views/TradeButton", &ConsolidatedCardCell::tradebutton)
                                  .Part("Views/TradeButton/Active", &ConsolidatedCardCell::tradeActive)
                                  .Part("Views/TradeButton/InActive", &ConsolidatedCardCell::tradeInactive)
                                  .Part("Shine", &ConsolidatedCardCell::shineObject)
                                  .Done();
    return parts;
}
