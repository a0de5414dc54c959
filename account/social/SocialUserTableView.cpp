/*
 * Loads one tab's users page by page and keeps the grid, the total and the empty message in step
 * with them. GetData, Search and OnAPICall all go out through Send, and answers come back through
 * OnReply, which fills items, moves the paging state on and redraws. serial_ ties the two
 * together: ResetPaging raises it, so a reply asked for before the reset is dropped.
 * ApplyFollowChange and RemoveUser edit items directly and redraw without a new request.
 */
#include "account/social/SocialUserTableView.h"

#include <algorithm>
#include <cctype>

#include "account/social/SocialNewTableView.h"
#include "app/root/ShellRoot.h"
#include "app/screens/UIManager.h"
#include "app/util/SpinnerHold.h"
#include "engine/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"

namespace {
std::string DropLeadingSpace(const std::string& text) {
    // The cast below matters because isspace is undefined for negative values, which bytes of
    // non-ASCII text can be. Text made only of spaces becomes empty.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    return text.substr(i);
}
}  // namespace

void SocialUserTableView::ResetPaging() {
    // A page still out belongs to the state before: it must not land as this one's first page.
    ++serial_;
    // Zero also tells OnReply to replace items instead of appending, on the all-users tab too.
    pageNo = 0;
    isPagingOver = false;
    timeStamp = "0";
    // A dropped reply returns before it can clear this flag, so without this line paging would
    // stay blocked after a reset.
    pageInFlight_ = false;
}

void SocialUserTableView::Start() {
    ResetPaging();
    items.clear();
    engine::Ref<SocialUserTableView> self(this);
    Invoke("GetData", 0.1, [self] {
        if (self) self->GetData();
    });
    isLoaded = true;
}

void SocialUserTableView::OnEnable() {
    searchString.clear();
    lastSearchedKey.clear();
    // Set without notifying, since a change event would run OnSearchEnter and send a search of its
    // own.
    if (engine::InputField* field = searchInputfield.Get()) field->SetTextWithoutNotify("");
    if (engine::Text* total = totalCountText.Get()) total->text.clear();
    // On the first show OnEnable runs before Start, and Start does that load. Later shows reload
    // from here.
    if (!isLoaded) return;
    ResetPaging();
    items.clear();
    engine::Ref<SocialUserTableView> self(this);
    Invoke("GetData", 0.1, [self] {
        if (self) self->GetData();
    });
}

void SocialUserTableView::GetData() {
    // Not marked as a search, so the reply's keyword is not compared. The spinner taken here stays
    // until the reply.
    Send(false, false, SpinnerHold::Take());
}

bool SocialUserTableView::Search() {
    UIManager* ui = UIManager::Instance();
    if (ui && ui->GetSubViewCount() > 0) return false;
    Send(true, false);
    return true;
}

bool SocialUserTableView::OnAPICall() {
    if (isPagingOver || pageInFlight_) return true;
    UIManager* ui = UIManager::Instance();
    if (ui && ui->GetSubViewCount() > 0) return true;
    // Raised before sending, so a trigger row bound again while the request is out does not ask
    // for the same page twice.
    pageInFlight_ = true;
    Send(true, true);
    return true;
}

void SocialUserTableView::Send(bool search, bool page, SpinnerHold spinner) {
    engine::Ref<SocialUserTableView> self(this);
    const int serial = serial_;
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    const std::string limit = std::to_string(MAX_LIMIT);
    const std::string number = std::to_string(pageNo);
    if (currentTab == SocialTab::AllUsers) {
        api->GetAllUsers(timeStamp, limit, searchString,
                         [self, serial, search, page, spinner](bool ok, const UserCountResponseModel& data,
                                                               const std::string&, const std::string& keyword) {
                             // Released before self is tested, so the spinner goes away even when
                             // the list no longer exists.
                             spinner.Release();
                             if (self) self->OnReply(serial, search, page, ok, data.list, data.count, keyword);
                         });
        return;
    }
    auto reply = [self, serial, search, page, spinner](bool ok, const std::vector<UserDetailsResponseModel>& list,
                                                       int32_t count, const std::string& keyword) {
        spinner.Release();
        if (self) self->OnReply(serial, search, page, ok, list, count, keyword);
    };
    if (currentTab == SocialTab::Friends) api->GetFriendsList(true, number, limit, searchString, reply);
    else if (currentTab == SocialTab::Followers) api->GetFollowersList(true, number, limit, searchString, reply);
    else api->GetFollowingList(true, number, limit, searchString, reply);
}

void SocialUserTableView::OnReply(int serial, bool search, bool page, bool ok,
                                  const std::vector<UserDetailsResponseModel>& list, int32_t count,
                                  const std::string& keyword) {
    // Must come before the flag is touched: after a reset, pageInFlight_ may already belong to a
    // newer request.
    if (serial != serial_) return;
    // Cleared for a failed reply as well, so the same page can be asked for again.
    if (page) pageInFlight_ = false;
    if (!ok) return;
    if (search && !socialrules::SearchReplyApplies(keyword, searchString)) return;
    // Clearing waits until the first page is here, so the old rows stay visible while a search is
    // out.
    if (pageNo == 0) items.clear();
    lastSearchedKey = searchString;
    if (currentTab == SocialTab::AllUsers && !list.empty()) timeStamp = list.back().created_date_time;
    // Search replies leave the total alone, so it keeps the count of the whole list.
    if (lastSearchedKey.empty()) totalCount = count;
    items.insert(items.end(), list.begin(), list.end());
    // The all-users list ends only at an empty page. The others end at a short one: 300 users mean
    // there may be more, 299 are the last.
    const bool last = currentTab == SocialTab::AllUsers ? list.empty()
                                                        : static_cast<int32_t>(list.size()) < MAX_LIMIT;
    if (last) {
        isPagingOver = true;
        // isPagingOver now stops OnAPICall until the next ResetPaging.
        pageNo = 0;
    } else {
        ++pageNo;
    }
    if (SocialNewTableView* grid = newTableView.Get()) grid->GetObject()->SetActive(true);
    UpdateNoData();
    ShowTotal();
    Reload();
}

void SocialUserTableView::Reload() {
    SpinnerHold spinner = SpinnerHold::Take();
    if (SocialNewTableView* grid = newTableView.Get()) {
        // Refresh comes first, because the size check below needs the content height for the new
        // rows.
        grid->Refresh();
        engine::ScrollRect* scroll = grid->scrollRect.Get();
        if (!scroll) scroll = grid->GetObject()->GetComponent<engine::ScrollRect>();
        engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
        engine::RectTransform* viewport = scroll ? grid->GetObject()->GetComponent<engine::RectTransform>() : nullptr;
        // A list shorter than its box should not bounce: three rows with gaps take about 628 of
        // 2100 and get Clamped.
        if (content && viewport)
            scroll->movementType = content->Size().y < viewport->Size().y
                                       ? engine::ScrollRect::MovementType::Clamped
                                       : engine::ScrollRect::MovementType::Elastic;
    }
    spinner.Release();
}

void SocialUserTableView::OnTextValueChanged(const std::string& text) { OnSearchEnter(text); }

void SocialUserTableView::OnSearchEnter(const std::string& text) {
    searchString = DropLeadingSpace(text);
    // Drops replies to the earlier text and makes the next reply a first page.
    ResetPaging();
    Search();
}

// The result points into items, so any insert, erase or clear makes it invalid.
UserDetailsResponseModel* SocialUserTableView::Find(const std::string& userId) {
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& u) { return u.user_id == userId; });
    return it == items.end() ? nullptr : &*it;
}

void SocialUserTableView::RemoveUser(const std::string& userId) {
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& u) { return u.user_id == userId; });
    if (it == items.end()) return;
    items.erase(it);
    totalCount = std::max(0, totalCount - 1);
    ShowTotal();
    UpdateNoData();
    Reload();
}

void SocialUserTableView::ApplyFollowChange(const std::string& userId, bool followed) {
    UserDetailsResponseModel* user = Find(userId);
    if (!user) return;
    SocialRelationChange change = socialrules::AfterFollowChange(currentTab, user->relation, followed);
    if (change.remove) {
        // This erases the element that user points to, so user must not be read afterwards.
        RemoveUser(userId);
        return;
    }
    user->relation = change.now;
    // Only one row's relation changed, so velocity is kept and a moving list scrolls on.
    if (SocialNewTableView* grid = newTableView.Get()) grid->Refresh(false, true);
}

void SocialUserTableView::ShowTotal() {
    if (engine::Text* total = totalCountText.Get()) total->text = std::to_string(totalCount);
}

void SocialUserTableView::UpdateNoData() {
    // A search without matches leaves the message hidden, as it is meant for a list that is empty
    // without a search.
    if (engine::Object* empty = nodata.Get()) empty->SetActive(lastSearchedKey.empty() && items.empty());
}
