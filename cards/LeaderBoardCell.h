#pragma once

#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/battle/BattleRecords.h"
#include "model/contest/ContestRecords.h"
#include "ui/TableViewCell.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}

// One leaderboard row, drawn by the contest and the pack-battle boards alike:
// picture, name, rank and points; the signed-in user's row in the select colour.
// The text bound as LeaderPoints shows the rank (or a win percentage) and the
// one bound as LeaderRank the points.
class LeaderBoardCell : public TableViewCell {
public:
    static inline const engine::Color colorSELECT = engine::Color(247 / 255.0f, 236 / 255.0f, 159 / 255.0f, 1);

    engine::Ref<engine::Image> LeaderImage;
    engine::Ref<engine::Text> LeaderRank, LeaderPoints, LeaderName;
    OtherUser leaderData;
    BPLeader BpleaderData;

    static const layout::DeclaredParts& Parts();
    // Points in their shortest form: 12.5, 100.
    static std::string PointsText(double points);

    void SetData(const OtherUser& row, bool highlight);
    void SetDataForCard(const UserPoints& points, int index);
    void SetDataForBPLeaderBoard(const BPLeader& row, bool highlight, bool percent);
    void SetDefaultData();

private:
    void Colour(engine::Color colour);
};
