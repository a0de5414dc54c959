/*
 * Shows one group with its progress and, when tapped, opens the team list and fills it from the
 * backend's reply. Load stores the record whose _id the tap queries by, and leaves the percentage
 * and main bar to the base class. The team screen opens before its data arrives, so the reply
 * checks both cell and view.
 */
#include "cards/CollectionGroupCell.h"

#include <algorithm>

#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/util/SpinnerHold.h"
#include "cards/AlbumLook.h"
#include "cards/AlbumView.h"
#include "cards/CollectionTeamView.h"
#include "cards/ViewBits.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "net/APIHandler.h"

void CollectionGroupCell::Load(const CollectionGroup& record, int32_t idx, SceneHandler* handler) {
    Item = record;
    index = idx;
    _sceneHandler = handler;
    ShowProgress(record.user_group_count, record.user_group_total_count);
    cardviews::SetText(collectionNameText, record.nm);
    // Relies on ShowProgress above having set progress_. A fill of 0.5 gives a width of 215, and
    // anything over 1 stays at 430.
    if (engine::RectTransform* bar = specialLoadingTrans.Get())
        bar->sizeDelta = {std::min(1.0f, progress_.fill) * kSpecialBarWidth, kSpecialBarHeight};
    cardviews::SetActive(specialThemeObject, albumlook::IsSpecialLook());
}

void CollectionGroupCell::OnDestroy() {
    // The group list closing ends the collection's look.
    albumlook::SetLook("1");
}

void CollectionGroupCell::TapAction() {
    cardviews::PlaySound(ESoundEffect::button_tap);
    SpinnerHold spinner = SpinnerHold::Take();
    engine::Object* screen = OpenAlbumSubScreen(CollectionTeamView::kPrefab);
    engine::Ref<CollectionTeamView> view(screen ? screen->GetComponentInChildren<CollectionTeamView>(true) : nullptr);
    engine::Ref<CollectionGroupCell> self(this);
    engine::Ref<SceneHandler> handlerRef(_sceneHandler);
    API::APIHandler::FindOrCreate()->GetTeamsForCollectionIdAndGroupId(
        Item._id, [self, view, handlerRef, spinner](bool ok, const CollectionTeamData& data) mutable {
            if (!ok || !self || !view) return spinner.Release();
            std::vector<CollectionTeam> teams = data.teams;
            // The ids come from the reply as a whole and the name from tmId, so they are written
            // into a copy of each team before the view gets it.
            for (CollectionTeam& team : teams) {
                team.collId = data.coll_id;
                team.grpId = data._id;
                team.tmNm = albumlook::TeamName(team.tmId);
            }
            view->SetData(std::move(teams), handlerRef.Get());
            spinner.Release();
        });
}
