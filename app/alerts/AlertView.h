#pragma once

#include <cstdint>
#include <memory>

#include "app/alerts/AlertModel.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

class AlertViewController;

// The component of an alert resource: fills in the texts and buttons and reports the answer.
class AlertView : public engine::Behaviour {
public:
    // Descriptions longer than this many 16-bit units scroll.
    static constexpr size_t kPlainDescriptionLimit = 265;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> scrollDescriptionText;
    engine::Ref<engine::Object> descriptionTextObject;
    engine::Ref<engine::Object> descriptionScrollView;
    engine::Ref<engine::Text> leftButtonText;
    engine::Ref<engine::Text> rightButtonText;
    engine::Ref<engine::Object> leftButtonObject;
    engine::Ref<engine::Object> coinsImage;
    engine::Ref<engine::Behaviour> themeUiHandler;
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
    std::weak_ptr<AlertViewController> controller;

    void Awake() override;
    void Start() override;

    void SetData(std::shared_ptr<AlertModel> model);
    void LeftButtonAction();
    void RightButtonAction();
    const std::shared_ptr<AlertModel>& Model() const { return _model; }
    // Whether it came on screen in the current frame, too late to be seen by a press in it.
    bool ShownThisFrame() const;
    bool Answered() const { return answered_; }

private:
    void Answer(bool right);
    std::shared_ptr<AlertModel> _model;
    bool answered_ = false;
    int64_t shownFrame_ = -1;
};
