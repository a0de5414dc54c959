#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "model/account/UserRecords.h"
#include "model/trade/TradeRecords.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine
class BaseView;
class DataHandler;

// The texts and place of one tour popup.
struct PopUpDataModel {
    std::string title;        // localization key
    std::string description;  // localization key
    engine::Vector2 popUpPostion;
};
struct StepData {
    std::string key;
    PopUpDataModel dataModel;
};
struct StageData {
    std::string key;
    std::vector<StepData> values;  // entry n: step n
};
struct OnBoardingModel {
    std::vector<StageData> data;  // entry k: stage k + 1
    // The popup of a position; none where the model has no entry.
    const PopUpDataModel* Find(int32_t stage, int32_t step) const;
};

// The first-run tour over the home screen: a guide bubble, a skip button and
// the tour's own copies of the buttons the user must press, while the host
// screen and the top bar take no input. The position (stage, step) is saved
// to the backend after every step, so the next start resumes there.
class OnBoardingView : public engine::Behaviour {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/OnBoardingView";
    static constexpr double kWelcomeDelay = 2.0;
    static constexpr double kStepOutSeconds = 0.5;
    static constexpr double kStepOutHideSeconds = 0.35;
    static constexpr double kSkipDebounce = 0.5;

    OnBoardingModel model;
    engine::Ref<engine::Button> btn_Tap;
    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::Object> go_SkipButton;
    engine::Ref<engine::Object> go_BubbleGuide;
    engine::Ref<engine::Object> go_TradeButton;
    engine::Ref<engine::Text> txt_Title;
    engine::Ref<engine::Text> txt_Description;
    engine::Ref<engine::Object> go_TradeCell;
    // The screen that created the tour; it gets input back when the tour ends.
    engine::Ref<BaseView> hostScreen;
    std::shared_ptr<DataHandler> dataHandler;
    int32_t stageIndex = 0;
    int32_t stepCount = 0;
    std::optional<UserDetailsResponseModel> userDetails;
    TradeResponse tradeResponseData;
    bool pressed = false;

    // The name the skip event reports for a position.
    static std::string PositionName(int32_t stage, int32_t step);

    // Takes the data holder, its record and the position of that record.
    void UseDataHandler(std::shared_ptr<DataHandler> holder);

    // Run by the caller: with the flag the step advances first (1/0 to 1/1);
    // then the position is saved and, once saved, the store button shows.
    engine::Routine ShowStoreButton(bool isStepEndAnimationsRequired);
    // The bot's trade as a cell on the main canvas, with the stage-3 popup.
    void ShowBotTrade();
    engine::Routine SetPopupData(int32_t stage, int32_t stepValue, double _WaitTime);
    engine::Routine PlayStepOutAnimation(bool disableBubble);
    void UpdateLoacalUserDetails();
    void FireAnalytics(int32_t stage, int32_t step);

    void TapButtonAction();
    void StoreButtonAction();
    void TradeButtonAction(bool updateStepValues);
    void SkipButtonAction();
    void ChangeBool() { pressed = false; }
    // The last step was saved: the session is a game session now and the final popup shows.
    void OnFinishOnBoarding();
    // The host screen and the top bar take input again.
    void GiveInputBack();

    void Awake() override;
    void Start() override;

private:
    void HideBubble();
    void SaveStep(int32_t onBoarding, std::function<void()> onSaved);
    void SkipTour();
    void OnSkipRecord(const UserDetailsResponseModel& first);
    void FinishSkip(const UserDetailsResponseModel& first);
    BaseView* Host() const;
    engine::Object* MainCanvas() const;
};
