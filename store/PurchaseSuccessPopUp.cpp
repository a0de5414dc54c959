/*
 * Fills the pop-up with localized texts, shows the buttons that fit the purchase and passes the
 * player's choice to the caller's callback before destroying itself. SetData has to come before a
 * press, because it stores the callback and quantity the handlers report. All handlers share
 * acted_, so the first press or close wins and later ones do nothing.
 */
#include "store/PurchaseSuccessPopUp.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/ShellRoot.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Object.h"
#include "store/BattleNow.h"
#include "engine/Routine.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "app/screens/TopPanel.h"
#include "platform/text/Text.h"

namespace {
std::string Localized(const std::string& key) { return LocalizationManager::Instance().GetText(key); }
}  // namespace

void PurchaseSuccessPopUp::SetData(int numberOfButtons, std::function<void(int, int)> action, int quantity) {
    buttonAction = std::move(action);
    itemQuantity = quantity;
    if (ShellRoot::IsSpecialTheme()) {
        // The themed spacing and button sizes come from a routine that waits a frame, so they are
        // not in place yet when SetData returns.
        StartRoutine(SpecialLayout());
        if (engine::Behaviour* theme = themeUiHandler.Get()) theme->SetEnabled(true);
    }
    if (engine::Text* t = sendToCollectionText.Get()) t->text = Localized("CardsAddedToCollectionsDirectly");
    if (engine::Text* t = openNowText.Get()) t->text = Localized("ToSeeCardsYouGot");
    if (engine::Text* t = openText.Get()) t->text = platform::Text::ToUpper(Localized("keyOpen"));
    if (engine::Text* t = titleText.Get()) t->text = platform::Text::ToUpper(Localized("Congratulations"));
    // Opening at once is offered for a single pack only: with quantity 3 the object is hidden.
    if (engine::Object* open = OpenObject.Get()) open->SetActive(quantity <= 1);
    // A count of 2 drops the inventory choice; other counts keep it.
    if (engine::Object* send = sendToInventoryObject.Get()) send->SetActive(numberOfButtons != 2);
}

engine::Routine PurchaseSuccessPopUp::SpecialLayout() {
    co_await engine::NextFrame();
    if (engine::GridLayoutGroup* grid = layoutGroup.Get()) grid->spacing = {0, 70};
    for (const engine::Ref<engine::RectTransform>& button : buttons)
        if (button) button->sizeDelta = themeSize;
}

void PurchaseSuccessPopUp::OpenNowAction() {
    if (!isBattlePack) {
        Act(OpenNow, "Open");
        return;
    }
    // The battle branch bypasses Act, so it needs the same guard. The caller's buttonAction is not
    // called on this path.
    if (acted_) return;
    acted_ = true;
    AnalyticsManager::FireAnalyticsEvent("BattleAction", {{"Action", "BattleNow"}});
    AnalyticsManager::FireAnalyticsEvent("StartPackBattle", {{"Source", "BattleNow"}});
    if (BattleNow::Current().open) BattleNow::Current().open();
    engine::Destroy(GetObject());
}
void PurchaseSuccessPopUp::SendToInventoryAction() { Act(SendToInventory, "SendToInventory"); }
void PurchaseSuccessPopUp::AddToCollectionAction() { Act(AddToCollection, "AddToCollection"); }

void PurchaseSuccessPopUp::CloseAction() {
    if (acted_) return;
    acted_ = true;
    // Reports Closed (-1) with the quantity, so the caller can tell a dismissal from the choices 0
    // to 2.
    if (buttonAction) buttonAction(Closed, itemQuantity);
    engine::Destroy(GetObject());
}

void PurchaseSuccessPopUp::Act(int option, const char* analyticsAction) {
    // The pop-up is destroyed at the end of the frame: a second press in the same frame must not act again.
    if (acted_) return;
    // Set before the callback runs, so a callback that leads back into a handler finds the pop-up
    // already used.
    acted_ = true;
    AnalyticsManager::FireAnalyticsEvent("Inventory", {{"Action", std::string(analyticsAction)}});
    // The packs score is the caller's to count, once the backend confirmed the opening.
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
    if (buttonAction) buttonAction(option, itemQuantity);
    engine::Destroy(GetObject());
}
