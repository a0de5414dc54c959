#include "cards/CollectionTeamCell.h"

#include "app/root/GameManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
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
    if (GameManager* root = GameManager::GetInstance()) {
        engine::Ref<engine::Image> icon(iconImage);
        root->GetTeamIcon(std::to_string(record.tmId), [icon](std::shared_ptr<engine::Sprite> sprite) {
            if (sprite && icon) icon->sprite = sprite;
        });
    }
}

void CollectionTeamCell::TapAction() {
    cardviews::PlaySound(ESoundEffect::button_tap);
    ShellRoot::StartLoadingSpinner();
    engine::Object* screen = OpenAlbumSubScreen(AlbumView::kCardsPanel);
    engine::Ref<CardViewPanel> panel(screen ? screen->GetComponent<CardViewPanel>() : nullptr);
    engine::Ref<CollectionTeamCell> self(this);
    engine::Ref<SceneHandler> handlerRef(_sceneHandler);
    const CollectionTeam team = Item;
    auto* api = API::APIHandler::FindOrCreate();
    api->GetCardForCollectionIdAndGroupId(
        team.collId, team.grpId, team.tmId, [self, panel, handlerRef, team](bool ok, const std::vector<Card>& catalogue) {
            if (!ok || !self || !panel) {
                ShellRoot::StopLoadingSpinner();
                return;
            }
            FilterBody body;
            body.attributes.collections = team.collId;
            body.attributes.groups = {team.grpId};
            body.attributes.teams = {std::to_string(team.tmId)};
            body.attributes.is_L_N = false;
            API::APIHandler::FindOrCreate()->GetAllUserCardMetas(
                body, 0,
                [self, panel, handlerRef, team, catalogue](bool mineOk, const std::string&, const std::vector<Card>& mine,
                                                           bool) {
                    if (!mineOk || !self || !panel) {
                        ShellRoot::StopLoadingSpinner();
                        return;
                    }
                    panel->SetData(catalogue, mine, true, handlerRef.Get(), team.collId, team.grpId,
                                   std::to_string(team.tmId), "");
                });
        });
}
