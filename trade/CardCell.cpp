/*
 * Shows one card slot of the trade screens and turns taps on it into selections. Load binds a
 * card, redraws the slot and may start the thumbnail download, whose callback comes back through
 * SetImage. A tap goes from OnSelectedCell to the selector, which may refuse it, and then to
 * ToggleButton, which redraws the slot from the card's lock_status. A generation number, raised
 * whenever the bound card changes, ties each download to the card it was started for.
 */
#include "trade/CardCell.h"

#include <utility>

#include "app/root/ShellRoot.h"
#include "app/vip/VIPManager.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/Files.h"
#include "trade/TradeSession.h"
#include "ui/ISelectCell.h"

namespace {
void SetShown(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.Get()) obj->SetActive(on);
}
void SetShown(const engine::Ref<engine::Image>& i, bool on) {
    if (engine::Image* image = i.Get()) image->GetObject()->SetActive(on);
}
}  // namespace

void CardCell::Start() {
    isVIPEnabled = ShellRoot::IsVIPEnabled();
    SetView();
}

void CardCell::Load(std::optional<Card> card, int index, ISelectCell* selectCell, ECardCellType type, bool canSetImage) {
    // Another card, or none: a thumbnail still on its way was for the one before.
    ++bindGeneration_;
    // Dropped before SetView, so ShowImage finds no sprite and keeps the slot transparent instead
    // of showing the previous card's picture.
    if (engine::Image* image = cardImage.Get()) image->sprite.reset();
    cardData = std::move(card);
    Index = index;
    iSelectCell = selectCell;
    cellType = type;
    SetView();
    if (canSetImage) DownloadImage();
}

void CardCell::ShowImage() {
    engine::Image* image = cardImage.Get();
    if (!image) return;
    image->SetEnabled(cardData.has_value());
    if (image->Enabled() && image->sprite) {
        image->color = {1, 1, 1, 1};
    } else {
        image->color = {1, 1, 1, 0};
        image->sprite.reset();
    }
}

void CardCell::SetView() {
    ShowImage();
    // For a server cell this only runs ToggleButton, so a card that arrives already held gets its
    // overlay and disabled button; the card itself stays bound.
    if (cellType == ECardCellType::ServerCardCell && cardData && cardData->lock_status) OnDeSelectedCell();
    if (engine::Button* button = cardButton.Get(); button && !iSelectCell.Get()) button->interactable = false;
    SetShown(addImage, !isVIPEnabled);
    SetShown(vipAddimage, isVIPEnabled);
    LockCard();
}

void CardCell::DownloadImage() {
    if (!cardData) return;
    const uint64_t generation = bindGeneration_;
    // The callback holds a Ref and looks the cell up again, since the cell may be gone when the
    // file arrives.
    engine::Ref<CardCell> self(this);
    const std::string url = cardData->thmb_img;
    ShellRoot::DownloadFile(url, platform::Files::TemporaryCachePath() + kImageFolder, ShellRoot::CacheFileName(url),
                            [self, generation](std::shared_ptr<const engine::Sprite> sprite) {
                                CardCell* cell = self.Get();
                                // The slot shows another card by now.
                                if (!cell || cell->bindGeneration_ != generation) return;
                                cell->SetImage(sprite ? std::move(sprite) : cell->placeHolder);
                            });
}

void CardCell::SetImage(std::shared_ptr<const engine::Sprite> sprite) {
    if (engine::Image* image = cardImage.Get()) image->sprite = std::move(sprite);
    ShowImage();
}

void CardCell::SetCardImage(std::shared_ptr<const engine::Sprite>) { DownloadImage(); }

void CardCell::OnSelectedCell() {
    if (!isLocked) OnDoubleTapAction();
}

void CardCell::OnDoubleTapAction() {
    ISelectCell* selector = iSelectCell.Get();
    if (!selector || !selector->CanSelectCell(this)) return;
    // The selector gets a pointer to the slot's own card, or null when empty, and the selection
    // state from before this tap. It must run before ToggleButton, which takes the new state from
    // lock_status.
    selector->OnSelectCell(this, cardData ? &*cardData : nullptr, isCellSelected);
    switch (cellType) {
        case ECardCellType::UserCardCell: tradesession::PlaySound(ESoundEffect::trade_card_deSelect); break;
        case ECardCellType::ServerCardCell: tradesession::PlaySound(ESoundEffect::trade_card_select); break;
        case ECardCellType::None: break;
        case ECardCellType::InfoCell: return;
    }
    ToggleButton();
}

void CardCell::ToggleButton() {
    if (cardData) {
        isCellSelected = cardData->lock_status;
        // A copy held elsewhere (a contest) keeps saying so; any other hold is this trade's.
        const bool heldElsewhere = !cardData->lock_undr.empty() && cardData->lock_undr != "none";
        // An unheld card loses its reason, so "contest" becomes empty; a held one with "none" or
        // an empty reason becomes "trade", while a held "contest" stays.
        if (!cardData->lock_status) cardData->lock_undr = "";
        else if (!heldElsewhere) cardData->lock_undr = "trade";
    }
    SetShown(overlay, isCellSelected);
    if (engine::Button* button = cardButton.Get()) button->interactable = !isCellSelected;
    LockCard();
}

void CardCell::OnDeSelectedCell() {
    ToggleButton();
    if (cellType == ECardCellType::UserCardCell) {
        // Cleared only after ToggleButton has read the card. Raising the generation makes a
        // thumbnail still under way miss this emptied slot.
        cardData.reset();
        ++bindGeneration_;
        ShowImage();
    }
}

// Sets isLocked, which OnSelectedCell checks before passing a tap on. ToggleButton calls this last
// because it may just have written the "trade" reason compared here.
void CardCell::LockCard() {
    if (cellType != ECardCellType::ServerCardCell || !cardData) return;
    if (cardData->lock_status && cardData->lock_undr == "trade") {
        SetShown(lockPanel, true);
        SetShown(lockContestPanel, false);
        isLocked = true;
    } else if (cardData->lock_status && cardData->lock_undr == "contest") {
        SetShown(lockPanel, true);
        SetShown(lockContestPanel, true);
        isLocked = true;
    } else {
        SetShown(lockPanel, false);
        isLocked = false;
    }
}

bool CardCell::HoldsCard(engine::Object* cell) {
    // A null object, or one without a CardCell, counts as holding no card.
    const CardCell* slot = cell ? cell->GetComponent<CardCell>() : nullptr;
    return slot && slot->cardData.has_value();
}
