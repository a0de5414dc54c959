/*
 * Runs the sliding strips of week and year labels: it builds the labels, lights the one at the
 * centre and snaps the strip after a drag. A label that meets the centre marker writes itself into
 * a SharedRoot field for its kind, and the drag's end starts a delayed call that passes the
 * recorded labels to the contest panel or the weekly leaderboard. The start of a drag clears the
 * week and year fields so that the next label to arrive is recorded. A label's number travels as
 * its object's name.
 */
#include "contest/ContestWeeks.h"

#include <charconv>

#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "contest/ContestManager.h"
#include "contest/LeaderBoards.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {
// Largest text sizes at the centre, away from it, and when first made. A new week or year label
// starts at 65 and falls to 50 only once it has left the centre.
constexpr int kWeekLit = 70, kWeekDim = 50, kWeekFirst = 65;
constexpr int kBoardLit = 140, kBoardDim = 100, kBoardFirst = 110;
constexpr float kFadedAlpha = 0.6f;
const engine::Color kWhite(1, 1, 1, 1);

// Takes a pointer to member so that the label classes differ only in the field they name. The
// result points into the root itself and is null without a root, so callers fetch it anew each
// time and check it.
engine::Ref<engine::Object>* RootField(engine::Ref<engine::Object> SharedRoot::*field) {
    SharedRoot* root = RootAccess::Root();
    return root ? &(root->*field) : nullptr;
}

bool IsCentre(engine::Collider2D* other) {
    engine::Object* o = other ? other->GetObject() : nullptr;
    return o && o->GetComponent<StripCentre>();
}

// The cells of a strip follow what its content already holds (a leading spacer).
void AddCell(engine::ScrollRect* scroll, const std::shared_ptr<const engine::Prefab>& cellPrefab,
             const std::function<void(engine::Object&)>& fill) {
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content || !cellPrefab) return;
    engine::Object* cell = engine::Instantiate(cellPrefab, content->GetObject());
    if (!cell) return;
    // Filled before it is switched on, so a template kept inactive does not appear without its
    // name and text.
    fill(*cell);
    if (auto* rect = engine::RectTransform::Of(cell)) rect->localScale = {1, 1, 1};
    cell->SetActive(true);
}
}  // namespace

// The whole name must be the number: "12" gives 12, while "12a" stops before the end and fails, as
// does an empty name. A failed call may still have written to number (12 for "12a"), so use it
// only after a true result.
bool StripCellNumber(const engine::Object* cell, int& number) {
    if (!cell) return false;
    const std::string& name = cell->Name();
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, number);
    return ec == std::errc() && ptr == end && !name.empty();
}

void CentreStrip(engine::Object* strip, engine::Object* cell) {
    if (auto* snap = strip && cell ? strip->GetComponent<ScrollEnsureVisible>() : nullptr)
        snap->CenterOnItem(engine::RectTransform::Of(cell));
}

void CentreStripAt(engine::Object* strip, int index) {
    engine::ScrollRect* scroll = strip ? strip->GetComponent<engine::ScrollRect>() : nullptr;
    engine::Object* content = scroll && scroll->content ? scroll->content->GetObject() : nullptr;
    // Index 0 is child 1 because of the leading element. With three labels there are four
    // children: index 2 reaches child 3, and index 3 is ignored since 4 is not below 4.
    if (index >= 0 && content && static_cast<size_t>(index) + 1 < content->ChildCount())
        CentreStrip(strip, content->GetChild(static_cast<size_t>(index) + 1));
}

// ---- Labels ----

void StripLabelCell::Style(engine::Color colour, int largest) {
    engine::Text* t = yearText.Get();
    if (!t) return;
    t->color = textColor = colour;
    t->resizeTextMaxSize = largest;
    t->fontStyle = engine::FontStyle::Normal;
}

// Starts from the colour the text has now, so a dimmed label keeps the hue it was lit with. Alpha
// is set, not multiplied, so dimming twice still gives 0.6.
engine::Color StripLabelCell::Faded() const {
    const engine::Text* t = yearText.Get();
    engine::Color c = t ? t->color : textColor;
    c.a = kFadedAlpha;
    return c;
}

void StripLabelCell::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::Ref<engine::Object>* current = Current();
    // A label already recorded is left alone; otherwise it replaces whichever label the field
    // held.
    if (!IsCentre(other) || !current || current->Get() == GetObject()) return;
    *current = GetObject();
    Lit();
}

void StripLabelCell::OnTriggerExit2D(engine::Collider2D* other) {
    // Leaving only dims the label and does not clear the field. The order in which one label
    // leaves and its neighbour enters therefore does not matter to what is recorded.
    if (IsCentre(other)) Dimmed();
}

void StripLabelCell::OnEnable() {
    engine::Ref<engine::Object>* current = Current();
    // Lights the recorded label again when it is enabled, because entering the centre does nothing
    // for a label that is already recorded.
    if (current && current->Get() == GetObject()) Lit();
}

void WeekSelectionCell::SetData(const week& w) {
    // The name carries the week number for StripCellNumber, while the text shows the contest's
    // name.
    GetObject()->SetName(std::to_string(w.Scheduleweek));
    if (engine::Text* t = yearText.Get()) t->text = w.contest_name;
    Style(Faded(), kWeekFirst);
}

engine::Ref<engine::Object>* WeekSelectionCell::Current() const { return RootField(&SharedRoot::currentWeek); }
void WeekSelectionCell::Lit() { Style(kCentre, kWeekLit); }
void WeekSelectionCell::Dimmed() { Style(Faded(), kWeekDim); }

void LeaderBoardWeekSelection::SetData(const week& w) {
    GetObject()->SetName(std::to_string(w.Scheduleweek));
    if (engine::Text* t = yearText.Get()) t->text = w.contest_name;
    Style(Faded(), kBoardFirst);
}

engine::Ref<engine::Object>* LeaderBoardWeekSelection::Current() const {
    return RootField(&SharedRoot::leaderBoardCurrentWeek);
}
void LeaderBoardWeekSelection::Lit() {
    Style(kWhite, kBoardLit);
    if (engine::Object* line = underLine.Get()) line->SetActive(true);
}
void LeaderBoardWeekSelection::Dimmed() {
    Style(Faded(), kBoardDim);
    if (engine::Object* line = underLine.Get()) line->SetActive(false);
}

void yearSelectionCell::SetData(int year, int index) {
    // The name holds the position in the strip, not the year: 2020 as the first entry is named
    // "0", and StripCellNumber then yields 0.
    GetObject()->SetName(std::to_string(index));
    if (engine::Text* t = yearText.Get()) t->text = std::to_string(year);
    Style(Faded(), kWeekFirst);
}

engine::Ref<engine::Object>* yearSelectionCell::Current() const { return RootField(&SharedRoot::currentYear); }
void yearSelectionCell::Lit() { Style(WeekSelectionCell::kCentre, kWeekLit); }
void yearSelectionCell::Dimmed() { Style(Faded(), kWeekDim); }

// ---- Strips ----

void ContestWeeks::OnEnable() { scroll = GetObject()->GetComponent<engine::ScrollRect>(); }

void ContestWeeks::SetData(const std::vector<week>& weeks) {
    // An empty list leaves the former items and labels in place. A filled one replaces items but
    // appends its labels to those already in the content.
    if (weeks.empty()) return;
    items = weeks;
    for (size_t i = 0; i < items.size(); ++i) addMatchObject(i);
}

void ContestWeeks::addMatchObject(size_t index) {
    // Looked up here as well, so that the strip can be filled before its OnEnable has run.
    if (!scroll) scroll = GetObject()->GetComponent<engine::ScrollRect>();
    engine::Object* board = leaderBoard.Get();
    // Decides which label class is looked for on the new cell. The template must carry that class,
    // or the cell is shown without its number and text.
    const bool forBoard = board && board->ActiveInHierarchy();
    engine::Ref<ContestWeeks> self(this);
    const week w = items[index];
    AddCell(scroll.Get(), weekObject, [&](engine::Object& cell) {
        if (forBoard) {
            if (auto* label = cell.GetComponent<LeaderBoardWeekSelection>()) label->SetData(w);
        } else if (auto* label = cell.GetComponent<WeekSelectionCell>()) {
            // The link back to the strip lets OnBeginDrag count its labels; without it the
            // recorded week is not cleared when a drag starts.
            label->weekScroll = self;
            label->SetData(w);
        }
    });
}

void ScheduleYearManager::OnEnable() { scroll = GetObject()->GetComponent<engine::ScrollRect>(); }

void ScheduleYearManager::SetData(const std::vector<int>& years) {
    if (years.empty()) return;
    items = years;
    for (size_t i = 0; i < items.size(); ++i) addMatchObject(i);
}

void ScheduleYearManager::addMatchObject(size_t index) {
    if (!scroll) scroll = GetObject()->GetComponent<engine::ScrollRect>();
    engine::Ref<ScheduleYearManager> self(this);
    const int year = items[index];
    AddCell(scroll.Get(), yearObject, [&](engine::Object& cell) {
        if (auto* label = cell.GetComponent<yearSelectionCell>()) {
            label->yearScroll = self;
            label->SetData(year, static_cast<int>(index));
        }
    });
}

// ---- Snapping ----

void ScrollEnsureVisible::Awake() {
    mScrollRect = GetObject()->GetComponent<engine::ScrollRect>();
    mScrollTransform = engine::RectTransform::Of(GetObject());
    if (engine::ScrollRect* s = mScrollRect.Get()) mContent = s->content;
}

engine::Vector3 ScrollEnsureVisible::GetWidgetWorldPoint(engine::RectTransform* target) {
    const engine::Rect r = target->GetRect();
    const engine::Vector3 local = target->LocalPosition();
    // The local position is that of the pivot, so this shifts it to the middle of the rectangle.
    // With a width of 200, pivot x 0 adds 100, pivot 0.5 adds nothing and pivot 1 subtracts 100.
    const engine::Vector3 centre(local.x + (0.5f - target->pivot.x) * r.width, local.y + (0.5f - target->pivot.y) * r.height, 0);
    engine::RectTransform* parent = target->ParentRect();
    return parent ? parent->TransformPoint(centre) : centre;
}

engine::Vector3 ScrollEnsureVisible::GetWorldPointInWidget(engine::RectTransform* target, engine::Vector3 worldPoint) {
    return target->InverseTransformPoint(worldPoint);
}

// Compares the centres of the label and the mask in the strip's own space and slides the content
// by the difference: a label at x 300 with the mask at 0 gives -300, so the content moves left.
// The strip serves as its own mask when none is set.
void ScrollEnsureVisible::CenterOnItem(engine::RectTransform* target) {
    engine::RectTransform* strip = mScrollTransform.Get();
    engine::RectTransform* mask = _MaskTransform ? _MaskTransform.Get() : strip;
    engine::RectTransform* content = mContent.Get();
    engine::ScrollRect* scroll = mScrollRect.Get();
    if (!target || !strip || !mask || !content) return;
    const engine::Vector3 t = GetWorldPointInWidget(strip, GetWidgetWorldPoint(target));
    const engine::Vector3 m = GetWorldPointInWidget(strip, GetWidgetWorldPoint(mask));
    // A strip that does not scroll horizontally gets no offset, so its label is lit but the
    // content stays where it is.
    const float offset = scroll && scroll->horizontal ? m.x - t.x : 0;
    _Snap = false;
    engine::Object* cell = target->GetObject();
    SharedRoot* root = RootAccess::Root();
    auto light = [](StripLabelCell* label, int largest) {
        if (engine::Text* text = label ? label->yearText.Get() : nullptr) {
            text->color = label->textColor = kWhite;
            text->resizeTextMaxSize = largest;
        }
    };
    // The cell has one label class at most to match, and the helper skips the null results of the
    // others. Colour here is white, whereas meeting the marker gives week and year labels kCentre.
    if (root && root->currentWeek) light(cell->GetComponent<WeekSelectionCell>(), kWeekLit);
    if (root && root->currentYear) light(cell->GetComponent<yearSelectionCell>(), kWeekLit);
    if (root && root->leaderBoardCurrentWeek) light(cell->GetComponent<LeaderBoardWeekSelection>(), kBoardLit);
    engine::Tweens::AnchorPosX(content, content->anchoredPosition.x + offset, kSlideSeconds);
}

void ScrollEnsureVisible::OnBeginDrag(engine::PointerEventData&) {
    if (engine::ScrollRect* s = mScrollRect.Get()) s->movementType = engine::ScrollRect::MovementType::Elastic;
    // Drops a snap still waiting from the last drag, which would otherwise stop the strip under
    // the user's finger.
    CancelInvoke("getScheduleOnStop");
    SharedRoot* root = RootAccess::Root();
    if (!root) return;
    // A strip of one label keeps it: there is nothing else to move to.
    if (auto* cell = root->currentWeek ? root->currentWeek->GetComponent<WeekSelectionCell>() : nullptr) {
        ContestWeeks* strip = cell->weekScroll.Get();
        if (strip && strip->items.size() > 1) root->currentWeek = engine::Ref<engine::Object>();
    }
    if (auto* cell = root->currentYear ? root->currentYear->GetComponent<yearSelectionCell>() : nullptr) {
        ScheduleYearManager* strip = cell->yearScroll.Get();
        if (strip && strip->items.size() > 1) root->currentYear = engine::Ref<engine::Object>();
    }
}

void ScrollEnsureVisible::OnEndDrag(engine::PointerEventData&) {
    if (engine::ScrollRect* s = mScrollRect.Get()) {
        // With no glide after release, the strip rests where it was let go during the wait.
        // Unrestricted movement keeps the scroll view from pulling an end label back while it is
        // slid to the centre.
        s->decelerationRate = 0;
        s->scrollSensitivity = 0;
        s->movementType = engine::ScrollRect::MovementType::Unrestricted;
    }
    // The delayed call holds a handle, since the strip may be destroyed before the 0.5 s have
    // passed.
    engine::Ref<ScrollEnsureVisible> self(this);
    Invoke("getScheduleOnStop", kSnapDelay, [self] {
        if (self) self->getScheduleOnStop();
    });
}

void ScrollEnsureVisible::OnPointerUp(engine::PointerEventData&) {}

// Handles every recorded label, not just one of the dragged strip. An empty field is skipped, and
// the contest panel must be set even for the leaderboard's label to be moved.
void ScrollEnsureVisible::getScheduleOnStop() {
    if (engine::ScrollRect* s = mScrollRect.Get()) s->StopMovement();
    ContestManager* panel = contestTabcontroller.Get();
    SharedRoot* root = RootAccess::Root();
    if (!panel || !root) return;
    if (engine::Object* cell = root->currentWeek.Get()) panel->moveToCenter(cell);
    if (engine::Object* cell = root->currentYear.Get()) panel->moveToCenteryear(cell);
    if (WeekWiseLeaderBoard* board = weekTabController.Get())
        if (engine::Object* cell = root->leaderBoardCurrentWeek.Get()) board->moveWeekToCenter(cell);
}
