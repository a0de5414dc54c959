/*
 * Fills the back of a card from a Card and, when there is one, a CardBackDetail. FullParts and
 * RevealParts say which texts and images a layout binds by name; SetView then writes to them, and
 * the null checks in Set and SetBar skip those that are not there. The card's own values and bars
 * come first, then the game and season figures chosen by position, then the next or last game. The
 * team logo is delivered through a callback.
 */
#include "cards/CardBackView.h"

#include <cmath>
#include <cstdio>

#include "app/localization/LocalizationManager.h"
#include "app/root/ShellRoot.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/TimeCalculation.h"
#include "platform/text/Text.h"
#include "ui/LayoutTree.h"

namespace {
void Set(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (engine::Text* txt = t.Get()) txt->text = text;
}
std::string Localized(const std::string& key) { return LocalizationManager::Instance().GetText(key); }

// Pairs a label with a pointer to the member it shows, so one table serves both the game and the
// season record.
struct Row {
    const char* label;
    double CardBackMoreInfo::*field;
};
// Game rows start with minutes played, season rows with games played.
constexpr Row kAttackRows[] = {{"G ", &CardBackMoreInfo::goals},
                               {"A ", &CardBackMoreInfo::assists},
                               {"SOG ", &CardBackMoreInfo::shotsOnGoal},
                               {"YC ", &CardBackMoreInfo::yellowCards},
                               {"RC ", &CardBackMoreInfo::redCards}};
// This table must have five rows like the one above, as SetView reads five from whichever it
// picks.
constexpr Row kDefenceRows[] = {{"CS ", &CardBackMoreInfo::cleanSheets},
                                {"S ", &CardBackMoreInfo::saves},
                                {"GC ", &CardBackMoreInfo::goalsConceded},
                                {"YC ", &CardBackMoreInfo::yellowCards},
                                {"RC ", &CardBackMoreInfo::redCards}};
}  // namespace

std::string CardBackView::Number(double value) {
    // NaN and infinity would print as words, so they are shown as 0.
    if (!std::isfinite(value)) return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string s = text;
    // The decimal point stops the trimming before the whole digits: 12.500000 becomes 12.5, while
    // 100.000000 becomes "100." and then 100. A tiny negative value prints as -0.000000 and is
    // trimmed to -0, which is returned as 0.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// For 1 May 2024 this gives 5.1.2024.
std::string CardBackView::ShortDate(int64_t ms) {
    DateTime at = TimeCalculation::FromUnixTime(ms);
    return std::to_string(at.month) + "." + std::to_string(at.day) + "." + std::to_string(at.year);
}

void CardBackView::SetBar(engine::Image* bar, int32_t value, size_t slot) {
    if (!bar) return;
    auto* rect = engine::RectTransform::Ensure(bar->GetObject());
    // The full width is read once per slot, before the first resize. Reading it each time would
    // scale an already scaled bar: 200 wide at value 750 gives 150, and a second call would give
    // 112.5. A slot must therefore stay with one bar.
    if (!fullWidths_[slot]) fullWidths_[slot] = rect->Size().x;
    float width = *fullWidths_[slot] * static_cast<float>(value) / kFullValue;
    rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, width);
    rect->SetLocalPosition(attributesPosition);
}

void CardBackView::SetView(const std::optional<CardBackDetail>& detail, const Card& card) {
    Set(powerRankingText, std::to_string(card.powRank));
    Set(speedText, std::to_string(card.speed));
    Set(skillText, std::to_string(card.skl));
    // defenseText shows pow and shootingText shows hnds, the same values that fill powerBar and
    // handsBar below.
    Set(defenseText, std::to_string(card.pow));
    Set(shootingText, std::to_string(card.hnds));
    Set(strengthText, std::to_string(card.strn));
    Set(multiplierText, std::to_string(card.mulplr) + "x");
    if (!card.tmNm.empty()) Set(teamNameText, card.tmNm);
    std::string name = card.Card_Full_Name();
    Set(playerNameText, name.empty() ? card.nm : name);

    SetBar(skillBar.Get(), card.skl, 0);
    SetBar(speedBar.Get(), card.speed, 1);
    SetBar(handsBar.Get(), card.hnds, 2);
    SetBar(strengthBar.Get(), card.strn, 3);
    SetBar(powerBar.Get(), card.pow, 4);

    if (engine::Image* logo = teamLogo.Get()) {
        engine::Ref<engine::Image> target(logo);
        // The callback may run after the image is gone, so it holds a Ref and checks it first; a
        // null sprite leaves the current picture in place.
        ShellRoot::TeamLogo(std::to_string(card.tmId), [target](std::shared_ptr<const engine::Sprite> sprite) {
            if (sprite && target) target->sprite = sprite;
        });
    }
    if (!detail) return;

    const std::string& position = detail->playerPosition;
    // FW and MF share the attack rows, DF and GK the defence rows; another position leaves the
    // game and season figures untouched.
    bool attack = position == "FW" || position == "MF";
    bool defence = position == "DF" || position == "GK";
    if (attack || defence) {
        Set(gameInfo[0], "MP " + Number(detail->game.minutesPlayed));
        Set(seasonInfo[0], "GP " + Number(detail->season.gamesPlayed));
        const Row* rows = attack ? kAttackRows : kDefenceRows;
        for (size_t i = 0; i < 5; ++i) {
            // Slot 0 already holds MP or GP, so row i goes to slot i + 1: for an FW, goals land in
            // slot 1 and red cards in slot 5.
            Set(gameInfo[i + 1], rows[i].label + Number(detail->game.*rows[i].field));
            Set(seasonInfo[i + 1], rows[i].label + Number(detail->season.*rows[i].field));
        }
    }
    if (!position.empty()) Set(playerPositionText, position);

    auto teams = [](const std::string& home, const std::string& away) {
        return platform::Text::ToUpper(home) + " " + Localized("vs") + " " + platform::Text::ToUpper(away);
    };
    // Once the game is closed the back looks ahead to the next one; in any other state it shows
    // the last game's date and teams under the live label.
    if (detail->game.gameStatus == "closed") {
        const NextGame& next = detail->next_game;
        if (next.scheduled != 0) {
            Set(dateText, ShortDate(next.scheduled));
            if (!next.home_team_name.empty() && !next.away_team_name.empty())
                Set(teamsText, teams(next.home_team_name, next.away_team_name));
        } else {
            Set(dateText, "");
            Set(teamsText, "");
        }
        std::string label = Localized("upcoming");
        // The localized text may carry an exclamation mark where this label needs a colon:
        // "Upcoming!" would be shown as "UPCOMING:".
        for (char& c : label)
            if (c == '!') c = ':';
        Set(gameLabelText, platform::Text::ToUpper(label));
    } else {
        if (detail->lastGameTime != 0) {
            Set(dateText, ShortDate(detail->lastGameTime));
            if (!detail->teamName.empty() && !detail->lastGameOpponent.empty())
                Set(teamsText, teams(detail->teamName, detail->lastGameOpponent));
        } else {
            Set(dateText, "");
            Set(teamsText, "");
        }
        Set(gameLabelText, platform::Text::ToUpper(Localized("live")) + ":");
    }
    Set(gpValueText, Number(detail->GP));
    Set(averageGpValueText, Number(detail->averageGP));
}

const layout::DeclaredParts& CardBackView::FullParts() {
    static const auto parts = [] {
        layout::Reads<CardBackView> r("CardBackView");
        r.Part("PlayerName", &CardBackView::playerNameText)
            .Part("TeamName", &CardBackView::teamNameText)
            .Part("Position", &CardBackView::playerPositionText)
            .Part("TeamLogo", &CardBackView::teamLogo)
            .Part("PowerRanking", &CardBackView::powerRankingText)
            .Part("Multiplier", &CardBackView::multiplierText)
            .Part("Skill/Value", &CardBackView::skillText)
            .Part("Skill/Bar", &CardBackView::skillBar)
            .Part("Power/Value", &CardBackView::defenseText)
            .Part("Power/Bar", &CardBackView::powerBar)
            .Part("Speed/Value", &CardBackView::speedText)
            .Part("Speed/Bar", &CardBackView::speedBar)
            .Part("Hands/Value", &CardBackView::shootingText)
            .Part("Hands/Bar", &CardBackView::handsBar)
            .Part("Strength/Value", &CardBackView::strengthText)
            .Part("Strength/Bar", &CardBackView::strengthBar)
            .Part("GameLabel", &CardBackView::gameLabelText)
            .Part("Date", &CardBackView::dateText)
            .Part("Teams", &CardBackView::teamsText)
            .Part("GP", &CardBackView::gpValueText)
            .Part("AverageGP", &CardBackView::averageGpValueText);
        // Six matches the size of gameInfo and seasonInfo, so Game0 to Game5 and Season0 to
        // Season5 bind to slots 0 to 5.
        for (size_t i = 0; i < 6; ++i) {
            r.Part("Game" + std::to_string(i), &CardBackView::gameInfo, i);
            r.Part("Season" + std::to_string(i), &CardBackView::seasonInfo, i);
        }
        return r.Done();
    }();
    return parts;
}

// Some names differ from the full back's, such as Speed instead of Speed/Value, so each list fits
// only its own layout.
const layout::DeclaredParts& CardBackView::RevealParts() {
    static const auto parts = layout::Reads<CardBackView>("CardBackView")
                                  .Part("PlayerName", &CardBackView::playerNameText)
                                  .Part("TeamName", &CardBackView::teamNameText)
                                  .Part("Position", &CardBackView::playerPositionText)
                                  .Part("PowerRank", &CardBackView::powerRankingText)
                                  .Part("Speed", &CardBackView::speedText)
                                  .Part("Skill", &CardBackView::skillText)
                                  .Part("Strength", &CardBackView::strengthText)
                                  .Done();
    return parts;
}
