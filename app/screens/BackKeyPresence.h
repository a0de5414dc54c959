#pragma once

#include <functional>

#include "engine/Component.h"

// The screens and panels of the features that the device back key closes. Each
// joins when it lands by adding a BackKeyPresence to its object; the back key
// asks for active ones in the loaded scenes.
enum class BackKeyItem {
    LoginScreen,            // its cancel action
    SignUpScreen,           // its cancel action; it switches to the home scene
    LaunchScreen,           // present: the back key offers to quit
    TradeTutorial,          // open while the tutorial shows: the key is ignored
    PackOpening,            // pack opening, box opening or pack animation: the key is ignored
    SideMenu,               // open while the side menu shows: the top bar's home-button animation
    BigCardView,            // its close action
    PurchaseSuccessPopUp,   // closes without opening the pack
    ConsolidatedCardsView,  // its OK action
    ChangePasswordView,     // cancels: never submits the change
    DailyBonusData,         // its button action
    ProfilePicSelection,    // its cancel action
    InventoryView,          // open while its main panel is hidden: back to the main panel
    ContestRewards,         // its close action
    TopBarLeftButton,       // the top bar's left-button action
    StorePackPopup,         // the pack list popup: its close action
    CardHunter,             // the card-hunt back event
};

class BackKeyPresence : public engine::Behaviour {
public:
    BackKeyItem item = BackKeyItem::LaunchScreen;
    // What a press does; empty: the object is destroyed (the item closes).
    std::function<void()> onBack;
    // Whether the item counts as open; empty: whenever the object is active.
    std::function<bool()> isOpen;

    // The first active presence of the item in the loaded scenes that counts as open.
    static BackKeyPresence* Find(BackKeyItem item);
    static bool IsOpen(BackKeyItem item) { return Find(item) != nullptr; }
    // Runs the item's action, or closes its object.
    void Back();
};
