/*
 * Shows another user's profile and drives its follow button, trade button and two card tabs.
 * SetView paints the record it is handed, replaces it when a fuller one arrives, and opens the
 * cards tab. A tab change resets the paging state and loads the first page; later pages are asked
 * for by the grid through OnAPICall, and each accepted page ends in AfterPage, which redraws.
 * Replies hold a weak-style reference to the view and test it before use, since the screen may be
 * gone. Follow and unfollow share one in-flight flag, and paging has its own.
 */
#include "account/social/OtherUserProfileView.h"


#include "account/social/GridFriendCardsTable.h"
#include "account/social/SocialAlerts.h"
#include "account/social/SocialRules.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/ShellRoot.h"
#include "app/util/SpinnerHold.h"
#include "app/vip/VIPManager.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/cards/FilterBody.h"
#include "net/APIHandler.h"
#include "trade/FriendSelectionViewContoller.h"

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* text = t.Get()) text->text = value;
}
// Missing user state counts as zero cards, so the trade button then shows the no-cards message.
int32_t OwnCards() {
    std::shared_ptr<DataHandler> user = RootAccess::UserState();
    if (!user || !user->userDataModel) return 0;
    return user->userDataModel->score.cards;
}
}  // namespace

void OtherUserProfileView::Start() {
    BaseView::Start();
    const bool vip = ShellRoot::IsVIPEnabled();
    if (engine::Image* bg = vip_profileNameBG.Get()) bg->GetObject()->SetActive(vip);
    if (engine::Image* bg = normal_profileNameBG.Get()) bg->GetObject()->SetActive(!vip);
    if (engine::Image* frame = cardsTableFrame.Get()) {
        const auto& picture = vip ? vip_cardsTableFrame : normal_cardsTableFrame;
        // With no picture set for this look, the frame keeps the sprite it has.
        if (picture) frame->sprite = picture;
    }
    if (vip)
        if (engine::Text* name = playerNameText.Get()) name->color = vip_nameTextColor;
}

void OtherUserProfileView::SetView(const UserDetailsResponseModel& user, std::function<void(bool)> callback) {
    // The logo stays hidden until a sprite for this user arrives; UpdateUserDetails turns it back
    // on.
    if (engine::Image* logo = teamLogo.Get()) logo->GetObject()->SetActive(false);
    AnalyticsManager::FirePage("OTHER_USERPROFILE");
    user_id = user.user_id;
    model = user;
    followButtonAction = std::move(callback);
    UpdateUserDetails();
    engine::Ref<OtherUserProfileView> self(this);
    // The record passed in is already on screen, so a failed lookup simply leaves it there. A good
    // one replaces the whole model and repaints.
    API::APIHandler::FindOrCreate()->GetUserForId(user_id, true,
                                                  [self](const std::optional<UserDetailsResponseModel>& fresh) {
                                                      if (!fresh || !self) return;
                                                      self->model = *fresh;
                                                      self->UpdateUserDetails();
                                                  });
    // From kNoTab this passes OpenTab's same-tab check and loads the first page.
    UserAllCardsButtonAction();
}

void OtherUserProfileView::UpdateUserDetails() {
    type = model.relation;
    // Runs before the early return below, so the relation is taken over even when the name label
    // is not set.
    SetStatus();
    if (!playerNameText) return;
    SetText(playerNameText, model.nick_name);
    SetText(levelNumber, std::to_string(model.score.level));
    SetText(cardsCountText, std::to_string(model.score.cards));
    SetText(teamNameText, model.fav_team);
    SetText(tradeCountText, std::to_string(model.score.trades));
    SetText(achievementCountText, std::to_string(model.achievement));
    engine::Ref<OtherUserProfileView> self(this);
    if (!model.team_id.empty())
        ShellRoot::TeamLogo(model.team_id, [self](std::shared_ptr<const engine::Sprite> logo) {
            if (!self || !logo) return;
            if (engine::Image* image = self->teamLogo.Get()) {
                image->sprite = logo;
                image->GetObject()->SetActive(true);
            }
        });
    ShellRoot::ProfilePicture(model.profile_picture, false, model.nick_name, [self](std::shared_ptr<const engine::Sprite> pic) {
        if (!self || !pic) return;
        if (engine::Image* image = self->profilePic.Get()) image->sprite = pic;
    });
    // Kept apart for the trade button, and rebuilt on each update so the trade opens with the
    // latest name and picture.
    directTradeUserInfo = BidUserDetails(model.user_id, model.nick_name, model.profile_picture);
}

void OtherUserProfileView::SetStatus() {
    const std::string key = socialrules::ProfileLabelKey(type);
    // An empty key means there is no label for this relation, and the button keeps its present
    // text.
    if (!key.empty()) SetText(followButtonText, socialalerts::Upper(key));
}

void OtherUserProfileView::CallBackStatus() {
    // Both the next state and the next label are worked out from the old relation, so it has to be
    // saved before type is overwritten.
    const SocialFriendType before = type;
    type = socialrules::ProfileStateAfter(before);
    model.relation = type;
    const std::string key = socialrules::ProfileLabelKeyAfter(before);
    if (!key.empty()) SetText(followButtonText, socialalerts::Upper(key));
}

void OtherUserProfileView::FollowButtonAction() {
    socialalerts::PlayTap();
    // One follow or unfollow at a time: a second tap before the reply would act on a relation that
    // is about to change.
    if (followInFlight_) return;
    if (type == SocialFriendType::None || type == SocialFriendType::Follower) Follow();
    else Unfollow();
}

void OtherUserProfileView::Follow() {
    if (!socialalerts::RegisteredOrWarn()) return;
    followInFlight_ = true;
    engine::Ref<OtherUserProfileView> self(this);
    API::APIHandler::FindOrCreate()->FollowUser(user_id, true, [self](bool ok) {
        if (!self) return;
        // Cleared before the result is looked at, so a failed request leaves the button usable.
        self->followInFlight_ = false;
        if (!ok) return;
        self->CallBackStatus();
        socialalerts::Followed(self->model.nick_name);
        // Tells the opener of the profile, true for a follow and false for an unfollow, so its own
        // list can move on.
        if (self->followButtonAction) self->followButtonAction(true);
    });
}

void OtherUserProfileView::Unfollow() {
    engine::Ref<OtherUserProfileView> self(this);
    socialalerts::Confirm("Unfollow", "UnfollowUser", "keyCancel", [self] {
        // The flag is tested again here because time passes while the dialog is open. It is set
        // only after the user confirms, so cancelling leaves nothing to undo.
        if (!self || self->followInFlight_) return;
        self->followInFlight_ = true;
        API::APIHandler::FindOrCreate()->UnfollowUser(self->user_id, true, [self](bool ok) {
            if (!self) return;
            self->followInFlight_ = false;
            if (!ok) return;
            self->CallBackStatus();
            if (self->followButtonAction) self->followButtonAction(false);
        });
    });
}

void OtherUserProfileView::OnTradeButtonAction() {
    socialalerts::PlayTap();
    if (OwnCards() > 0) {
        const BaseUserDetails& partner = directTradeUserInfo.user_info;
        tradecompose::OpenDirectTrade(partner.user_id, partner.nick_name, partner.profile_picture);
        return;
    }
    socialalerts::Information("Information", LocalizationManager::Instance().GetText("NocardstocreateTrade"));
}

void OtherUserProfileView::UserAllCardsButtonAction() { OpenTab(kCardsTab); }
void OtherUserProfileView::UserWishlistButtonAction() { OpenTab(kWishTab); }

void OtherUserProfileView::OpenTab(int32_t index) {
    // Tapping the tab already open does nothing: no sound, no reload.
    if (currentIndex == index) return;
    socialalerts::PlayTap();
    cards.clear();
    pageNo = 0;
    isPagingOver = false;
    wishCardTimeStamp = std::string(1, '0');
    currentIndex = index;
    // A page still out for the tab before is dropped when it comes.
    ++tabSerial_;
    pageInFlight_ = false;
    if (index == kCardsTab) GetCardsList();
    else GetWishListCards();
}

void OtherUserProfileView::GetCardsList() {
    pageInFlight_ = true;
    // The hold is captured by the reply and released first thing there, so failed and outdated
    // replies also let go of the spinner.
    SpinnerHold spinner = SpinnerHold::Take();
    FilterBody body;
    body.attributes.is_L_N = false;
    body.attributes.from_trade = true;
    engine::Ref<OtherUserProfileView> self(this);
    const int serial = tabSerial_;
    API::APIHandler::FindOrCreate()->GetFriendAllCards(
        body, user_id, pageNo, [self, serial, spinner](bool ok, const std::vector<Card>& page, const std::string&, bool next) mutable {
            spinner.Release();
            // A reply with an old serial must return before touching pageInFlight_, which by now
            // belongs to the new tab's request.
            if (!self || self->tabSerial_ != serial) return;
            self->pageInFlight_ = false;
            // On failure pageNo and isPagingOver stay as they were, so the next OnAPICall asks for
            // the same page again.
            if (!ok) return;
            // The server says whether more follows. Starting at page 0, a reply with next set
            // makes the following request page 1; one without it ends paging.
            if (next) {
                ++self->pageNo;
            } else {
                self->isPagingOver = true;
                self->pageNo = 0;
            }
            self->cards.insert(self->cards.end(), page.begin(), page.end());
            self->AfterPage();
        });
}

void OtherUserProfileView::GetWishListCards() {
    pageInFlight_ = true;
    SpinnerHold spinner = SpinnerHold::Take();
    engine::Ref<OtherUserProfileView> self(this);
    const int serial = tabSerial_;
    API::APIHandler::FindOrCreate()->GetFriendAllWishlistCards(
        user_id, wishCardTimeStamp, std::to_string(kWishPage), [self, serial, spinner](bool ok, const std::vector<Card>& page) mutable {
            spinner.Release();
            if (!self || self->tabSerial_ != serial) return;
            self->pageInFlight_ = false;
            if (!ok) return;
            // No such flag comes here, so the page size decides: 60 cards mean more may follow, 59
            // end the paging.
            if (static_cast<int32_t>(page.size()) >= kWishPage) {
                ++self->pageNo;
            } else {
                self->isPagingOver = true;
                self->pageNo = 0;
            }
            // The last card's cDt becomes the starting point of the next request. An empty page
            // has no last card, so the old value stays.
            if (!page.empty()) self->wishCardTimeStamp = page.back().cDt;
            self->cards = page;
            self->AfterPage();
        });
}

void OtherUserProfileView::AfterPage() {
    if (GridFriendCardsTable* grid = tableView.Get()) {
        // An inactive grid is switched on instead of refreshed, because its OnEnable does the
        // refresh itself.
        if (grid->IsActiveAndEnabled()) LoadData();
        else grid->GetObject()->SetActive(true);
    }
    // Follows the whole list rather than the last page, so an empty final page does not hide cards
    // already loaded.
    if (engine::Object* empty = noDataObject.Get()) empty->SetActive(cards.empty());
}

void OtherUserProfileView::LoadData() {
    if (GridFriendCardsTable* grid = tableView.Get()) grid->Refresh();
}

bool OtherUserProfileView::OnAPICall() {
    // Several cells may ask during one scroll; this lets a single request through and stops after
    // the last page.
    if (isPagingOver || pageInFlight_) return true;
    if (currentIndex == kCardsTab) GetCardsList();
    else if (currentIndex == kWishTab) GetWishListCards();
    return true;
}
