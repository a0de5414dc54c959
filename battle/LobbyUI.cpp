/*
 * Drives the waiting screen shown while an opponent is sought: names, status text, music and a
 * countdown. SetData resets the screen and drops any earlier timer, so SetTimer has to come after
 * it. From then on Update redraws the countdown about once a second, reading the time from the
 * Timer and keeping no count of its own.
 */
#include "battle/LobbyUI.h"

#include <algorithm>
#include <cctype>

#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/sound/ATSoundManager.h"
#include "app/util/Timer.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace {
std::string Upper(std::string s) {
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}
}  // namespace

void LobbyUI::OnEnable() {
    opponentPicture.clear();
    if (engine::AudioSource* source = backgroundAudioSource.Get()) ATSoundManager::Instance().PlayMusic(source, kLobbyMusic, true);
}

void LobbyUI::OnDisable() {
    if (engine::AudioSource* source = backgroundAudioSource.Get()) ATSoundManager::Instance().Stop(source);
}

void LobbyUI::SetData() {
    // Stays empty when the root, its data handler or the user model is missing; the name label is
    // then blank and userPicture keeps its earlier value.
    std::string nick;
    if (SharedRoot* root = RootAccess::Root())
        if (root->dataHandler && root->dataHandler->userDataModel) {
            nick = root->dataHandler->userDataModel->nick_name;
            userPicture = root->dataHandler->userDataModel->profile_picture;
        }
    Write(userName, Upper(nick));
    Write(opponentName, "-");
    opponentPicture.clear();
    wait_timer = {};
    if (engine::Object* o = timerObject.Get()) o->SetActive(false);
    SetInfoText("CONNECTING...");
}

void LobbyUI::SetInfoText(const std::string& text) { Write(infoText, text); }

std::string LobbyUI::InfoText() const { return infoText ? infoText->text : std::string(); }

void LobbyUI::SetTimer(Timer* timer) {
    wait_timer = engine::Ref<Timer>(timer);
    if (engine::Object* o = timerObject.Get()) o->SetActive(true);
    // Draws at once, so the label does not show old text until the next tick.
    Refresh();
}

void LobbyUI::SetOpponentData(const std::string& name, const std::string& pictureUrl) {
    Write(opponentName, name);
    opponentPicture = pictureUrl;
}

void LobbyUI::Refresh() {
    Timer* timer = wait_timer.Get();
    if (!timer) return;
    Write(timerText, std::to_string(static_cast<int>(std::max(0.0f, timer->currenttime))));
    // The share of time left, held within 0 to 1; a zero total counts as none left and avoids the
    // division. With 7.5 of 30 seconds left the label reads 7, the share is 0.25 and the colour is
    // 0.75 red with 0.25 green, so it turns from green to red.
    const float a = timer->totaltime > 0 ? std::clamp(timer->currenttime / timer->totaltime, 0.0f, 1.0f) : 0.0f;
    timeColor = {1 - a, a, 0, 1};
    timeBackgroundColor = {1 - a + 0.1f, a + 0.1f, 0.1f, 0};
    if (engine::Object* o = timerObject.Get())
        if (auto* fill = o->GetComponent<engine::Graphic>()) fill->color = timeColor;
}

void LobbyUI::Update() {
    if (!wait_timer) return;
    tick += engine::Time::deltaTime;
    if (tick < 1.0f) return;
    // Dropping the remainder does no harm to the countdown, since the number shown comes from the
    // timer and not from these ticks.
    tick = 0;
    Refresh();
}
