#pragma once

#include <memory>

#include "engine/Handle.h"
#include "engine/Texture.h"
#include "model/cards/TeamDetailsModel.h"
#include "ui/TableViewCell.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine
class SelectionPanel;
class TopPanel;

// One team of the picker's list: logo, name and the tick of the chosen team.
class SelectedItem : public TableViewCell {
public:
    engine::Ref<engine::Text> teamNameText;
    engine::Ref<engine::Image> teamLogo;
    engine::Ref<engine::Object> checkMark;
    engine::Ref<SelectionPanel> _selectionPanel;
    engine::Ref<TopPanel> topPanel;
    TeamDetailsModel teamModel;

    // index is not used: the tick follows the chosen name.
    void SetData(TeamDetailsModel team, SelectionPanel* panel, int index, TopPanel* bar);
    void SelectButtonAction();
    void UnselectItem();
    bool IsTicked() const;

    // What a logo shows until its picture is there.
    static std::shared_ptr<engine::Sprite> TransparentSprite();
};
