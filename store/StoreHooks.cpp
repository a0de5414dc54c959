/*
 * Supplies the pack offer pop-up and its sizing to the root object through two entries in
 * FeatureHooks. ConnectStoreHooks must run before the root object can reach them, as both
 * functions are local to this code. Opening a pop-up creates it empty, asks the backend for packs
 * of the requested kind, and fills the list when the answer arrives. Until then a spinner is held,
 * and each reply handler releases it first, whatever the result.
 */
#include "store/StoreHooks.h"

#include <utility>
#include <vector>

#include "app/root/FeatureHooks.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/localization/LocalizationManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/screens/SceneHandler.h"
#include "app/root/ShellRoot.h"
#include "app/util/SpinnerHold.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/hunt/HuntRecords.h"
#include "model/store/StoreRecords.h"
#include "net/APIHandler.h"
#include "platform/text/Text.h"
#include "store/GridStorePack.h"
#include "store/StorePackScrollView.h"

namespace {

// The pack offer pop-up the root object opens (GameManager::ShowPopUp).
void ShowPackPopUp(GameManager& rootObject, const std::string& collection_id, bool isChaseCard, EPackType packType,
                   engine::Object* parent, std::function<void()> callback, CoverType _coverType) {
    // The sound plays before the checks below, so it is heard even when no pop-up can be created.
    SharedRoot& root = *RootAccess::Of(&rootObject);
    if (root.soundManager) root.soundManager->PlaySound(ESoundEffect::generic_popup);
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    engine::Object* topCanvas = handler ? handler->topCanvas.Get() : nullptr;
    // The caller's parent wins and the top canvas is the fallback. The spinner further down
    // chooses the other way round, preferring the top canvas so that it is not confined to the
    // parent.
    engine::Object* under = parent ? parent : topCanvas;
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(StorePackScrollView::kPopUpPrefab) : nullptr;
    if (!under || !prefab || !root.apiHandler) return;
    engine::Object* popup = engine::Instantiate(*prefab, under);
    popup->SetAsLastSibling();
    // Closed before the packs arrive, it still tells its caller.
    if (auto* list = popup->GetComponent<StorePackScrollView>()) list->m_callback = callback;
    SpinnerHold spinner = SpinnerHold::Take(topCanvas ? topCanvas : under);

    engine::Ref<SharedRoot> self(&root);
    engine::Ref<engine::Object> shown(popup);
    // The pop-up may be closed before the reply: then only the spinner goes.
    auto fill = [self, shown, packType, callback](std::vector<PackDetail> packs, const std::string& title) {
        if (!self || !shown) return;
        StorePackScrollView* list = shown->GetComponent<StorePackScrollView>();
        GridStorePack* grid = list ? list->gridStorePack.Get() : nullptr;
        if (!grid) return;
        if (engine::Text* text = list->titleText.Get()) text->text = title;
        // The size is set before SetData because the packs are moved away there, after which their
        // count can no longer be relied on.
        self->AdjustSizeOfPopup(static_cast<int>(packs.size()), shown.Get());
        list->SetData(std::move(packs), self->storeDriven, ShellRoot::GetSceneHandler(), nullptr, packType, callback,
                      nullptr);
        // The grid is refreshed only after the list has its packs.
        grid->updateData();
        grid->Refresh();
    };
    LocalizationManager& text = LocalizationManager::Instance();
    // Regular packs are shown as the backend returns them; the collection and the chase card flag
    // already narrow the request. A failed request leaves the pop-up open without packs or title.
    if (packType == EPackType::Regular) {
        root.apiHandler->GetChaseCardPacks(true, "0", collection_id, "100", "false", isChaseCard,
                                      [fill, title = text.GetText("chasecard"), spinner](
                                          bool ok, const std::vector<PackDetail>& packs) mutable {
                                          spinner.Release();
                                          if (ok) fill(packs, title);
                                      });
        return;
    }
    if (packType == EPackType::CardHunterPacks) {
        const std::string title = platform::Text::ToUpper(
            text.GetText(_coverType == CoverType::baseCover ? "Sleeves" : "Covers"));
        root.apiHandler->GetStoreForCovers(
            true, "0", "", "100", "false",
            [fill, title, _coverType, spinner](bool ok, int32_t, int32_t,
                                                     const std::vector<PackDetail>& packs) mutable {
                spinner.Release();
                if (!ok) return;
                std::vector<PackDetail> kept;
                // The reply is filtered here by cover type. With one pack of b_cvrs 2 and i_cvrs 0
                // and another of 0 and 3, baseCover keeps the first, insertCover the second and
                // none keeps both. A pack with both counts above 0 passes for either type.
                for (const PackDetail& pack : packs)
                    if (_coverType == CoverType::none || (_coverType == CoverType::baseCover && pack.b_cvrs > 0) ||
                        (_coverType == CoverType::insertCover && pack.i_cvrs > 0))
                        kept.push_back(pack);
                // The title and the size follow the filtered packs, so a reply of five with one
                // match gets the one-pack size request. If nothing matches, the list is filled
                // with no packs.
                fill(std::move(kept), title);
            });
        return;
    }
    // No other kind is offered in this pop-up: the hold goes with this call.
}

// The pop-up's mask, pattern, frame and scroll at the root object's one-pack or more-packs sizes.
void SizePackPopUp(GameManager& rootObject, int _count, engine::Object* popup) {
    const SharedRoot& root = *RootAccess::Of(&rootObject);
    StorePackScrollView* list = popup ? popup->GetComponent<StorePackScrollView>() : nullptr;
    if (!list) return;
    // Only a count of exactly 1 selects the small sizes; 0 uses the same sizes as several packs.
    const bool one = _count == 1;
    for (const engine::Ref<engine::RectTransform>& rect : {list->m_Mask, list->m_Pattern, list->m_Frame})
        if (rect) rect->sizeDelta = one ? root.ForCellOne : root.forMoreCell;
    if (list->m_Scroll) list->m_Scroll->sizeDelta = one ? root.forScrollOneCell : root.forScrollMoreCell;
}

}  // namespace

// Both entries are replaced outright, so calling this again for the same hooks changes nothing.
void ConnectStoreHooks() {
    FeatureHooks& hooks = FeatureHooks::Current();
    hooks.showPackPopUp = ShowPackPopUp;
    hooks.sizePackPopUp = SizePackPopUp;
}
