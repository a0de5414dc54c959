/*
 * Fills the rows and sections of the scoring help and stacks them in one scrolling content object.
 * HelpView::Build instantiates a header and then a section per title from helpModel, and each
 * section instantiates a row per key and value. Heights travel the other way: a section sums its
 * rows, and the view adds the sections to contentHeight. Because those heights can still change
 * after the build, both levels measure again through Invoke.
 */
#include "contest/HelpView.h"

#include "contest/ContestFlow.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {
// A null object, or one without a RectTransform, counts as 0, so callers can add the result up
// without checks.
float HeightOf(engine::Object* o) {
    auto* rect = o ? engine::RectTransform::Of(o) : nullptr;
    return rect ? rect->sizeDelta.y : 0;
}
}  // namespace

// The last two digits are tested first because 11, 12 and 13 break the rule of the last digit: 21
// gives "st", but 11 and 111 give "th". Adding the modulus before the second remainder keeps
// negative input in range: -1 becomes 99 and then 9, so "th".
std::string HelpCellView::GetStatus(int n) {
    const int lastTwo = ((n % 100) + 100) % 100;
    if (lastTwo >= 11 && lastTwo <= 13) return "th";
    switch (((n % 10) + 10) % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

void HelpCellView::SetView(const std::string& key, const std::string& points, bool isLastCell, bool isReward) {
    if (engine::Text* t = leftText.Get()) t->text = contestflow::Text(key);
    if (engine::Text* t = pointsText.Get()) t->text = points;
    if (engine::Object* coin = CoinImage.Get()) coin->SetActive(isReward);
    if (engine::Object* line = bottomLine.Get()) line->SetActive(!isLastCell);
}

// A range of one rank, such as 1 to 1, reads "1" "st" with the separator hidden and the right side
// blank; 4 to 10 fills both sides. Each field is written in both cases, so a row filled twice
// keeps nothing from its first range.
void HelpCellView::SetContestRewards(int rankFrom, int rankTo, const std::string& points, bool isLastCell, bool isReward) {
    if (engine::Text* t = rankFromText.Get()) t->text = std::to_string(rankFrom);
    if (engine::Text* t = rankFromStatus.Get()) t->text = GetStatus(rankFrom);
    const bool single = rankTo == rankFrom;
    if (engine::Text* t = seperatorText.Get()) t->GetObject()->SetActive(!single);
    if (engine::Text* t = rankToText.Get()) t->text = single ? std::string() : std::to_string(rankTo);
    if (engine::Text* t = rankToStatus.Get()) t->text = single ? std::string() : GetStatus(rankTo);
    if (engine::Text* t = pointsText.Get()) t->text = points;
    if (engine::Object* coin = CoinImage.Get()) coin->SetActive(isReward);
    if (engine::Object* line = bottomLine.Get()) line->SetActive(!isLastCell);
}

void HelpCellView::SetUserRewards(const std::string& left, const std::string& rank, const std::string& points,
                                  bool isLastCell, bool isReward) {
    if (engine::Text* t = leftText.Get()) t->text = left;
    if (engine::Object* coin = CoinImage.Get()) coin->SetActive(isReward);
    if (engine::Text* t = rankText.Get()) t->text = rank.empty() || rank == "-" ? "-" : rank;
    const bool none = points.empty() || points == "-";
    // This must follow the line that sets the coin from isReward: missing points win over it. With
    // isReward true and empty points, the row shows "-" and no coin.
    if (none)
        if (engine::Object* coin = CoinImage.Get()) coin->SetActive(false);
    if (engine::Text* t = pointsText.Get()) t->text = none ? "-" : points;
    if (engine::Object* line = bottomLine.Get()) line->SetActive(!isLastCell);
}

// The model and the reward flag are stored first because CreateHelpCell reads them. The section
// grows to the full height of its rows, so its own scrolling is switched off.
void VraskScroringSystemCell::SetView(const HelpData& data, const std::string& sectionTitle, bool isReward) {
    isRerward = isReward;
    model = data;
    GetObject()->SetName(sectionTitle);
    if (engine::Text* t = title.Get()) t->text = sectionTitle;
    CreateHelpCell();
    if (auto* scroll = GetObject()->GetComponent<engine::ScrollRect>()) scroll->SetEnabled(false);
    FitContent();
}

void VraskScroringSystemCell::CreateHelpCell() {
    engine::Object* parent = content.Get();
    if (!parent || !helpCellCacheObject) return;
    // Titles and points pair up by index, and a surplus on either side is ignored: 5 keys with 4
    // values make 4 rows. The last of those rows hides its bottom line.
    const size_t rows = std::min(model.keys.size(), model.values.size());
    for (size_t j = 0; j < rows; ++j) {
        engine::Object* row = engine::Instantiate(helpCellCacheObject, parent);
        if (auto* cell = row ? row->GetComponent<HelpCellView>() : nullptr)
            cell->SetView(model.keys[j], model.values[j], j + 1 == rows, isRerward);
    }
    engine::Ref<VraskScroringSystemCell> self(this);
    // The rows are measured again after the current call, when their sizes may have changed. The
    // handle is tested because the section can be gone by then.
    Invoke("FitContent", 0, [self] {
        if (self) self->FitContent();
    });
}

void VraskScroringSystemCell::FitContent() {
    engine::Object* parent = content.Get();
    if (!parent) return;
    float height = 0;
    for (size_t i = 0; i < parent->ChildCount(); ++i) height += HeightOf(parent->GetChild(i));
    // The rows' parent stretches over the section, so the section alone takes the height.
    engine::RectTransform::Ensure(GetObject())->sizeDelta.y = height;
}

void TipsHeaderCell::SetData(const std::string& titleKey) {
    if (engine::Text* t = middletTitleText.Get()) t->text = contestflow::Upper(titleKey);
}

// The shift is relative to the position the layout gave, so running it twice would move the header
// twice.
void TipsHeaderCell::Start() { engine::RectTransform::Ensure(GetObject())->anchoredPosition.y -= 10; }

HelpModel HelpView::LoadScoringTable() {
    HelpModel model;
    engine::Engine* eng = engine::Engine::Current();
    auto asset = eng ? eng->GetResources().Load<engine::TextAsset>(kScoringTable) : nullptr;
    // A failed read returns a fresh model, so a half-filled one never reaches the caller.
    if (!asset || !platform::ReadJson(asset->text, model)) return HelpModel{};
    return model;
}

// Adds to a running total rather than setting it. To set an absolute height, put contentHeight
// back to 0 first, as ShowTop does.
void HelpView::SetContentHeight(float height) {
    contentHeight += height;
    if (engine::Object* c = mainScrollViewContent.Get()) engine::RectTransform::Ensure(c)->sizeDelta.y = contentHeight;
}

void HelpView::Start() { Build(); }

// helpModel must be filled before Start, since built_ makes later calls return at once. That flag
// also keeps the header and sections from being added twice.
void HelpView::Build() {
    if (built_) return;
    built_ = true;
    cells.clear();
    engine::Object* parent = mainScrollViewContent.Get();
    if (!parent) return;
    if (tipsHeaderCellCacheObject) {
        engine::Object* header = engine::Instantiate(tipsHeaderCellCacheObject, parent);
        if (auto* cell = header ? header->GetComponent<TipsHeaderCell>() : nullptr) cell->SetData("ContestPoints");
        SetContentHeight(HeightOf(header) + kSpacing);
    }
    const VraskScroring& table = helpModel.vraskScroring;
    const size_t sections = std::min(table.keys.size(), table.values.size());
    for (size_t i = 0; i < sections && vraskScroringSystemCellCacheObject; ++i) {
        engine::Object* section = engine::Instantiate(vraskScroringSystemCellCacheObject, parent);
        auto* cell = section ? section->GetComponent<VraskScroringSystemCell>() : nullptr;
        if (!cell) continue;
        if (engine::Object* t = cell->titleObject.Get()) t->SetActive(false);
        cell->SetView(table.values[i], table.keys[i], false);
        SetContentHeight(HeightOf(section) + kSpacing);
        cells.emplace_back(cell);
    }
    // The sections settle their heights a frame later; the table then opens at its top.
    engine::Ref<HelpView> self(this);
    Invoke("ShowTop", 0.05f, [self] {
        HelpView* view = self.Get();
        engine::Object* content = view ? view->mainScrollViewContent.Get() : nullptr;
        if (!content) return;
        float height = 0;
        for (size_t i = 0; i < content->ChildCount(); ++i) height += HeightOf(content->GetChild(i)) + kSpacing;
        // The sum already covers every child, so the total from Build is dropped first or it would
        // count double. A header of 60 and sections of 200 and 140 give 80 + 220 + 160 = 460 with
        // the spacing of 20.
        view->contentHeight = 0;
        view->SetContentHeight(height);
        engine::RectTransform::Ensure(content)->anchoredPosition.y = 0;
        if (auto* scroll = content->GetComponentInParent<engine::ScrollRect>()) scroll->StopMovement();
    });
}
