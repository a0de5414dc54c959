#pragma once

#include <memory>
#include <string>

#include "app/util/SpinnerHold.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "model/cards/TeamDetailsModel.h"

namespace engine {
class Object;
struct Prefab;
class RectTransform;
class Text;
}  // namespace engine
class GameManager;
class SelectedItem;
class SelectionPanelTableView;
class TopPanel;

// The favourite-team picker a new user passes before the first-run tour: a
// searchable team list and the top bar's Next, grey until a team is chosen.
// Next saves the team with the first tour stage and opens the home scene.
class SelectionPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/Login/SelectionPanel";
    static constexpr const char* kSelectedTeamKey = "SelectedTeam";

    // The hint shown once, after the first choice, as the last child of the top bar.
    std::shared_ptr<const engine::Prefab> tutorialObject;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::Text> headingText;
    engine::Ref<SelectionPanelTableView> tableView;
    std::string selectedString;
    std::string selectedMarket;
    std::string str_SelectedPlayerName;
    engine::Ref<TopPanel> topPanel;
    TeamDetailsModel selectedTeamDetailsModel;
    engine::Ref<GameManager> gameManager;
    bool canTutorialEnable = true;

    // The launch screen hands over the top bar it has set up for the picker.
    void SetData(TopPanel* bar);
    void TopBarButtonAction(bool isRightPressed);
    void DisablePrevItem();
    void SetNewItem(SelectedItem* item, TeamDetailsModel team);
    void ShowNext();

    // A save is out: Next does nothing until it answers.
    bool IsSaving() const { return saving_; }

private:
    void Save();
    void SaveForSession();
    void OnSaved(bool ok);
    void ShowNoSessionAlert();
    void StopSpinner();

    engine::ScopedSubscription barSub_;
    bool saving_ = false;
    SpinnerHold spinner_;  // the screen's own wait; goes with the screen
};
