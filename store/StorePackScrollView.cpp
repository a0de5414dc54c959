/*
 * Holds the pack list of a pop-up, shows a text when the list is empty, and undoes the pop-up's
 * theme when it goes away. SetData fills it, OnCloseButtonAction removes the whole pop-up and then
 * runs the owner's callback, and OnDestroy resets the look however the pop-up ended.
 */
#include "store/StorePackScrollView.h"

#include <utility>

#include "app/sound/PlaySoundManager.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/ThemeUIHandler.h"
#include "app/screens/TopPanel.h"
#include "app/root/DataHandler.h"
#include "app/root/ShellRoot.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "store/StoreCellKit.h"
#include "store/StoreItemLists.h"

void StorePackScrollView::SetData(std::vector<PackDetail> packs, std::string _drivenFrom, SceneHandler* handler,
                                  engine::Object* _xpPanel, EPackType type, std::function<void()> callback,
                                  engine::Object* specialTheme) {
    items = std::move(packs);
    drivenFrom = std::move(_drivenFrom);
    sceneHandler = handler;
    xpPanel = _xpPanel;
    // Set before the loop below, which uses it to decide whether the price kind must be copied.
    // StorePackItem reads only price_typ, so an uncopied cover pack could be taken for a money
    // pack.
    packType = type;
    m_callback = std::move(callback);
    speiclaTheme = specialTheme;
    // Cover packs carry their price kind under another key.
    if (packType == EPackType::CardHunterPacks)
        for (PackDetail& pack : items) pack.price_typ = pack.price_type;
    if (engine::Text* wip = wipText.Get()) {
        wip->text = NoDataText(packType);
        // Set in both directions, so refilling an empty list hides the text again.
        wip->GetObject()->SetActive(items.empty());
    }
    if (specialTheme && ShellRoot::IsSpecialTheme()) specialTheme->SetActive(true);
}

void StorePackScrollView::OnCloseButtonAction() {
    // The close button and the back key may both fire before the pop-up is gone.
    if (closed_) return;
    closed_ = true;
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
    // Climbs from this object to the pop-up's root by name, so frame and background go too. If no
    // ancestor matches, only this object is destroyed.
    engine::Object* popup = GetObject();
    for (engine::Object* o = popup; o; o = o->Parent())
        if (o->Name() == kPopUpName) {
            popup = o;
            break;
        }
    engine::Destroy(popup);
    // Runs a local copy, so the callback can replace m_callback without destroying the function
    // being run.
    if (std::function<void()> callback = m_callback) callback();
}

void StorePackScrollView::OnDestroy() {
    ShellRoot::SetThemeType("1");
    if (engine::Object* theme = speiclaTheme.Get()) theme->SetActive(false);
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    // The handler may already be gone when a scene is torn down, and its panel may be of another
    // type, so both cases end in null.
    auto* bar = handler ? dynamic_cast<TopPanel*>(handler->topPanel.Get()) : nullptr;
    if (bar && bar->themeUiHandler) bar->themeUiHandler->SetEnabled(false);
}

std::string StorePackScrollView::NoDataText(EPackType type) {
    switch (type) {
        case EPackType::BattlePacks: return StoreCellKit::Loc("BattlePacksnotavailable");
        case EPackType::ContestPacks: return StoreCellKit::Loc("ContestPacksnotavailable");
        case EPackType::CardHunterPacks: return StoreCellKit::Loc("CardHunterPacksnotavailable");
        case EPackType::BoxPacks: return StoreCellKit::Loc("BoxPacksnotavailable");
        default: return StoreCellKit::Loc("Packsnotavailable");
    }
}

void StorePackScrollView::OnSelectCell(TableViewCell*, const Card*, bool selected) {
    // Only a selection made in the store scene starts the animation; deselecting does nothing.
    if (!selected || ShellRoot::CurrentSceneType() != SceneType::StoreScene) return;
    StoreHud::Play(xpPanel.Get());
}
