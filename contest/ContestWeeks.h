#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/EventHandlers.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/physics/Collider2D.h"
#include "model/contest/ContestsConst.h"
#include "ui/TableViewCell.h"

namespace engine {
class Object;
class RectTransform;
class ScrollRect;
class Text;
struct Prefab;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}
class ContestManager;
class WeekWiseLeaderBoard;

// The week or year a strip label stands for, read from its object's name; false
// when the name is no whole number.
bool StripCellNumber(const engine::Object* cell, int& number);
// Slides a strip so that one of its labels meets its centre.
void CentreStrip(engine::Object* strip, engine::Object* cell);
// The same for the label at an index (the content holds one leading element before the labels).
void CentreStripAt(engine::Object* strip, int index);

// Marks a strip's centre: the one trigger area the labels react to.
class StripCentre : public engine::Behaviour {};

// A label of a strip that lights up while the strip's centre marker overlaps it.
// Which root field holds the label at the centre, and how it looks, is the
// subclass's.
class StripLabelCell : public TableViewCell, public engine::ITriggerHandler2D {
public:
    engine::Ref<engine::Text> yearText;
    engine::Color textColor = engine::Color(1, 1, 1, 1);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnEnable() override;

protected:
    virtual engine::Ref<engine::Object>* Current() const = 0;
    virtual void Lit() = 0;
    virtual void Dimmed() = 0;
    // Largest size, colour and normal style, as a label is first shown.
    void Style(engine::Color colour, int largest);
    // The label's own colour at alpha 0.6.
    engine::Color Faded() const;
};

class ContestWeeks;

// One week label of the schedule strip.
class WeekSelectionCell : public StripLabelCell {
public:
    static inline const engine::Color kCentre = engine::Color(224 / 255.0f, 214 / 255.0f, 172 / 255.0f, 1);
    engine::Ref<ContestWeeks> weekScroll;
    static const layout::DeclaredParts& Parts();
    void SetData(const week& w);

protected:
    engine::Ref<engine::Object>* Current() const override;
    void Lit() override;
    void Dimmed() override;
};

// One week label of the weekly leaderboard's strip, underlined at the centre.
class LeaderBoardWeekSelection : public StripLabelCell {
public:
    engine::Ref<engine::Object> underLine;
    static const layout::DeclaredParts& Parts();
    void SetData(const week& w);

protected:
    engine::Ref<engine::Object>* Current() const override;
    void Lit() override;
    void Dimmed() override;
};

// One year label of the year strip.
class yearSelectionCell : public StripLabelCell {
public:
    engine::Ref<class ScheduleYearManager> yearScroll;
    static const layout::DeclaredParts& Parts();
    void SetData(int year, int index);

protected:
    engine::Ref<engine::Object>* Current() const override;
    void Lit() override;
    void Dimmed() override;
};

// A strip of week labels: the schedule's, or the weekly leaderboard's while
// `leaderBoard` is shown.
class ContestWeeks : public engine::Behaviour {
public:
    std::vector<week> items;
    std::shared_ptr<const engine::Prefab> weekObject;
    engine::Ref<engine::Object> leaderBoard;
    engine::Ref<engine::ScrollRect> scroll;

    void SetData(const std::vector<week>& weeks);
    void addMatchObject(size_t index);
    void OnEnable() override;
};

class ScheduleYearManager : public engine::Behaviour {
public:
    std::vector<int> items;
    std::shared_ptr<const engine::Prefab> yearObject;
    engine::Ref<engine::ScrollRect> scroll;

    void SetData(const std::vector<int>& years);
    void addMatchObject(size_t index);
    void OnEnable() override;
};

// Snaps a strip: once a drag has ended and 0.5 s passed, the label at the
// centre is slid to the centre and its week shown.
class ScrollEnsureVisible : public engine::Behaviour,
                            public engine::IBeginDragHandler,
                            public engine::IEndDragHandler,
                            public engine::IPointerUpHandler {
public:
    static constexpr float kSnapDelay = 0.5f;
    static constexpr float kSlideSeconds = 0.5f;

    float _AnimTime = 0.15f;
    bool _Snap = false;
    engine::Ref<engine::RectTransform> _MaskTransform;
    engine::Ref<ContestManager> contestTabcontroller;
    engine::Ref<WeekWiseLeaderBoard> weekTabController;
    engine::Ref<engine::ScrollRect> mScrollRect;
    engine::Ref<engine::RectTransform> mScrollTransform, mContent;

    void CenterOnItem(engine::RectTransform* target);
    static engine::Vector3 GetWidgetWorldPoint(engine::RectTransform* target);
    static engine::Vector3 GetWorldPointInWidget(engine::RectTransform* target, engine::Vector3 worldPoint);
    void getScheduleOnStop();

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void Awake() override;
};
