/*
 * Fills the side menu with one row per module, slides the panel and its rows in and out, and turns
 * a tap on a row into a scene switch. Show and Hide only queue moves; Update carries them out
 * frame by frame, and OnDisable finishes them at once. A tap starts in the row, which has the menu
 * clear all highlights before it sets its own. Module ids double as SceneType values, both for the
 * switch and for finding the current row.
 */
#include "app/screens/SideMenuPanel.h"
#include "app/util/Extensions.h"

#include <algorithm>
#include <cmath>

#include "app/analytics/AnalyticsManager.h"
#include "app/screens/ShellRoot.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/TopPanel.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/text/Text.h"

namespace {
std::string Upper(const std::string& key) {
    return platform::Text::ToUpper(LocalizationManager::Instance().GetText(key));
}

// The "TapOn" value of each module id from 4 to 15.
const char* TapOnName(int moduleId) {
    static const char* const kNames[] = {"Home",      "MyStatus",   "MyCollection", "Social",
                                         "Store",     "Trade",      "Contest",      "PackBattle",
                                         "Inventory", "Inbox",      "CardHunter",   "Settings"};
    // Id 4 maps to index 0, so id 7 gives "Social" and id 8 "Store". Ids outside the range give
    // null, which TapAction treats as having no scene to open.
    return moduleId >= 4 && moduleId <= 15 ? kNames[moduleId - 4] : nullptr;
}
}  // namespace

void ModuleCell::SetData(const Modules& module, SideMenuPanel* menu, bool selection) {
    model = module;
    sideMenu = menu;
    if (engine::Text* t = title.Get()) t->text = Upper(module.nm);
    SetView(selection);
}

void ModuleCell::SetView(bool selection) {
    isSelected = selection;
    if (engine::Image* i = image.Get()) i->color = selection ? selectedColor : unselectedColor;
}

// The menu's TapAction must come before SetView(true), as it clears the highlight on every row,
// this one included. A tap on the selected row ends at once, so it neither reloads the scene nor
// sends analytics again.
void ModuleCell::TapAction() {
    if (isSelected) return;
    if (SideMenuPanel* menu = sideMenu.Get()) menu->TapAction();
    const int id = model.mod_id;
    if (const char* name = TapOnName(id)) {
        if (id == 7 && !ShellRoot::IsRegisteredUser()) {
            ShellRoot::CreateOnboardingAlert(Upper("Warning"), StringExtensions::EndSentence(Upper("OnlyRegisteredUsers")), false);
        } else {
            if (id == 8) {
                ShellRoot::SetStoreDriven("ClickOnStore");
                AnalyticsManager::FireAnalyticsEvent("VisitStore", {{"VisitThrough", "ClickOnStore"}});
            }
            AnalyticsManager::FireAnalyticsEvent("SideMenu", {{"TapOn", name}});
            ShellRoot::SwitchScene(static_cast<SceneType>(id));
        }
    }
    SetView(true);
}

void SideMenuPanel::SetView(const std::vector<Modules>& modules) {
    const int current = static_cast<int>(ShellRoot::CurrentSceneType());
    childs.clear();
    for (const Modules& module : modules) {
        engine::Object* o = moduleCell ? engine::Instantiate(moduleCell, content.Get()) : nullptr;
        if (!o) continue;
        o->SetName(module.nm);
        // Rows top-down; x belongs to the slides.
        auto* rect = engine::RectTransform::Ensure(o);
        // The position uses the number of rows made so far, not the module's index, so a module
        // whose row could not be created leaves no gap. The third row made sits two row heights
        // below the first.
        rect->anchoredPosition.y = kFirstRowY - kRowHeight * static_cast<float>(childs.size());
        if (auto* cell = o->GetComponent<ModuleCell>()) cell->SetData(module, this, current == module.mod_id);
        childs.push_back(o);
    }
}

// Rows wait until the panel's time has passed, then all start together. Row i takes i + 1 steps,
// so they arrive one after another from the top. Clearing the list first lets a new slide replace
// one still running.
void SideMenuPanel::Slide(float panelX, float cellX) {
    moves_.clear();
    if (engine::RectTransform* p = parent.Get()) moves_.push_back({p, 0, panelX, 0, kPanelSeconds});
    for (size_t i = 0; i < childs.size(); ++i)
        if (engine::Object* o = childs[i].Get())
            moves_.push_back({engine::RectTransform::Ensure(o), 0, cellX, kPanelSeconds,
                              kCellStepSeconds * static_cast<float>(i + 1)});
}

void SideMenuPanel::Show() { Slide(kPanelShownX, kCellShownX); }

void SideMenuPanel::Hide() { Slide(kPanelHiddenX, kCellHiddenX); }

void SideMenuPanel::Update() {
    const float dt = engine::Time::deltaTime;
    for (Move& m : moves_) {
        engine::RectTransform* rect = m.target.Get();
        if (!rect) continue;
        m.elapsed += dt;
        if (m.elapsed < m.delay) continue;
        // The start position is read when the move begins, not when it is queued, so a slide
        // reversed midway continues from where the object stands.
        if (!m.started) {
            m.started = true;
            m.from = rect->anchoredPosition.x;
        }
        // With delay 0.2, duration 0.1 and elapsed 0.25, t is 0.5, so a move from -100 to 0 stands
        // at -50. The cap at 1 keeps a long frame from overshooting, and a zero duration jumps
        // straight to the end.
        const float t = m.duration > 0 ? std::min(1.0f, (m.elapsed - m.delay) / m.duration) : 1.0f;
        rect->anchoredPosition.x = std::round(m.from + (m.to - m.from) * t);
    }
    moves_.erase(std::remove_if(moves_.begin(), moves_.end(),
                                [](const Move& m) { return !m.target || (m.started && m.elapsed >= m.delay + m.duration); }),
                 moves_.end());
}

// Puts unfinished moves, even those still waiting, at their targets, so the menu is not left half
// open while disabled.
void SideMenuPanel::OnDisable() {
    for (const Move& m : moves_)
        if (engine::RectTransform* rect = m.target.Get()) rect->anchoredPosition.x = m.to;
    moves_.clear();
}

void SideMenuPanel::TapAction() {
    for (auto& child : childs)
        if (engine::Object* o = child.Get())
            if (auto* cell = o->GetComponent<ModuleCell>()) cell->SetView(false);
    if (TopPanel* bar = topPanel.Get()) bar->HomeButtonAnimation();
}

void SideMenuPanel::DismissButtonAction() {
    Hide();
    if (TopPanel* bar = topPanel.Get()) bar->HomeButtonAnimation();
}

// The index counts rows, not module ids. Going through the row's TapAction gives the same guest
// check and analytics as a real tap.
void SideMenuPanel::SelectChild(int index) {
    if (index < 0 || index >= static_cast<int>(childs.size())) return;
    if (engine::Object* o = childs[static_cast<size_t>(index)].Get())
        if (auto* cell = o->GetComponent<ModuleCell>()) cell->TapAction();
}
