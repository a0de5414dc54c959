/*
 * Binds a team record to a reusable cell and opens that team's cards on a tap. Load shows counts
 * and name at once and lets the icon follow. TapAction opens the panel first, then chains two
 * requests, the team's catalogue and the user's own cards, and gives the panel both in a single
 * SetData.
 */
#include "cards/CollectionTeamCell.h"

#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/util/SpinnerHold.h"
#include "cards/AlbumLook.h"
#include "cards/AlbumView.h"
#include "cards/CardViewPanel.h"
#include "cards/ViewBits.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "model/cards/FilterBody.h"
#include "net/APIHandler.h"

void CollectionTeamCell::Load(const CollectionTeam& record, int32_t idx, SceneHandler* handler) {
    Item = record;
    index = idx;
    _sceneHandler = handler;
    ShowProgress(record.u_tm_c, record.cnt);
    cardviews::SetText(collectionNameText, record.tmNm);
    // A recycled cell shows the prefab's icon until this team's arrives, and
    // keeps it when this team has none; a late icon of an earlier team is dropped.
    engine::Image* shown = iconImage.Get();
    if (shown) {
        // Taken once, before a team icon has replaced it. Reading the sprite on a later Load would
        // keep an earlier team's icon as the default.
        if (!prefabIconKept_) {
            prefabIcon_ = shown->sprite;
            prefabIconKept_ = true;
        }
        shown->sprite = prefabIcon_;
    }
    engine::Ref<engine::Image> icon(iconImage);
    engine::Ref<CollectionTeamCell> self(this);
    const int32_t teamId = record.tmId;
    // The id is captured to compare with the cell's record on arrival. If the cell went from team
    // 7 to team 9, the icon for 7 finds tmId 9 and is dropped.
    albumlook::TeamIcon(teamId, [icon, self, teamId](std::shared_ptr<engine::Sprite> sprite) {
        if (sprite && icon && self && self->Item.tmId == teamId) icon->sprite = sprite;
    });
}

void CollectionTeamCell::TapAction() {
    cardviews::PlaySound(ESoundEffect::button_tap);
    SpinnerHold spinner = SpinnerHold::Take();
    engine::Object* screen = OpenAlbumSubScreen(AlbumView::kCardsPanel);
    engine::Ref<CardViewPanel> panel(screen ? screen->GetComponent<CardViewPanel>() : nullptr);
    engine::Ref<CollectionTeamCell> self(this);
    engine::Ref<SceneHandler> handlerRef(_sceneHandler);
    // A copy, because Item changes when the cell is rebound while the requests run; both requests
    // and the panel stay with the tapped team.
    const CollectionTeam team = Item;
    auto* api = API::APIHandler::FindOrCreate();
    api->GetCardForCollectionIdAndGroupId(
        team.collId, team.grpId, team.tmId, [self, panel, handlerRef, team, spinner](bool ok, const std::vector<Card>& catalogue) mutable {
            // Only the failing path releases here. Otherwise the inner callback does it, whether
            // or not its own request succeeds.
            if (!ok || !self || !panel) return spinner.Release();
            FilterBody body;
            body.attributes.collections = team.collId;
            body.attributes.groups = {team.grpId};
            body.attributes.teams = {std::to_string(team.tmId)};
            body.attributes.is_L_N = false;
            API::APIHandler::FindOrCreate()->GetAllUserCardMetas(
                body, 0,
                [self, panel, handlerRef, team, catalogue, spinner](bool mineOk, const std::string&,
                                                                    const std::vector<Card>& mine, bool) mutable {
                    if (mineOk && self && panel)
                        panel->SetData(catalogue, mine, true, handlerRef.Get(), team.collId, team.grpId,
                                       std::to_string(team.tmId), "");
                    spinner.Release();
                });
        });
}
