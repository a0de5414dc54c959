/*
 * Declares a list cell that keeps its own TeamDetailsModel beside references to its logo, name
 * text, selection object and panel, with a mark that can be set and read back from outside.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/cards/TeamDetailsModel.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine
class TeamEditPanelView;

// One team of the team edit list.
class TeamCell : public engine::Behaviour {
public:
    engine::Ref<engine::Image> teamLogo;
    engine::Ref<engine::Text> teamNameText;
    engine::Ref<engine::Object> selectedTeam;
    engine::Ref<TeamEditPanelView> panel;
    TeamDetailsModel team;

    void SetView(TeamDetailsModel model, TeamEditPanelView* owner);
    void TapAction();
    void SetMarked(bool marked);
    bool IsMarked() const;
};
