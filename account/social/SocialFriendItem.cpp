/*
 * Runs one recycled user row: binding, the sideways swipe that uncovers the block button, and the
 * follow, unfollow, block and profile taps. The list calls Load whenever the row is given another
 * user, so replies compare user ids before touching the row. Requests are tracked per user in a
 * set shared by the rows, and results go to the list, which holds the record. Drags are split
 * between the row and the surrounding scroll view by their direction, and the social view
 * remembers which row is open so that another can close it.
 */
#include "account/social/SocialFriendItem.h"

#include <cmath>
#include <set>

#include "account/social/OtherUserProfileView.h"
#include "account/social/SocialAlerts.h"
#include "account/social/SocialUserTableView.h"
#include "account/social/SocialView.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/UIManager.h"
#include "app/vip/VIPManager.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PerEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"

namespace {
constexpr float kSlide = 0.2f;
void ShowPart(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.Get()) obj->SetActive(on);
}
// The users a follow, unfollow or block request is out for. Rows are recycled, so the
// wait belongs to the user, not to whichever row showed the user when it was tapped.
std::set<std::string>& RequestsOut() { return engine::PerRunValue<std::set<std::string>>(); }
engine::Button* FollowButton(const engine::Ref<engine::Object>& follow) {
    return follow ? follow->GetComponent<engine::Button>() : nullptr;
}
// After the user's own follow or unfollow: the list's record moves on (its rows bind again).
void ApplyFollow(const engine::Ref<SocialUserTableView>& list, const std::string& user, bool followed) {
    // The list may be gone by the time of the reply; the event is still sent.
    if (SocialUserTableView* l = list.Get()) l->ApplyFollowChange(user, followed);
    AnalyticsManager::FireAnalyticsEvent("FollowOrUnfollow", {{"Action", followed ? "Follow" : "UnFollow"}});
}
}  // namespace

// Fills in only what is still empty, so it can be called repeatedly. OnEnable reaches it through
// Close and SlideTo, and must not depend on Start having run.
void SocialFriendItem::FindViews() {
    if (!scroll) scroll = GetObject()->GetComponentInParent<engine::ScrollRect>();
    if (!itemRect)
        if (engine::Object* part = movable.Get()) itemRect = part->GetComponent<engine::RectTransform>();
    if (!socialView) socialView = GetObject()->GetComponentInParent<SocialView>();
}

void SocialFriendItem::Start() {
    FindViews();
    const bool vip = ShellRoot::IsVIPEnabled();
    if (engine::Image* i = movable_vip.Get()) i->GetObject()->SetActive(vip);
    if (engine::Image* i = nonMovable_vip.Get()) i->GetObject()->SetActive(vip);
    // The regular look fades out rather than switching off, so the row still takes taps.
    for (const auto& part : {movable, nonmovable})
        if (engine::Object* o = part.Get())
            if (auto* regular = o->GetComponent<engine::Image>()) regular->color.a = vip ? 0.0f : 1.0f;
}

void SocialFriendItem::OnEnable() {
    TableViewCell::OnEnable();
    // A recycled row may have been left open, so it starts shut.
    Close();
}

void SocialFriendItem::OnDisable() {
    Close();
    if (engine::Image* pic = icon.Get()) {
        // Puts neutral pictures back and clears the name, so the former user does not show when
        // the row is reused. The row's own placeholder stands in if the resource does not load.
        auto dummy = engine::Resources::Get().Load<engine::Sprite>(kDummyPic);
        pic->sprite = dummy ? dummy : placeHolder;
    }
    if (engine::Image* team = teamImage.Get()) team->sprite = teamPlaceHolder;
    if (engine::Text* name = userNameText.Get()) name->text.clear();
    TableViewCell::OnDisable();
}

void SocialFriendItem::Load(const UserDetailsResponseModel& user, SocialUserTableView* list) {
    model = user;
    hasModel = true;
    currentItem = list;
    GetObject()->SetName(user.nick_name);
    // Reset before the request below, because a user without a team returns early and would
    // otherwise keep the former user's logo.
    if (engine::Image* team = teamImage.Get()) team->sprite = teamPlaceHolder;
    if (engine::Text* name = userNameText.Get()) name->text = user.nick_name;
    userId = user.user_id;
    team_Id = user.team_id;
    nickName = user.nick_name;
    pictureUrl = user.profile_picture;
    type = user.relation;
    SetStatus();
    // The user may have a request out from another row or an earlier binding, so the button is set
    // from the shared set each time. Needs userId to be assigned already.
    if (engine::Button* follow = FollowButton(followObject)) follow->interactable = !RequestsOut().count(userId);
    if (team_Id.empty()) return;
    engine::Ref<SocialFriendItem> self(this);
    // A copy of the user bound now; if the row shows someone else when the logo arrives, the logo
    // is discarded.
    const std::string shownUser = userId;
    ShellRoot::TeamLogo(team_Id, [self, shownUser](std::shared_ptr<const engine::Sprite> logo) {
        if (!self || !logo || self->userId != shownUser) return;
        if (engine::Image* team = self->teamImage.Get()) team->sprite = logo;
    });
}

void SocialFriendItem::SetStatus() {
    // True at first, so the first status set on a new row slides it shut and later ones leave an
    // open row alone.
    if (stopResettingOnce) {
        stopResettingOnce = false;
        SlideTo(0);
    }
    using T = SocialFriendType;
    // A blocked relation leaves the marks as they are.
    if (type == T::Block) return;
    ShowPart(friendObject, type == T::Friend);
    ShowPart(followingObject, type == T::Following);
    // A follower who is not followed back still gets the follow button, while a friend or a
    // followed user gets a mark instead.
    ShowPart(followObject, type == T::None || type == T::Follower);
    ShowPart(unfollowObject, false);
}

void SocialFriendItem::SlideTo(float x) {
    FindViews();
    // Zero is shut and dragLimit, -480 by default, is fully open.
    if (engine::RectTransform* rect = itemRect.Get()) engine::Tweens::AnchorPos(rect, {x, 0}, kSlide);
}

void SocialFriendItem::Close() {
    SlideTo(0);
    ShowPart(blockObject, false);
}

bool SocialFriendItem::IsOpen() const {
    engine::Object* block = blockObject.Get();
    // The block button's visibility doubles as the record of whether the row is open.
    return block && block->ActiveSelf();
}

bool SocialFriendItem::IsRequestOut() const { return RequestsOut().count(userId) > 0; }

void SocialFriendItem::FollowButtonAction() {
    if (!hasModel || IsRequestOut()) return;
    if (!socialalerts::RegisteredOrWarn()) return;
    // The reply acts on the user tapped, whatever user the row shows by then.
    const std::string user = userId;
    const std::string nick = nickName;
    // Entered before the call and erased first in the reply, whatever the result, so a failure
    // does not lock the user out of trying again.
    RequestsOut().insert(user);
    if (engine::Button* button = FollowButton(followObject)) button->interactable = false;
    engine::Ref<SocialFriendItem> self(this);
    engine::Ref<SocialUserTableView> list = currentItem;
    API::APIHandler::FindOrCreate()->FollowUser(user, true, [self, list, user, nick](bool ok) {
        RequestsOut().erase(user);
        SocialFriendItem* row = self.Get();
        // The row may be gone or bound to another user by now. Only the button and the sliding
        // depend on this; the alert and the list update happen regardless.
        const bool shown = row && row->hasModel && row->userId == user;
        if (shown)
            if (engine::Button* b = FollowButton(row->followObject)) b->interactable = true;
        if (!ok) return;
        if (shown) row->Close();
        socialalerts::Followed(nick);
        ApplyFollow(list, user, true);
    });
}

void SocialFriendItem::UnFollowButtonAction() {
    if (!hasModel || IsRequestOut()) return;
    engine::Ref<SocialFriendItem> self(this);
    engine::Ref<SocialUserTableView> list = currentItem;
    const std::string user = userId;
    socialalerts::Confirm("Unfollow", "UnfollowUser", "Cancel", [self, list, user] {
        // Another request for this user may have started while the dialog was open; insert then
        // reports false and nothing is sent.
        if (!RequestsOut().insert(user).second) return;
        API::APIHandler::FindOrCreate()->UnfollowUser(user, true, [self, list, user](bool ok) {
            RequestsOut().erase(user);
            if (!ok) return;
            if (SocialFriendItem* row = self.Get(); row && row->userId == user) row->Close();
            ApplyFollow(list, user, false);
        });
    });
}

void SocialFriendItem::BlockButtonAction() {
    if (!hasModel || IsRequestOut()) return;
    engine::Ref<SocialFriendItem> self(this);
    engine::Ref<SocialUserTableView> list = currentItem;
    const std::string blocked = userId;
    // The relation at the time of the tap, since the row may be rebound before the reply.
    const SocialFriendType before = type;
    socialalerts::Confirm("Unfollow", "BlockUser", "Cancel", [self, list, blocked, before] {
        if (!RequestsOut().insert(blocked).second) return;
        API::APIHandler::FindOrCreate()->BlockUser(blocked, true, [self, list, blocked, before](bool ok) {
            RequestsOut().erase(blocked);
            if (!ok) return;
            if (SocialUserTableView* l = list.Get())
                if (socialrules::BlockRemoves(l->currentTab, before)) l->RemoveUser(blocked);
            if (SocialFriendItem* row = self.Get(); row && row->userId == blocked) row->Close();
            AnalyticsManager::FireAnalyticsEvent("BlockOrUnBlock", {{"Action", "Block"}});
        });
    });
}

void SocialFriendItem::FollowOrUnfollowUser(bool followed) {
    // Copied because the list change below may bind this row to another user; the check after it
    // then skips the status update.
    const std::string user = userId;
    ApplyFollow(currentItem, user, followed);
    if (SocialUserTableView* list = currentItem.Get())
        if (const UserDetailsResponseModel* record = list->Find(user); record && userId == user) {
            type = record->relation;
            model.relation = type;
            SetStatus();
        }
}

void SocialFriendItem::TapAction() {
    if (!hasModel) return;
    socialalerts::PlayTap();
    UIManager* ui = UIManager::Instance();
    engine::Object* screen = ui ? ui->CreateSubScreen(kProfilePrefab, 2, std::nullopt, false) : nullptr;
    auto* profile = screen ? screen->GetComponent<OtherUserProfileView>() : nullptr;
    // No screen, or one without a profile view, ends the tap here.
    if (!profile) return;
    // The profile may outlive this row's binding (rows are recycled), so the
    // change goes to the list by user id.
    engine::Ref<SocialUserTableView> list = currentItem;
    const std::string shownUser = userId;
    profile->SetView(model, [list, shownUser](bool followed) { ApplyFollow(list, shownUser, followed); });
}

void SocialFriendItem::OnBeginDrag(engine::PointerEventData& e) {
    startPoint = e.position;
    swiping_ = false;
    FindViews();
    // The direction is not known yet, so the scroll view hears of each drag's start and can take
    // over if it turns out vertical.
    if (engine::ScrollRect* s = scroll.Get()) s->OnBeginDrag(e);
}

void SocialFriendItem::OnDrag(engine::PointerEventData& e) {
    swipeLeft = swipeRight = false;
    // Measured from the start of the drag to the finger, so a positive x means a move to the left.
    const engine::Vector2 d{startPoint.x - e.position.x, startPoint.y - e.position.y};
    // The larger distance wins and a tie goes to scrolling: 30 across and 40 down scrolls the
    // list, 40 across and 30 down moves the row.
    if (std::fabs(d.x) <= std::fabs(d.y)) {
        swiping_ = false;
        if (engine::ScrollRect* s = scroll.Get()) s->OnDrag(e);
        return;
    }
    swiping_ = true;
    if (d.x >= 0) swipeLeft = true;
    else swipeRight = true;
    engine::RectTransform* rect = itemRect.Get();
    if (!rect) return;
    const float x = rect->anchoredPosition.x;
    if (x > 0) return;
    if (swipeLeft) {
        SocialView* view = socialView.Get();
        SocialFriendItem* open = view ? view->swipedObject.Get() : nullptr;
        // Opening this row shuts the one left open before.
        if (open && open != this) open->Close();
        // With the row at -100 and a left move of 50 the target is -150, which is allowed; from
        // -450 it would be -500, past -480, and the row stays.
        if (x - d.x > dragLimit) engine::Tweens::AnchorPos(rect, {x - d.x, 0}, kSlide);
    } else if (x - d.x < 0) {
        engine::Tweens::AnchorPos(rect, {x - d.x, 0}, kSlide);
    }
}

void SocialFriendItem::OnEndDrag(engine::PointerEventData& e) {
    // swiping_ holds the direction of the last move, so a drag that ended vertical finishes in the
    // scroll view.
    if (!swiping_) {
        if (engine::ScrollRect* s = scroll.Get()) s->OnEndDrag(e);
        return;
    }
    swiping_ = false;
    if (swipeRight) {
        Close();
    } else if (swipeLeft) {
        // Any left swipe opens the row fully, however short it was.
        if (engine::RectTransform* rect = itemRect.Get()) engine::Tweens::AnchorPos(rect, {dragLimit, 0}, kSlide);
        if (SocialView* view = socialView.Get()) {
            // The earlier row is closed before this one takes its place, since swipedObject
            // remembers a single row.
            if (SocialFriendItem* open = view->swipedObject.Get(); open && open != this) open->Close();
            view->swipedObject = this;
        }
        ShowPart(blockObject, true);
    }
}
