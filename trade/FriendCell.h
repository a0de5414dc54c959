#pragma once

#include "engine/Handle.h"
#include "model/account/UserRecords.h"
#include "ui/TableViewCell.h"

namespace engine {
class Image;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

// One friend of the direct-trade friend picker.
class FriendCell : public TableViewCell {
public:
    static constexpr const char* kDummyPic = "Images/Social/dummypic";

    engine::Ref<engine::Image> profilePic;
    engine::Ref<engine::Text> username;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Text> levelNo;
    engine::Ref<engine::Text> noOfcards;
    engine::Ref<engine::Image> teamLogo;
    UserDetailsResponseModel BidUser;
    int Index = 0;

    void Load(const UserDetailsResponseModel& user, int index, engine::ToggleGroup* toggleGroup, ISelectCell* selectCell);
    void OnSelectCell();

private:
    // Each bind counts; a picture or logo that arrives for an earlier bind is dropped.
    int bind_ = 0;
};
