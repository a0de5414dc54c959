#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class AudioSource;
class Object;
class Text;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}
class Timer;

// The matchmaking panel: the user's side, the opponent's side once one came,
// a line of information and the wait's countdown from green to red.
class LobbyUI : public engine::Behaviour {
public:
    static constexpr const char* kLobbyMusic = "battle_lobby_music";
    static const layout::DeclaredParts& Parts();

    engine::Ref<engine::Text> userName, opponentName, infoText, timerText;
    engine::Ref<engine::Object> timerObject;
    engine::Ref<engine::AudioSource> backgroundAudioSource;
    engine::Ref<Timer> wait_timer;
    std::string userPicture, opponentPicture;  // addresses shown
    engine::Color timeColor, timeBackgroundColor;
    float tick = 0;

    void SetData();
    void SetInfoText(const std::string& text);
    void SetTimer(Timer* timer);
    void SetOpponentData(const std::string& name, const std::string& pictureUrl);
    std::string InfoText() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();
};
