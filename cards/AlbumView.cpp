/*
 * Loads the collection list for the album's main screen and keeps its grid out of sight while a
 * sub-view is open. Start asks the backend for the collections; the reply appends them to the
 * view's own list, sorts it and hands it to the grid. The sub-view hooks only toggle the grid's
 * visibility, so its data stays as it was.
 */
#include "cards/AlbumView.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "app/util/SpinnerHold.h"
#include "cards/AlbumLists.h"
#include "cards/CollectionView.h"
#include "cards/ViewBits.h"
#include "engine/Object.h"
#include "net/APIHandler.h"

// Returns null when there is no UIManager, so the result needs a check before use.
engine::Object* OpenAlbumSubScreen(const std::string& path) {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->CreateSubScreen(path, 2, std::nullopt, true) : nullptr;
}

void AlbumView::Awake() {
    VeltraBase::Awake();
    cardviews::SetActive(noCollectionsText, false);
}

void AlbumView::Start() {
    VeltraBase::Start();
    SpinnerHold spinner = SpinnerHold::Take();
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    if (handler) handler->OnSceneLoaded();
    engine::Ref<AlbumView> self(this);
    engine::Ref<SceneHandler> handlerRef(handler);
    // The reply may arrive after the screen is gone, so it holds Refs and tests the view before
    // touching it. The spinner is released ahead of that test, so a failed request frees it too.
    API::APIHandler::FindOrCreate()->GetAllCollectionForAlbumId(
        "all", "", "100", [self, handlerRef, spinner](bool ok, const std::vector<Collection>& list) mutable {
            spinner.Release();
            AlbumView* view = self.Get();
            if (!ok || !view) return;
            // Appends rather than replaces, so entries already in the list are sorted together
            // with the new ones.
            view->collections.insert(view->collections.end(), list.begin(), list.end());
            albumlists::SortCollections(view->collections);
            cardviews::SetActive(view->noCollectionsText, false);
            engine::Object* holder = view->collectionView.Get();
            if (auto* grid = holder ? holder->GetComponent<CollectionView>() : nullptr)
                grid->SetData(view->collections, handlerRef.Get());
            AnalyticsManager::FirePage("COLLECTIONS");
            AnalyticsManager::FireActivity("Collections");
        });
    if (handler)
        if (auto* bar = dynamic_cast<TopPanel*>(handler->topPanel.Get())) cardviews::SetActive(bar->go_TextScroll, false);
    AnalyticsManager::FireAnalyticsEvent("ScreenEvent", {{"ScreenName", "Collection"}});
}

void AlbumView::OnAddSubView() {
    VeltraBase::OnAddSubView();
    cardviews::SetActive(collectionView, false);
}

void AlbumView::OnRemoveLastSubView() {
    VeltraBase::OnRemoveLastSubView();
    cardviews::SetActive(collectionView, true);
}
