/*
 * Loads and shows the contests of one contest type, split into sub-tabs. A reply is stored per
 * sub-tab and as the current list, then the table is reloaded and asks back for the row count and
 * each row's data. Choosing another sub-tab requests its list again and meanwhile slides the table
 * out, swaps in the stored list and slides it back. A timer flips the bid panels of the visible
 * rows together.
 */
#include "contest/ContestsList.h"

#include <utility>

#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "contest/ContestFlow.h"
#include "contest/MultiContestCell.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/APIHandler.h"
#include "trade/TradeCell.h"
#include "ui/LoadMoreTableView.h"

void ContestsList::Awake() {
    BaseView::Awake();
    if (engine::Object* empty = noContestObject.Get()) empty->SetActive(false);
    allContests.clear();
    vipContests.clear();
    normalContests.clear();
}

void ContestsList::Start() {
    BaseView::Start();
    // The resting position is read before any sub-tab slide, because the slides change this same x
    // and finally return to it.
    if (engine::RectTransform* rect = listRect.Get()) startX = rect->anchoredPosition.x;
    allContests.clear();
    GetMultiContestList();
    isViewLoaded = true;
}

void ContestsList::OnEnable() {
    BindTable(true);
    const size_t tab = static_cast<size_t>(selectedSubTabType);
    if (tab < subTabs.size())
        if (engine::Toggle* toggle = subTabs[tab].Get()) toggle->SetIsOnWithoutNotify(true);
    // The first enable comes before Start, which sends its own request; only later enables refresh
    // the list here.
    if (isViewLoaded) RequestLater();
}

void ContestsList::OnDisable() { BindTable(false); }

void ContestsList::OnDestroy() {
    BindTable(false);
    allContests.clear();
    BaseView::OnDestroy();
}

void ContestsList::BindTable(bool on) {
    if (LoadMoreTableView* table = tableView.Get()) table->BindOwner(on ? this : nullptr);
}

void ContestsList::RequestLater() {
    // The request goes out one fixed time step later, and the handle makes it do nothing if the
    // view is gone by then.
    engine::Ref<ContestsList> self(this);
    Invoke("GetMultiContestList", engine::Time::fixedDeltaTime, [self] {
        if (self) self->GetMultiContestList();
    });
}

void ContestsList::GetMultiContestList() {
    // The table is not reloaded here, so it can still ask for rows of the old list;
    // WillShowCellAtIndex ignores those indexes.
    allContests.clear();
    SharedRoot* root = RootAccess::Root();
    // Shows its own loading sign only when the root's loader is not already running.
    if (engine::Object* loading = loadingAnimator.Get()) loading->SetActive(!(root && root->IsLoaderIsRunning()));
    API::APIHandler* client = contestflow::Client();
    if (!client) return;
    engine::Ref<ContestsList> self(this);
    client->getMultiContestData(false, contestType, selectedSubTabType,
                                [self](bool, EContestSubType subType, const std::vector<ContestData>& contests, double) {
                                    if (ContestsList* list = self.Get()) list->OnReply(subType, contests);
                                });
}

void ContestsList::OnReply(EContestSubType subType, const std::vector<ContestData>& contests) {
    // Drops a reply for a sub-tab the user has since left: a REGULAR reply arriving after a switch
    // to the other tab changes neither the rows nor the stored lists.
    if (subType != selectedSubTabType) return;
    // A failed request shows as an empty list, after the backend client's alert.
    List list;
    for (const ContestData& c : contests) list.push_back(std::make_shared<ContestData>(c));
    if (engine::Object* loading = loadingAnimator.Get()) loading->SetActive(false);
    // Both lists share the same records, so switching back later copies pointers and not contests.
    Kept(subType) = list;
    allContests = list;
    LoadMoreTableView* table = tableView.Get();
    if (table) table->Reload();
    const bool empty = allContests.empty();
    if (engine::Object* none = noContestObject.Get()) none->SetActive(empty);
    if (empty)
        if (engine::Text* t = noContestText.Get())
            t->text = contestflow::Text(subType == EContestSubType::REGULAR ? "NoRegularContest" : "NoVipContest");
    // A list shorter than the table's limit has nothing more to load: with a limit of 20, 12
    // contests switch the button off and 20 leave it.
    if (table && (empty || static_cast<int>(allContests.size()) < table->limit)) table->DisableLoadMore();
}

// Not paged: the load-more button only moves the table's page on.
bool ContestsList::OnAPICall(TableView*) { return true; }

int ContestsList::CellCountForTableView(TableView*) const { return static_cast<int>(allContests.size()); }

void ContestsList::WillShowCellAtIndex(TableView*, TableViewCell* cell, int index) {
    if (index < 0 || index >= static_cast<int>(allContests.size())) return;
    if (auto* row = dynamic_cast<MultiContestCell*>(cell)) row->Load(allContests[static_cast<size_t>(index)], index, contestType, 0);
}

void ContestsList::SubTabSelectionAction(int index) {
    contestflow::PlaySound(ESoundEffect::button_tap);
    if (index < 0 || index >= static_cast<int>(subTabs.size())) return;
    engine::Toggle* toggle = subTabs[static_cast<size_t>(index)].Get();
    const auto chosen = static_cast<EContestSubType>(index);
    // Ignores a toggle that is being turned off and a tap on the sub-tab already chosen, so one
    // switch makes one request and one slide.
    if (!toggle || !toggle->IsOn() || chosen == selectedSubTabType) return;
    selectedSubTabType = chosen;
    RequestLater();
    isViewLoaded = true;

    engine::RectTransform* marker = subTabSelectionTrans.Get();
    const float toggleX = engine::RectTransform::Ensure(toggle->GetObject())->anchoredPosition.x;
    // The list moves as the tabs do. With the marker at 300 and the toggle at 100, m is 1: the
    // list leaves to -w and returns from +w on the right. Moving to a tab further right, or having
    // no marker, gives -1 and the reverse.
    const float m = marker && marker->anchoredPosition.x - toggleX > 0 ? 1.0f : -1.0f;
    if (marker) engine::Tweens::AnchorPosX(marker, toggleX, kSlideDuration);
    engine::RectTransform* rect = listRect.Get();
    if (!rect) return;
    const float w = rect->GetRect().width;
    engine::Ref<ContestsList> self(this);
    engine::Ref<engine::RectTransform> slide(rect);
    engine::Tweens::AnchorPosX(rect, -w * m, kSlideDuration)->OnComplete([self, slide, w, m, chosen] {
        ContestsList* list = self.Get();
        engine::RectTransform* r = slide.Get();
        if (!list || !r) return;
        LoadMoreTableView* table = list->tableView.Get();
        auto* group = table ? table->GetObject()->GetComponent<engine::CanvasGroup>() : nullptr;
        // Hides the rows while the table is reloaded off to the side.
        if (group) group->alpha = 0;
        // The cached list of the chosen sub-tab shows until its new reply arrives.
        if (list->selectedSubTabType == chosen) list->allContests = list->Kept(chosen);
        if (table) table->Reload();
        if (group) group->alpha = 1;
        r->anchoredPosition.x = w * m;
        const float startX = list->startX;
        // A very short tween to the place just set; its end starts the slide back to the resting
        // position.
        engine::Tweens::AnchorPosX(r, w * m, 0.01f)->OnComplete([slide, startX] {
            if (engine::RectTransform* back = slide.Get()) engine::Tweens::AnchorPosX(back, startX, kSlideDuration);
        });
    });
}

void ContestsList::Update() {
    filptime -= engine::Time::deltaTime;
    if (filptime > 0) return;
    // One flag for the whole list keeps the rows in step.
    isflip = !isflip;
    LoadMoreTableView* table = tableView.Get();
    if (engine::ScrollRect* scroll = table ? table->ScrollViewRect() : nullptr; scroll && scroll->content)
        for (size_t c = 0; c < scroll->content->GetObject()->ChildCount(); ++c)
            if (auto* row = scroll->content->GetObject()->GetChild(c)->GetComponent<TradeCell>())
                row->SetBidPanelFlipAnimation(isflip);
    // Restarts the full interval and does not carry over the excess, so a long frame causes one
    // flip and not several.
    filptime = kFlipInterval;
}
