#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "account/social/SocialRules.h"
#include "app/util/SpinnerHold.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/account/UserRecords.h"

namespace engine {
class InputField;
class Object;
class Text;
}  // namespace engine
class SocialNewTableView;

// One tab of the social screen: a paged list of users, read anew each time the
// tab shows, with a search that the backend runs. Pages are 300 users; the
// all-users list is keyed by the last user's creation time, the others by page
// number. One next-page request is out at a time.
class SocialUserTableView : public engine::Behaviour {
public:
    static constexpr int32_t MAX_LIMIT = 300;

    engine::Ref<SocialNewTableView> newTableView;
    SocialTab currentTab = SocialTab::AllUsers;
    std::vector<UserDetailsResponseModel> items;
    engine::Ref<engine::Object> nodata;
    engine::Ref<engine::InputField> searchInputfield;
    engine::Ref<engine::Text> totalCountText;  // the screen's total-count text
    std::string searchString;
    std::string lastSearchedKey;
    int32_t pageNo = 0;
    std::string timeStamp = "0";
    bool isLoaded = false;
    bool isPagingOver = false;
    int32_t totalCount = 0;

    void Start() override;
    void OnEnable() override;

    void GetData();
    // Sends the next page or search; false when nothing went out.
    bool Search();
    bool OnAPICall();
    void Reload();
    void OnTextValueChanged(const std::string& text);
    void OnSearchEnter(const std::string& text);
    void RemoveUser(const std::string& userId);
    // After the user's own follow or unfollow of userId: the row's relation
    // moves on, or the row leaves this list.
    void ApplyFollowChange(const std::string& userId, bool followed);
    UserDetailsResponseModel* Find(const std::string& userId);
    bool IsPageRequestOut() const { return pageInFlight_; }

private:
    void ResetPaging();
    // spinner is held until the reply, when the list asks with one.
    void Send(bool search, bool page, SpinnerHold spinner = {});
    void OnReply(int serial, bool search, bool page, bool ok, const std::vector<UserDetailsResponseModel>& list,
                 int32_t count, const std::string& keyword);
    void ShowTotal();
    void UpdateNoData();
    bool pageInFlight_ = false;
    int serial_ = 0;  // counts resets; a reply carries the serial of the state that asked
};
