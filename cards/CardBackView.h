#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/cards/Card.h"
#include "model/cards/CardBackDetail.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Image;
class Text;
}  // namespace engine

// The back of a card: its attributes as texts and bars, team and position, and
// the player's last or next game with game and season figures when known.
class CardBackView : public engine::Behaviour {
public:
    // The parts the big card's back gives it (the pack reveal's back shows fewer).
    static const layout::DeclaredParts& FullParts();
    // The parts the pack reveal's back gives it: the name, team, position and four figures.
    static const layout::DeclaredParts& RevealParts();
    static constexpr float kFullValue = 1000.0f;

    engine::Ref<engine::Text> powerRankingText, speedText, skillText, defenseText, shootingText, strengthText,
        multiplierText, playerNameText, teamNameText, playerPositionText, gameLabelText, dateText, teamsText,
        gpValueText, averageGpValueText;
    std::array<engine::Ref<engine::Text>, 6> gameInfo;
    std::array<engine::Ref<engine::Text>, 6> seasonInfo;
    engine::Ref<engine::Image> skillBar, powerBar, speedBar, handsBar, strengthBar;
    engine::Ref<engine::Image> teamLogo;
    engine::Vector3 attributesPosition{-92, -66, -1};

    // Without a detail only the card's own values are shown.
    void SetView(const std::optional<CardBackDetail>& cardDetail, const Card& cardInfo);

    // A figure in the default number format: no trailing zeros, "." for decimals.
    static std::string Number(double value);
    // month.day.year of a moment in local time, without leading zeros.
    static std::string ShortDate(int64_t unixMilliseconds);

private:
    void SetBar(engine::Image* bar, int32_t value, size_t slot);
    // Each bar's full width, taken from its first layout so a refill never shrinks it.
    std::array<std::optional<float>, 5> fullWidths_;
};
