/*
 * Fills one album grid cell from a Collection record and, on a tap, opens the screen behind it and
 * asks the backend for what that screen shows. Load has to come first, since TapAction works from
 * the record, name and handler it stored. A pseudo list leads to the card panel, filled by one of
 * three card queries through a shared callback; a real collection leads to its group list. Replies
 * test their handles before use, so a cell or screen that is gone by then is not filled.
 */
#include "cards/CollectionCell.h"

#include <algorithm>

#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/util/SpinnerHold.h"
#include "cards/AlbumLists.h"
#include "cards/AlbumLook.h"
#include "cards/AlbumView.h"
#include "cards/CardViewPanel.h"
#include "cards/CollectionGroupView.h"
#include "cards/ViewBits.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"

// The frame depends on the VIP state and not on the record, so Load leaves it alone when the cell
// is bound again.
void CollectionCell::Start() {
    for (auto& frame : frameImages)
        if (engine::Image* image = frame.Get()) image->sprite = albumlook::VipOn() ? vipFrameSprite : regFrameSprite;
}

void CollectionCell::Load(const Collection& record, int32_t idx, SceneHandler* handler) {
    item = record;
    index = idx;
    _sceneHandler = handler;
    collectionName = record.nm;
    imageURL = record.a_img;
    id = record.coll_id;
    const bool pseudo = albumlists::IsPseudo(record.nm);
    // A pseudo list's nm is a fixed name that is turned into a localized title here, while
    // collectionName keeps the raw one because TapAction compares against it.
    cardviews::SetText(collectionNameText, pseudo ? LocalizationManager::Instance().GetText(albumlists::TitleKey(record.nm))
                                                  : record.nm);
    cardviews::SetActive(countBadge, !pseudo);
    cardviews::SetText(countText, pseudo ? "" : CountText(record));
    if (engine::Object* picture = GetObject()->Find("MaskImage")) picture->SetActive(!pseudo);
    if (engine::Image* icon = iconImage.Get()) {
        // For a pseudo list the image field names a bundled sprite, so it is read from Resources
        // and not fetched by the grid's remote loader.
        if (pseudo) icon->sprite = engine::Resources::Get().Load<engine::Sprite>(imageURL);
        icon->GetObject()->SetActive(pseudo);
    }
}

std::string CollectionCell::CountText(const Collection& item) {
    // Negative counts show as 0, so -1 of 120 gives "0 / 120"; an owned count above the total is
    // not cut.
    return std::to_string(std::max(item.coll_cnt, 0)) + " / " + std::to_string(std::max(item.coll_tot_cnt, 0));
}

void CollectionCell::TapAction() {
    cardviews::PlaySound(ESoundEffect::button_tap);
    SpinnerHold spinner = SpinnerHold::Take();
    albumlook::SetLook("1");
    AnalyticsManager::FirePage("SubCollections");
    AnalyticsManager::FireAnalyticsEvent("ChooseCollection", {{"CollectionName", item.nm}, {"CollectionId", item.coll_id}});
    auto* api = API::APIHandler::FindOrCreate();
    SceneHandler* handler = _sceneHandler.Get();
    engine::Ref<CollectionCell> self(this);
    if (albumlists::IsPseudo(collectionName)) {
        engine::Object* screen = OpenAlbumSubScreen(AlbumView::kCardsPanel);
        engine::Ref<CardViewPanel> panel(screen ? screen->GetComponent<CardViewPanel>() : nullptr);
        const std::string name = collectionName;
        engine::Ref<SceneHandler> handlerRef(handler);
        // All three queries end here. The spinner is released ahead of the checks so that a failed
        // reply cannot leave it held. Passing nullopt puts the panel in its single list mode, and
        // the sort is offered for every list but the wish list.
        auto fill = [self, panel, name, handlerRef, spinner](bool ok, const std::vector<Card>& cards) mutable {
            spinner.Release();
            if (!ok || !self || !panel) return;
            panel->SetData(std::nullopt, cards, name != albumlists::kWishList, handlerRef.Get(), "", "", "", name);
        };
        if (name == albumlists::kBookMark) {
            api->GetAllBookMarkCard(filterBody, "0", "300", fill);
        } else if (name == albumlists::kWishList) {
            api->GetAllWishlistCard("", "150", fill);
        } else {
            // This reply carries two more values than fill takes, so a small wrapper drops them.
            api->GetAllUserCardMetas(filterBody, 0, [fill](bool ok, const std::string&, const std::vector<Card>& cards,
                                                           bool) mutable { fill(ok, cards); });
        }
        return;
    }
    // Replaces the look "1" set above, and does so before the screen opens so that the group list
    // is built with the collection's own theme.
    albumlook::SetLook(item.theme);
    engine::Object* screen = OpenAlbumSubScreen(CollectionGroupView::kPrefab);
    engine::Ref<CollectionGroupView> view(screen ? screen->GetComponentInChildren<CollectionGroupView>(true) : nullptr);
    engine::Ref<SceneHandler> handlerRef(handler);
    api->GetCollectionGroupForCollectionId(item.coll_id, "", "100",
                                           [self, view, handlerRef, spinner](bool ok, const std::vector<CollectionGroup>& groups) mutable {
                                               if (ok && self && view) view->SetData(groups, handlerRef.Get());
                                               spinner.Release();
                                           });
}
