#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/cards/TeamDetailsModel.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine
// One team of the team edit list. A tap goes to the list through the callback
// it gave with the team; without one the cell marks itself.
class TeamCell : public engine::Behaviour {
public:
    engine::Ref<engine::Image> teamLogo;
    engine::Ref<engine::Text> teamNameText;
    engine::Ref<engine::Object> selectedTeam;
    std::function<void(TeamCell* cell)> panel;
    TeamDetailsModel team;

    void SetView(TeamDetailsModel model, std::function<void(TeamCell* cell)> owner);
    void TapAction();
    void SetMarked(bool marked);
    bool IsMarked() const;
};
