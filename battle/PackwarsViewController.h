#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "app/util/SpinnerHold.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/battle/WarDetails.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Image;
class Object;
class RectTransform;
class Toggle;
}  // namespace engine
class BattleRoomController;
class LobbyUI;
class PackWarsTutorial;
class RunningViewPanel;
class PackwarGameController;
class PackwarUserbattleView;
class PackwarStoreView;

// The pack-battle scene's main screen: the tab bar over the landing (tab 0),
// the middle tab and the running battle (tab 2), the way back to the landing
// from any point of a battle, the quit confirmation and the battle-pack store.
// The screen on show is reached through instance().
class PackwarsViewController : public VeltraBase {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/PackWarViewPanel";
    static constexpr const char* kStorePrefab = "prefabs/views/PackWarStoreViewPanel";
    static constexpr int kTabCount = 3;
    static constexpr int kBattleTab = 2;
    static constexpr float kHistoryDelay = 2.0f;
    static constexpr float kGlowSeconds = 0.4f;

    static const layout::DeclaredParts& Parts();
    // The screen on show, or null.
    static PackwarsViewController* instance();

    std::array<engine::Ref<engine::Toggle>, kTabCount> tabs;
    std::array<engine::Ref<engine::Object>, kTabCount> tabViews;
    engine::Ref<engine::RectTransform> glowTrans;
    engine::Ref<engine::Object> tabsPanel;
    engine::Ref<PackwarUserbattleView> landing;
    engine::Ref<BattleRoomController> roomController;
    engine::Ref<PackwarGameController> gameController;  // the round engine, on the running tab
    engine::Ref<LobbyUI> lobby;
    int currentTab = 0;
    float trailSpeed = 5.0f;
    engine::Ref<engine::RectTransform> tmptrail;
    float duration = kCardTween;
    int trailPercentage = 0;
    std::vector<engine::Vector2> position;
    bool startplay = false;
    int index = 0;
    engine::Ref<engine::Object> previousSelectedTabView;
    engine::Ref<engine::Object> store;
    std::string playerText;
    bool isLoaded = false;
    // Where the store was opened from, for its purchase analytics.
    std::string battleDivenFrom = "StartBattle";

    void SwitchTab(int tab);
    void SelectTab(int tab);
    void OnTabAction(int tab);
    void SetTabsView(bool shown);
    void Createuserpanel();
    void LoadLandingView();
    void LoadLandingScreen();
    void QuitAction();
    void BackToLandingView();
    void StartBattleAgain();
    void ShowStore();
    void CreateAlertForQuitFromLeft();
    void CheckBackGroundPopUp(bool response);
    void DisableGameView();
    // Whether the first battle's tutorial is still to be played.
    static bool TutorialRunning();

    // The battle display: the two battle cards, the values shown on them and the round's result.
    static constexpr float kCardTween = 0.8f;
    static constexpr const char* kVsPrefab = "prefabs/views/VS_Icon";
    engine::Ref<RunningViewPanel> runningViewPanel;
    engine::Ref<PackWarsTutorial> tutorial;
    engine::Ref<engine::Object> userCard, oppoenentCard, battleScreen, cardDetails, vs;
    engine::Ref<engine::RectTransform> userCardPosition;
    void SetuserDetails();
    void ResetScoreView();
    void ResetBothCards();
    void ResetCard();
    void HidecardDetails();
    void ShowCardDetails(bool value);
    void ScoreAnimaiton();
    void TweenLeftCard(bool isOut, bool showText);
    void TweenRightCard(bool isOut, bool showText);
    void ApplyLeftCard(const Card& card, bool showScore);
    void ApplyRightCard(const Card& card, bool showCardImage);
    void OnUserCardSelect(engine::Image* image);
    // Names are value names ("spd"); an empty string is a value not known yet.
    void ShowScoreOnCard(engine::Object* card, const std::string& score_1, const std::string& score_2,
                         const std::string& parameter_1, const std::string& parameter_2);
    void HideScoreOnCard(engine::Object* card);
    static std::string GetParameterString(ECardParameter parameter);
    void OnClickOkButton();
    void PlayOpponentAnimation();
    void ShowWonAnimation(EBattleStatus status);
    void LoadVsAnimation();
    // Takes the header's card area once the screen starts.
    void BindBattleDisplay();

    void OnRemoveLastSubView() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SlideGlow(int tab);
    void OnHistory(bool ok, int32_t rank, int32_t wins, int32_t lost, int32_t draws);
    SpinnerHold historyHold_;  // from the history's call until its reply
};
