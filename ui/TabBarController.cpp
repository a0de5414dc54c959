/*
 * Turns toggle changes into one shared selection event. When a toggle goes on, its item raises
 * onTabSelected with its id; the controller's listener stores that number, and each item's
 * listener shows or hides its own panel. The first SelectTab with a valid number sets up these
 * listeners, once.
 */
#include "ui/TabBarController.h"

#include "engine/Object.h"
#include "engine/ui/Toggle.h"
#include "ui/ToolkitShell.h"

void TabBarItem::Awake() {
    if (!toggle) toggle = GetComponent<engine::Toggle>();
}

void TabBarItem::Initizalize(int id, TabBarController* controller) {
    tabId = id;
    tabController = controller;
    engine::Ref<TabBarItem> self(this);
    // A later call replaces the listeners; a missing toggle or controller leaves none.
    toggleSub_.Reset();
    if (engine::Toggle* t = toggle.Get())
        toggleSub_ = t->onValueChanged.Add([self](bool on) {
            if (TabBarItem* item = self.Get()) item->eventHandler(on);
        });
    selectedSub_.Reset();
    if (controller)
        selectedSub_ = controller->onTabSelected.Add([self](int n) {
            if (TabBarItem* item = self.Get()) item->HandleOnTabSelected(n);
        });
}

void TabBarItem::eventHandler(bool state) {
    engine::Toggle* t = toggle.Get();
    TabBarController* c = tabController.Get();
    if (!state || !t || !t->IsOn() || !c) return;
    // The current tab raises nothing, and neither does an item whose event has no listeners.
    if (c->onTabSelected.Empty() || tabId == c->CurrentTabNumber) return;
    c->onTabSelected.Raise(tabId);
}

void TabBarItem::HandleOnTabSelected(int n) {
    engine::Toggle* t = toggle.Get();
    engine::Object* panel = tabPanelObject.Get();
    if (n == tabId) {
        if (t) t->interactable = false;
        if (panel) panel->SetActive(true);
    } else {
        if (t) {
            // Switching off may call eventHandler again, but with false, which it drops, so no
            // second selection starts.
            t->SetIsOn(false);
            t->interactable = true;
        }
        if (panel) panel->SetActive(false);
    }
}

void TabBarController::Initialize() {
    if (isInitizalized) return;
    isInitizalized = true;
    engine::Ref<TabBarController> self(this);
    onTabSelected.Add([self](int n) {
        if (TabBarController* c = self.Get()) c->CurrentTabNumber = n;
    });
    // An id is the slot's position, so an empty slot leaves a gap and the later tabs keep their
    // numbers.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (TabBarItem* item = tabs[i].Get()) item->Initizalize(static_cast<int>(i), this);
    if (canStartOnInit && defaultTabNumber >= 0 && defaultTabNumber < static_cast<int>(tabs.size()))
        if (TabBarItem* item = tabs[defaultTabNumber].Get())
            if (engine::Toggle* t = item->toggle.Get()) t->SetIsOn(true);
}

void TabBarController::SelectTab(int num) {
    ToolkitShell::PlaySound("tab_tap");
    if (num < 0 || num >= static_cast<int>(tabs.size())) return;
    Initialize();
    CurrentTabNumber = num;
    if (TabBarItem* item = tabs[num].Get()) item->eventHandler(true);
}

void TabBarController::TabsSetActive() {
    // Applies the stored number to the items without raising the event. Before a selection it is
    // -1, which matches no slot, so the panels hide.
    for (auto& t : tabs)
        if (TabBarItem* item = t.Get()) item->HandleOnTabSelected(CurrentTabNumber);
}

void TabBarController::OnDestroy() { onTabSelected.RemoveAll(); }
