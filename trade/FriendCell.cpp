/*
 * Fills a friend row with name, score, picture and team logo, and passes a tap on to the list's
 * delegate. The texts are set at once, while the two images may arrive later, when the row may
 * already show another friend. A bind counter shared by Load and its image callbacks tells the two
 * cases apart.
 */
#include "trade/FriendCell.h"

#include "app/root/ShellRoot.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/text/Text.h"
#include "trade/TradeSession.h"

void FriendCell::Load(const UserDetailsResponseModel& user, int index, engine::ToggleGroup*, ISelectCell* selectCell) {
    BidUser = user;
    Index = index;
    iSelectCell = selectCell;
    // Each callback captures this number. If the row is loaded as bind 4 and then as bind 5, a
    // picture requested by bind 4 no longer matches and is dropped.
    const int bind = ++bind_;
    if (engine::Text* name = username.Get()) name->text = platform::Text::ToUpper(user.nick_name);
    // The backend's score block always carries its id; a record without one has no score to show.
    const bool hasScore = !user.score._id.empty() || user.score.cards != 0 || user.score.level != 0;
    // A score with an id and zero cards shows "0"; without a score the label is cleared, not left
    // as it was.
    if (engine::Text* cards = noOfcards.Get()) cards->text = hasScore ? std::to_string(user.score.cards) : "";
    if (engine::Text* level = levelNo.Get())
        level->text =
            hasScore ? tradesession::Upper("Level") + "<size=70>" + std::to_string(user.score.level) + "</size>" : "";
    // A recycled row shows nothing of the friend it showed before.
    auto dummy = engine::Resources::Get().Load<engine::Sprite>(kDummyPic);
    if (engine::Image* pic = profilePic.Get()) pic->sprite = dummy;
    if (engine::Image* logo = teamLogo.Get()) logo->sprite = nullptr;
    engine::Ref<FriendCell> self(this);
    if (!user.profile_picture.empty())
        ShellRoot::ProfilePicture(user.profile_picture, false, user.nick_name, [self, bind, dummy](std::shared_ptr<const engine::Sprite> sprite) {
            FriendCell* cell = self.Get();
            if (!cell || cell->bind_ != bind) return;
            if (engine::Image* pic = cell->profilePic.Get()) pic->sprite = sprite ? sprite : dummy;
        });
    if (!user.team_id.empty())
        ShellRoot::TeamLogo(user.team_id, [self, bind](std::shared_ptr<const engine::Sprite> sprite) {
            FriendCell* cell = self.Get();
            // A missing logo leaves the slot empty, whereas a missing picture falls back to the
            // dummy.
            if (!cell || cell->bind_ != bind || !sprite) return;
            if (engine::Image* logo = cell->teamLogo.Get()) logo->sprite = sprite;
        });
}

void FriendCell::OnSelectCell() {
    tradesession::PlaySound(ESoundEffect::button_tap);
    if (ISelectCell* delegate = iSelectCell.Get()) delegate->OnSelectCell(this, nullptr, true);
}
