/*
 * Fills a list level from its reply and, while the view runs, flips a flag on a timer and
 * announces it through albumlook.
 */
#include "cards/ToggledListView.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "cards/AlbumLook.h"
#include "cards/ViewBits.h"
#include "engine/Time.h"
#include "model/cards/CollectionRecords.h"

template <class T>
void ToggledListView<T>::Start() {
    cardviews::SetActive(speicalTheme, albumlook::IsSpecialLook());
}

template <class T>
void ToggledListView<T>::Update() {
    toggletime -= engine::Time::deltaTime;
    if (toggletime >= 0) return;
    togglevalue = !togglevalue;
    albumlook::RaiseGroupToggle(togglevalue);
    // The overshoot is dropped: at -0.02 the next wait starts again at 5, not 4.98.
    toggletime = kToggleSeconds;
}

template <class T>
void ToggledListView<T>::Fill(std::vector<T> list, SceneHandler* handler, const char* activity) {
    this->_sceneHandler = handler;
    this->items = std::move(list);
    cardviews::SetActive(collectinoScroll, true);
    this->Rebuild();
    // Tests items because list has been moved from.
    cardviews::SetActive(this->noCollectionObject, this->items.empty());
    AnalyticsManager::FireActivity(activity);
}

// The template bodies live in this source file, so another record type needs its own line here.
template class ToggledListView<CollectionGroup>;
template class ToggledListView<CollectionTeam>;
