/*
 * Fetches the newest insert records and lays them out as a strip of pages that advances on a
 * timer. A good reply passes from LoadInsertAlerts to OnUpdateInsertCards, which stores the
 * records and arms the build counter; Update then adds the first batch through AddPage, and
 * Animate adds more at the last loaded page. The records must be stored before building starts,
 * since AddPage reads them by index. buildNext_ is -1 when idle, otherwise the next record to add.
 */
#include "home/HomeInsertViewController.h"

#include <algorithm>

#include "app/analytics/AnalyticsManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneController.h"
#include "home/HomeInsertCell.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "net/APIHandler.h"

void HomeInsertViewController::Start() {
    InfinitePageScroll::Start();
    // The timer may fire after this component is gone, so the lambda tests a handle instead of
    // using the raw this.
    engine::Ref<HomeInsertViewController> self(this);
    InvokeRepeating("ChangePage", kFirstAdvance, kAdvance, [self] {
        if (self) self->ChangePage();
    });
}

void HomeInsertViewController::OnDestroy() { CancelInvoke(); }

void HomeInsertViewController::LoadInsertAlerts() {
    engine::Ref<HomeInsertViewController> self(this);
    API::APIHandler::FindOrCreate()->GetLatestInsertCards(
        [self](bool ok, const std::vector<HomeInsertCardModel>& list) {
            // A failed request changes nothing: the stored records and the pages on show stay as
            // they are.
            if (ok && self) self->OnUpdateInsertCards(list);
        });
}

void HomeInsertViewController::OnUpdateInsertCards(const std::vector<HomeInsertCardModel>& list) {
    insertModels = list;
    StartBuilding();
}

void HomeInsertViewController::StartBuilding() {
    if (insertModels.empty()) return;
    // totalCount spans the full list and buildCount_ just the first batch: 25 records with
    // maxCards 10 give 25 and 10.
    totalCount = static_cast<int>(insertModels.size());
    buildCount_ = std::min(maxCards, totalCount);
    buildNext_ = 0;
}

// One page a frame, so a long list does not stall the home screen.
void HomeInsertViewController::Update() {
    InfinitePageScroll::Update();
    if (buildNext_ < 0) return;
    if (buildNext_ < buildCount_) {
        AddPage(buildNext_, kPageWidth * static_cast<float>(buildNext_), -1);
        ++buildNext_;
        return;
    }
    // Reached one update after the last page was added, so ten pages take eleven updates before
    // the placeholder goes.
    buildNext_ = -1;
    if (engine::Object* placeholder = noInsertsObject.Get()) placeholder->SetActive(false);
}

engine::Object* HomeInsertViewController::AddPage(int record, float x, int siblingIndex) {
    engine::RectTransform* rect = panel.Get();
    if (!insertCellCache || !rect || record < 0 || record >= static_cast<int>(insertModels.size())) return nullptr;
    engine::Object* page = engine::Instantiate(insertCellCache, rect->GetObject());
    if (!page) return nullptr;
    if (siblingIndex >= 0) page->SetSiblingIndex(siblingIndex);
    engine::RectTransform::Ensure(page)->anchoredPosition = {x, 0};
    if (auto* cell = page->GetComponent<HomeInsertCell>()) cell->Load(insertModels[static_cast<size_t>(record)]);
    return page;
}

void HomeInsertViewController::OnPageSelect(int index) { InfinitePageScroll::OnPageSelect(index); }

void HomeInsertViewController::SelectView(int index) { OnPageSelect(index); }

void HomeInsertViewController::Animate(int index) {
    if (index <= 0) return;
    InfinitePageScroll::Animate(index);
    engine::RectTransform* rect = panel.Get();
    engine::Object* holder = rect ? rect->GetObject() : nullptr;
    if (!holder || holder->ChildCount() == 0) return;
    const int pages = static_cast<int>(holder->ChildCount());
    if (pages - 1 != index) return;
    const float x0 = engine::RectTransform::Ensure(holder->GetChild(0))->LocalPosition().x;
    // With 25 records, 10 pages and index 9, k is min(10, 15) = 10: pages 1 to 9 move right by
    // 15360, and records 10 to 19 take the ten slots after page 0. At 20 pages k is 5.
    const int k = std::min(maxCards, static_cast<int>(insertModels.size()) - pages);
    if (k <= 0) return;
    for (int i = 1; i < pages; ++i) {
        auto* page = engine::RectTransform::Ensure(holder->GetChild(i));
        engine::Vector3 p = page->LocalPosition();
        page->SetLocalPosition({p.x + kPageWidth * static_cast<float>(k), p.y, p.z});
    }
    for (int j = 0; j < k; ++j) AddPage(index + 1 + j, x0 + kPageWidth * static_cast<float>(j + 1), j + 1);
}

void HomeInsertViewController::OnNoInsertButtonAction() {
    AnalyticsManager::FireAnalyticsEvent("TapInHome", {{"Action", "Trade"}});
}

engine::Routine HomeInsertViewController::CreateTradeDetailsInfoScreen(TradeResponse trade) {
    if (SceneController* controller = ShellRoot::Controller())
        controller->SwitchScene(SceneType::TradeScene, DataTable{{"loadTab", kTradeDetailsTab}, {"Data", std::move(trade)}});
    co_await engine::NextFrame();
}
