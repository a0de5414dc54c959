#include "app/alerts/AlertView.h"

#include "app/alerts/AlertViewController.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/text/Text.h"

namespace {
constexpr int kAlertSortingLayer = 5;

void PlayEffect(const AlertView& view, ESoundEffect effect) {
    auto queue = view.controller.lock();
    PlaySoundManager* sound = queue && queue->shell.soundManager ? queue->shell.soundManager() : nullptr;
    if (sound) sound->PlaySound(effect);
}
void SetText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* text = ref.Get()) text->text = value;
}
void SetActive(const engine::Ref<engine::Object>& ref, bool active) {
    if (engine::Object* o = ref.Get()) o->SetActive(active);
}
}  // namespace

void AlertView::Awake() {
    if (engine::Button* left = leftButton.Get()) left->onClick.Add([self = engine::Ref<AlertView>(this)] {
        if (self) self->LeftButtonAction();
    });
    if (engine::Button* right = rightButton.Get()) right->onClick.Add([self = engine::Ref<AlertView>(this)] {
        if (self) self->RightButtonAction();
    });
}

void AlertView::Start() {
    auto queue = controller.lock();
    const bool special = queue && queue->shell.isSpecialTheme && queue->shell.isSpecialTheme();
    if (engine::Behaviour* theme = themeUiHandler.Get(); theme && special) theme->SetEnabled(true);
}

void AlertView::SetData(std::shared_ptr<AlertModel> model) {
    PlayEffect(*this, ESoundEffect::generic_popup);
    shownFrame_ = engine::Time::frameCount;
    _model = std::move(model);
    if (!_model) return;
    if (coinsImage) {
        SetActive(coinsImage, _model->isImageRequired);
        if (_model->isImageRequired)
            if (engine::Text* d = descriptionText.Get()) d->alignment = engine::TextAnchor::UpperCenter;
    }
    SetText(titleText, _model->title);
    bool scrolls = platform::Text::Utf16Length(_model->description) > kPlainDescriptionLimit;
    SetActive(descriptionScrollView, scrolls);
    SetActive(descriptionTextObject, !scrolls);
    SetText(scrolls ? scrollDescriptionText : descriptionText, _model->description);
    const auto& titles = _model->buttonTitles;
    switch (_model->alertType) {
        case AlertType::Confirmation:
            // A confirmation needs two titles; a missing one shows empty rather than failing.
            SetText(leftButtonText, titles.size() > 0 ? titles[0] : std::string());
            SetText(rightButtonText, titles.size() > 1 ? titles[1] : std::string());
            SetActive(leftButtonObject, true);
            break;
        case AlertType::Information:
            SetText(rightButtonText, titles.empty() ? std::string() : titles[0]);
            SetActive(leftButtonObject, false);
            break;
        case AlertType::NoInternet:
            break;
    }
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>()) canvas->sortingLayerID = kAlertSortingLayer;
}

void AlertView::LeftButtonAction() { Answer(false); }

void AlertView::RightButtonAction() { Answer(true); }

bool AlertView::ShownThisFrame() const { return shownFrame_ == engine::Time::frameCount; }

void AlertView::Answer(bool right) {
    // Destroy is deferred: a second tap in the same frame finds the view still there.
    if (answered_) return;
    answered_ = true;
    PlayEffect(*this, ESoundEffect::button_tap);
    std::shared_ptr<AlertModel> model = _model;
    if (model && model->buttonTapped) model->buttonTapped(right);
    if (auto queue = controller.lock()) queue->RemoveAlert(model);
    engine::Destroy(GetObject());
}
