/*
 * Paints the running battle tab: names and pictures, turn headers, countdown, counters and the two
 * battle cards. The panel reaches the round's controller through
 * PackwarsViewController::instance() and goes without it where there is none. ShowTurn opens each
 * turn by putting waiting marks on both cards, and the card pictures take them off again as they
 * arrive. Picture callbacks hold the panel by Ref and check it first; leftBind_ and rightBind_ let
 * the card callbacks drop a picture that a newer request has replaced.
 */
#include "battle/RunningViewPanel.h"

#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/ShellRoot.h"
#include "app/sound/ATSoundManager.h"
#include "battle/BattleCardParameterCell.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarLockedCardView.h"
#include "battle/PackwarUserCardsView.h"
#include "battle/PackwarsViewController.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/PlayerPrefs.h"
#include "platform/text/Text.h"

namespace {
engine::RectTransform* Rect(const engine::Ref<engine::Object>& o) { return engine::RectTransform::Of(o.Get()); }

// Assigns only a text that differs, so Update can call this every frame without touching an
// unchanged label. A null label is skipped.
void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get(); t && t->text != text) t->text = text;
}

void Shown(engine::Object* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}

// Slides a turn header to y; a header sent to its rest is hidden when it gets there.
void SlideHeader(engine::RectTransform* header, float y, bool hideThere, float seconds) {
    if (!header) return;
    // The header's earlier slide has to go first: two turn changes within one tween would
    // otherwise leave two slides pulling the same header to different heights.
    engine::Tweens::Kill(header);
    if (!hideThere) Shown(header->GetObject(), true);
    engine::Ref<engine::Object> held(header->GetObject());
    engine::Tweens::AnchorPosY(header, y, seconds)->OnComplete([held, hideThere] {
        if (hideThere) Shown(held.Get(), false);
    });
}
}  // namespace

void RunningViewPanel::OnEnable() {
    // The first enable gets the source from the sound manager. OnDisable stops it but keeps the
    // Ref, so later enables replay the same source, provided the Sound preference is 1, which is
    // also its default.
    if (!backGroundMusic) {
        backGroundMusic = engine::Ref<engine::AudioSource>(
            ATSoundManager::Instance().PlaySound(nullptr, b_clip, true, true));
    } else if (platform::PlayerPrefs::GetInt("Sound", 1) == 1) {
        if (engine::AudioSource* source = backGroundMusic.Get()) source->Play();
    }
    Shown(opponentProfile.Get(), false);
}

void RunningViewPanel::OnDisable() {
    if (engine::AudioSource* source = backGroundMusic.Get()) source->Stop();
}

void RunningViewPanel::Update() {
    PackwarsViewController* screen = PackwarsViewController::instance();
    const PackwarGameController* game = screen ? screen->gameController.Get() : nullptr;
    // Polled each frame, so the label follows opponentCardNameText and keeps its last text while
    // there is no screen or controller.
    if (game) Write(opponentCardName, game->opponentCardNameText);
}

void RunningViewPanel::OnApplicationPause(bool paused) {
    if (paused || !GetObject()->ActiveInHierarchy()) return;
    // A battle against a person does not survive a trip to the background; one against the bot goes on.
    PackwarsViewController* screen = PackwarsViewController::instance();
    PackwarGameController* game = screen ? screen->gameController.Get() : nullptr;
    if (game && game->isBattleInPVP) screen->LoadLandingScreen();
}

// ---- the header ----

void RunningViewPanel::SetuserDetails() {
    Shown(playerGlow.Get() ? playerGlow->GetObject() : nullptr, false);
    std::shared_ptr<DataHandler> state = RootAccess::UserState();
    if (!state || !state->userDataModel) return;
    const UserDetailsResponseModel& me = *state->userDataModel;
    Write(userName, platform::Text::ToUpper(me.nick_name));
    engine::Ref<RunningViewPanel> self(this);
    ShellRoot::ProfilePicture(me.profile_picture, true, me.nick_name, [self](std::shared_ptr<const engine::Sprite> sprite) {
        if (!self || !sprite) return;
        if (engine::Image* image = self->playerProfileImage.Get()) image->sprite = std::move(sprite);
    });
}

void RunningViewPanel::ResetOpponentProfile() {
    if (engine::Image* image = opponentProfileImage.Get()) image->sprite = defaultProfile;
    Write(opponentName, "");
}

void RunningViewPanel::SetOpponentName(const std::string& name) { Write(opponentName, platform::Text::ToUpper(name)); }

void RunningViewPanel::SetOpponentPic(const std::string& url, const std::string& name) {
    if (url.empty()) return;
    engine::Ref<RunningViewPanel> self(this);
    ShellRoot::ProfilePicture(url, true, name, [self](std::shared_ptr<const engine::Sprite> sprite) {
        if (!self || !sprite) return;
        if (engine::Image* image = self->opponentProfileImage.Get()) image->sprite = std::move(sprite);
    });
}

// On the player's turn playerHeader slides to 0 and opponentHeader to resetPos, 80 by default,
// where SlideHeader hides it; on the opponent's turn the two swap roles.
void RunningViewPanel::SetPositionForHeader(bool myTurn) {
    engine::RectTransform* mine = myTurn ? playerHeader.Get() : opponentHeader.Get();
    engine::RectTransform* other = myTurn ? opponentHeader.Get() : playerHeader.Get();
    SlideHeader(mine, 0, false, tweenTime);
    SlideHeader(other, resetPos, true, tweenTime);
}

void RunningViewPanel::ResetPositionForHeader() {
    SlideHeader(playerHeader.Get(), resetPos, true, tweenTime);
    SlideHeader(opponentHeader.Get(), resetPos, true, tweenTime);
}

// The waiting side gets newColor and the side to play resetColor. With the defaults, myTurn true
// gives opponentBars the grey of 100/255 and userBars white.
void RunningViewPanel::SetBarsColor(bool myTurn) {
    for (const auto& bar : opponentBars)
        if (engine::Image* b = bar.Get()) b->color = myTurn ? newColor : resetColor;
    for (const auto& bar : userBars)
        if (engine::Image* b = bar.Get()) b->color = myTurn ? resetColor : newColor;
}

// Over one second the countdown moves to y -110 for the player or 255 for the opponent, while
// TimerPoint turns to 0 or -180 degrees.
void RunningViewPanel::UpdateTimerPosition(bool myTurn) {
    engine::RectTransform* timer = Rect(LoadingTimer);
    if (!timer) return;
    engine::Tweens::AnchorPosY(timer, myTurn ? -110.0f : 255.0f, 1);
    if (engine::Object* point = LoadingTimer->Find("TimerPoint"))
        engine::Tweens::Rotate(engine::RectTransform::Of(point), {0, 0, myTurn ? 0.0f : -180.0f}, 1);
}

void RunningViewPanel::ShowTurn(bool myTurn) {
    // Each placeholder's child named Image marks a picture still to come. SetUserCardImage and
    // ApplyRightCard switch it off when their download replies, so it has to come back on for a
    // new turn.
    for (const auto& image : {userPlaceHolderCardImage, opponentPlaceHolderCardImage})
        if (engine::Image* i = image.Get())
            if (engine::Object* waiting = i->GetObject()->Find("Image")) waiting->SetActive(true);
    Shown(playerCardShine.Get(), false);
    Shown(opponentCardShine.Get(), false);
    UpdateTimerPosition(myTurn);
    SetPositionForHeader(myTurn);
    SetBarsColor(myTurn);
    Shown(LoadingTimer.Get(), true);
}

void RunningViewPanel::ResetTextValue() {
    for (const auto& t : {playerWonCardText, playerLostCardText, opponentWonCardText, opponentLostCardText}) Write(t, "0");
    Write(userRoundWin, "-/");
    Write(opponentRoundWin, "-/");
}

void RunningViewPanel::UpdateCardValue(EBattleStatus status, const WarDetails& details) {
    const bool won = status == EBattleStatus::Won;
    // The status only picks which labels pulse: Won takes the player's wins, the opponent's losses
    // and the player's points, other statuses the mirrored three. The numbers below come from
    // details alone.
    for (const auto& t : won ? std::array{playerWonCardText, opponentLostCardText, userRoundWin}
                             : std::array{opponentWonCardText, playerLostCardText, opponentRoundWin})
        if (engine::Text* text = t.Get()) {
            auto* rect = engine::RectTransform::Of(text->GetObject());
            engine::Tweens::Kill(rect, true);
            engine::Tweens::PunchScale(rect, {0.5f, 0.5f, 0.5f}, 0.5f, 1, 1);
        }
    Write(playerWonCardText, std::to_string(details.winRounds));
    Write(opponentLostCardText, std::to_string(details.winRounds));
    Write(opponentWonCardText, std::to_string(details.lostRounds));
    Write(playerLostCardText, std::to_string(details.lostRounds));
    // A drawn round counts as a point for both sides. With 2 won, 1 lost and 1 drawn the player
    // reads 3/ and the opponent 2/, while the card counters read 2 and 1; zero points read -/.
    auto points = [](int n) { return n == 0 ? std::string("-/") : std::to_string(n) + "/"; };
    Write(userRoundWin, points(details.winRounds + details.drawRounds));
    Write(opponentRoundWin, points(details.lostRounds + details.drawRounds));
}

// ---- the battle cards ----

void RunningViewPanel::ApplyLeftCard(const Card& card, bool showScore) {
    // The address is copied into the panel because SetUserCardImage runs later, when the caller's
    // card may no longer exist.
    leftCardImageURL = card.thmb_img;
    fileName = ShellRoot::CacheFileName(card.thmb_img);
    PackwarLockedCardView* view = lockedCardView.Get();
    if (view) {
        for (const auto& cell : view->cardParameterCells)
            if (BattleCardParameterCell* c = cell.Get()) c->Load(&card);
        view->SetPlayerCardName(&card);
    }
    PackwarsViewController* screen = PackwarsViewController::instance();
    if (screen) {
        if (showScore) screen->ScoreAnimaiton();
        else screen->HidecardDetails();
    }
    if (view) view->SetCardLockedView(false);
    if (screen) screen->TweenLeftCard(false, false);
    engine::Ref<RunningViewPanel> self(this);
    // Only the latest card's call may stay pending: a second card within 1.5 seconds cancels the
    // first one's, and the picture is then fetched once, for the address stored last.
    CancelInvoke("SetUserCardImage");
    Invoke("SetUserCardImage", 1.5f, [self] {
        if (self) self->SetUserCardImage();
    });
}

void RunningViewPanel::SetUserCardImage() {
    engine::Ref<RunningViewPanel> self(this);
    // Each request takes the next number, and its reply must still find that number. If request 4
    // is overtaken by 5, a late reply to 4 is dropped and cannot cover the newer picture.
    const int bind = ++leftBind_;
    BattlePictures::Download(leftCardImageURL, [self, bind](std::shared_ptr<const engine::Sprite> sprite) {
        RunningViewPanel* panel = self.Get();
        if (!panel || panel->leftBind_ != bind) return;
        engine::Image* image = panel->userPlaceHolderCardImage.Get();
        if (!image) return;
        if (sprite) image->sprite = std::move(sprite);
        // The mark goes even when no sprite came, so a failed download doesn't leave the card
        // waiting; the old picture then stays.
        if (engine::Object* waiting = image->GetObject()->Find("Image")) waiting->SetActive(false);
    });
}

void RunningViewPanel::ApplyRightCard(const Card& card, bool showCardImage) {
    PackwarsViewController* screen = PackwarsViewController::instance();
    PackwarGameController* game = screen ? screen->gameController.Get() : nullptr;
    // Counted up before showCardImage is tested, so hiding the card also voids a download still
    // under way, which would otherwise put its picture over the default image.
    const int bind = ++rightBind_;
    if (!showCardImage) {
        if (engine::Image* image = opponentPlaceHolderCardImage.Get()) image->sprite = game ? game->defaultImage : nullptr;
        if (game) game->SetOpponentCardName(nullptr);
        return;
    }
    // A card without a thumbnail shows its large picture.
    const std::string url = card.thmb_img.empty() ? card.img : card.thmb_img;
    engine::Ref<RunningViewPanel> self(this);
    BattlePictures::Download(url, [self, bind](std::shared_ptr<const engine::Sprite> sprite) {
        RunningViewPanel* panel = self.Get();
        if (!panel || panel->rightBind_ != bind) return;
        engine::Image* image = panel->opponentPlaceHolderCardImage.Get();
        if (!image) return;
        if (sprite) image->sprite = std::move(sprite);
        if (engine::Object* waiting = image->GetObject()->Find("Image")) waiting->SetActive(false);
    });
    if (game) game->SetOpponentCardName(&card);
}

void RunningViewPanel::HidecardDetails() {
    // Each child gets its own tween to x -100 over 0.8 seconds; nothing is deactivated here.
    if (engine::Object* details = cardDetails.Get())
        for (engine::Object* child : details->Children())
            engine::Tweens::AnchorPosX(engine::RectTransform::Of(child), -100, PackwarsViewController::kCardTween)->SetSnapping(true);
}

void RunningViewPanel::ResetScoreView() {
    if (engine::RectTransform* skill = selectedSkill_1.Get()) {
        engine::Vector3 p = skill->LocalPosition();
        p.y = 125;
        skill->SetLocalPosition(p);
    }
}

void RunningViewPanel::ShowLeftCard(bool isPlayer, float duration, const std::string& playerText,
                                    const std::string& opponentText) {
    // It is oppoenentCard that moves here, to x -12, and its label takes opponentText when
    // isPlayer is true, playerText otherwise.
    engine::Object* card = oppoenentCard.Get();
    if (!card) return;
    engine::Tweens::AnchorPosX(engine::RectTransform::Of(card), -12, duration);
    if (engine::Object* label = card->Find("Frame/Text"))
        if (auto* text = label->GetComponent<engine::Text>()) text->text = isPlayer ? opponentText : playerText;
}
