/*
 * Fills one row from one of three record kinds, each with its own setter, drawing on the same
 * three texts. A setter skips a text when its value is unusable, such as a negative rank, and that
 * text then keeps what it held; SetDefaultData blanks all three. Each text is fetched through its
 * handle and checked for null, so a row lacking one part still fills the others.
 */
#include "cards/LeaderBoardCell.h"

#include <cmath>
#include <cstdio>

#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/ShellRoot.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/text/Text.h"
#include "ui/LayoutTree.h"

const layout::DeclaredParts& LeaderBoardCell::Parts() {
    static const auto parts = layout::Reads<LeaderBoardCell>("LeaderBoardCell")
                                  .Part("Picture", &LeaderBoardCell::LeaderImage)
                                  .Part("Rank", &LeaderBoardCell::LeaderPoints)
                                  .Part("Points", &LeaderBoardCell::LeaderRank)
                                  .Part("Name", &LeaderBoardCell::LeaderName)
                                  .Done();
    return parts;
}

std::string LeaderBoardCell::PointsText(double points) {
    if (!std::isfinite(points)) return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", points);
    return text;
}

void LeaderBoardCell::Colour(engine::Color colour) {
    for (engine::Text* t : {LeaderRank.Get(), LeaderPoints.Get(), LeaderName.Get()})
        if (t) t->color = colour;
}

void LeaderBoardCell::SetData(const OtherUser& row, bool highlight) {
    leaderData = row;
    GetObject()->SetName(row.user_id);
    Colour(highlight ? colorSELECT : engine::Color(1, 1, 1, 1));
    if (engine::Text* t = LeaderPoints.Get(); t && row.rank >= 0) t->text = std::to_string(row.rank);
    if (engine::Text* t = LeaderRank.Get()) t->text = PointsText(row.points);
    if (engine::Text* t = LeaderName.Get(); t && !row.user_nick_name.empty()) t->text = row.user_nick_name;
}

void LeaderBoardCell::SetDataForCard(const UserPoints& points, int) {
    Colour(colorSELECT);
    // Rank 0 is skipped here, whereas SetData shows it.
    if (engine::Text* t = LeaderPoints.Get(); t && points.rank > 0) t->text = std::to_string(points.rank);
    if (engine::Text* t = LeaderRank.Get()) t->text = PointsText(points.points);
    if (engine::Text* t = LeaderName.Get()) t->text = points.user_nick_name;
    std::shared_ptr<DataHandler> user = RootAccess::UserState();
    if (!LeaderImage) return;
    const bool mine = user && user->userDataModel && user->userDataModel->nick_name == points.user_nick_name;
    engine::Ref<engine::Image> image = LeaderImage;
    // The picture may arrive after the row is gone, so the callback holds the image's handle
    // instead of this and checks it again.
    ShellRoot::ProfilePicture(points.user_image_url, mine, points.user_nick_name, [image](std::shared_ptr<const engine::Sprite> sprite) {
        if (engine::Image* picture = image.Get(); picture && sprite) picture->sprite = sprite;
    });
}

void LeaderBoardCell::SetDataForBPLeaderBoard(const BPLeader& row, bool highlight, bool percent) {
    BpleaderData = row;
    GetObject()->SetName(row.user_id);
    Colour(highlight ? colorSELECT : engine::Color(1, 1, 1, 1));
    if (engine::Text* t = LeaderPoints.Get()) {
        // The mode picks one field and does not fall back to the other: w_p 62 gives "62%", and a
        // negative w_p leaves the text alone even when rnk is set.
        if (percent && row.battle.w_p >= 0) t->text = std::to_string(row.battle.w_p) + "%";
        else if (!percent && row.battle.rnk >= 0) t->text = std::to_string(row.battle.rnk);
    }
    if (engine::Text* t = LeaderName.Get(); t && !row.nick_name.empty()) t->text = platform::Text::ToUpper(row.nick_name);
}

void LeaderBoardCell::SetDefaultData() {
    for (engine::Text* t : {LeaderRank.Get(), LeaderPoints.Get(), LeaderName.Get()})
        if (t) t->text.clear();
}
