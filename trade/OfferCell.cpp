/*
 * Draws one bid of a trade and reports when the user chooses it or takes the choice back. Load
 * stores the bid and redraws the row. Selection depends on two things that must agree, the
 * toggle's state and the row's own isSelected flag, which OnSelectCell flips and IsSelected
 * reconciles.
 */
#include "trade/OfferCell.h"

#include <string>

#include "app/root/ShellRoot.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "platform/text/Text.h"
#include "trade/TradeSession.h"
#include "ui/ISelectCell.h"

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* text = t.Get()) text->text = value;
}
void SetShown(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void OfferCell::Load(const BidUserDetails& bid, const std::vector<Card>& bidCards, int index, engine::ToggleGroup* group,
                     ISelectCell* selectDelegate) {
    bidUser = bid;
    cards = bidCards;
    playerIndex = index;
    if (engine::Toggle* t = toggle.Get(); t && group) t->SetGroup(group);
    iSelectCell = selectDelegate;
    Draw();
}

void OfferCell::Draw() {
    SetText(username, platform::Text::ToUpper(bidUser.nick_name));
    SetText(noOfCardsLabel, std::to_string(cards.size()));
    const bool rejected = bidUser.TradeState(0) == ETradeState::Rejected;
    SetShown(cardsText.Get() ? cardsText->GetObject() : nullptr, !rejected);
    SetShown(noOfCardsLabel.Get() ? noOfCardsLabel->GetObject() : nullptr, !rejected);
    SetShown(status.Get(), rejected);
    // A rejected row has its count and label hidden, so the wording matters only for the others:
    // one card gives "Card", zero or two give "Cards".
    if (!rejected) SetText(cardsText, tradesession::Upper(cards.size() == 1 ? "Card" : "Cards"));
    SetText(bidText, tradesession::Upper(playerIndex < 2 ? "Bid" : "Bids"));
    SetText(playerIndexLabel, std::to_string(playerIndex + 1));
    engine::Ref<OfferCell> self(this);
    // The nested user id wins and the bid's own id is the fallback; the comparison below decides
    // whether the picture is requested as the user's own.
    const std::string bidderId = bidUser.user_info.user_id.empty() ? bidUser.user_id : bidUser.user_info.user_id;
    ShellRoot::ProfilePicture(bidUser.profile_picture, bidderId == tradesession::UserId(), bidUser.nick_name,
                              [self, shown = bidUser._id](std::shared_ptr<const engine::Sprite> sprite) {
                                  OfferCell* cell = self.Get();
                                  // The row shows another bid by now.
                                  if (!cell || cell->bidUser._id != shown || !sprite) return;
                                  if (engine::Image* pic = cell->profilePic.Get()) pic->sprite = std::move(sprite);
                              });
}

void OfferCell::OnSelectCell() {
    tradesession::PlaySound(ESoundEffect::trade_card_select);
    engine::Toggle* t = toggle.Get();
    if (t && !t->IsOn()) return;
    ISelectCell* selector = iSelectCell.Get();
    // Asked before the flag flips, so a refused tap leaves the selection unchanged.
    if (!selector || !selector->CanSelectCell(this)) return;
    // Tapping a row again while its toggle stays on reports false, then true on the next tap.
    isSelected = !isSelected;
    selector->OnSelectCell(this, nullptr, isSelected);
}

bool OfferCell::IsSelected() {
    engine::Toggle* t = toggle.Get();
    // OnSelectCell returns early when the toggle is off and leaves the flag set, so it is cleared
    // here. Without a toggle the flag alone decides.
    if (t && !t->IsOn()) isSelected = false;
    return (!t || t->IsOn()) && isSelected;
}

void OfferCell::OnRowTapped() {
    // Switched without notifying so that the call below is the single report of this tap; a second
    // run of OnSelectCell would flip the selection straight back.
    if (engine::Toggle* t = toggle.Get(); t && !t->IsOn()) t->SetIsOnWithoutNotify(true);
    OnSelectCell();
}
