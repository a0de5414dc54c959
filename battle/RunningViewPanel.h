#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/screens/VeltraBase.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/battle/WarDetails.h"

namespace engine {
class AudioSource;
class Image;
class Object;
class RectTransform;
class Text;
struct AudioClip;
struct Sprite;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}
class PackwarLockedCardView;

// Tab 2's header and card area: both players' names and pictures, the turn
// headers, bars and countdown, the won and lost counters and the two battle
// cards the screen moves.
class RunningViewPanel : public VeltraBase {
public:
    static constexpr int kBars = 5;
    static constexpr float kResetPos = 80;
    static constexpr const char* kMusic = "battle_lobby_music";

    static const layout::DeclaredParts& Parts();

    engine::Ref<PackwarLockedCardView> lockedCardView;
    engine::Ref<engine::Object> battleScreen, userCard, oppoenentCard, cardDetails, LoadingTimer;
    engine::Ref<engine::Object> playerCardShine, opponentCardShine;
    engine::Ref<engine::Image> playerProfileImage, opponentProfileImage;
    engine::Ref<engine::Image> userPlaceHolderCardImage, opponentPlaceHolderCardImage;
    engine::Ref<engine::Object> opponentProfile;
    engine::Ref<engine::Image> playerGlow;
    std::array<engine::Ref<engine::Image>, kBars> opponentBars, userBars;
    engine::Ref<engine::RectTransform> playerHeader, opponentHeader;
    engine::Ref<engine::Text> userName, opponentName;
    engine::Ref<engine::RectTransform> selectedSkill_1;
    engine::Ref<engine::Text> playerWonCardText, playerLostCardText, opponentWonCardText, opponentLostCardText;
    engine::Ref<engine::Text> userRoundWin, opponentRoundWin;
    engine::Ref<engine::Text> opponentCardName;  // the round engine's opponent card name
    std::shared_ptr<const engine::Sprite> defaultProfile;
    float tweenTime = 1;
    engine::Color resetColor{1, 1, 1, 1};
    engine::Color newColor{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1};
    std::string b_clip = kMusic;
    engine::Ref<engine::AudioSource> backGroundMusic;
    std::string fileName, leftCardImageURL;
    float resetPos = kResetPos;

    void SetOpponentName(const std::string& name);
    void SetOpponentPic(const std::string& url, const std::string& name);
    void ResetOpponentProfile();
    void SetuserDetails();
    void ApplyLeftCard(const Card& card, bool showScore);
    void ApplyRightCard(const Card& card, bool showCardImage);
    void SetPositionForHeader(bool myTurn);
    void ResetPositionForHeader();
    void SetBarsColor(bool myTurn);
    void UpdateTimerPosition(bool myTurn);
    void UpdateCardValue(EBattleStatus status, const WarDetails& details);
    void ResetTextValue();
    void ResetScoreView();
    void HidecardDetails();
    void SetUserCardImage();
    void ShowLeftCard(bool isPlayer, float duration, const std::string& playerText, const std::string& opponentText);
    // The turn display of a new turn: waiting marks, shines off, headers, bars and countdown to that side.
    void ShowTurn(bool myTurn);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    int leftBind_ = 0, rightBind_ = 0;  // the picture asked for last on each side
};
