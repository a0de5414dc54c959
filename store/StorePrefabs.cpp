/*
 * Registers the store's prefabs and builds the pack-list pop-up in code. RegisterStorePrefabs
 * connects the store hooks, hands the resources the builder for the pop-up and then lets the other
 * store modules add theirs. The builder puts the view component on the root and fills the view's
 * references while it creates the children, so the view can size the boxes and feed the grid
 * afterwards. The close button and the back key both end in the view's OnCloseButtonAction.
 */
#include "store/StorePrefabs.h"
#include "store/StoreHooks.h"

#include <memory>
#include <string>

#include "app/screens/BackKeyPresence.h"
#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "store/GridStorePack.h"
#include "store/PackOpeningPrefabs.h"
#include "store/RewardPrefabs.h"
#include "store/StorePackScrollView.h"
#include "store/StoreItemPrefabs.h"
#include "store/StoreViewPrefabs.h"
#include "ui/Theme.h"

namespace {
constexpr engine::Color kInk = theme::kTextOnLight;
constexpr float kCellSpacing = 20;

// A dimmed backdrop and a "Frame" holding "Pattern", "Mask/Scroll" (the pack
// grid), "Mask/WipText", "Title" and "CloseButton". Frame, pattern, mask and
// scroll are centred boxes whose sizes the root object sets.
void BuildStorePopUpPanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kScrim);
    // Added before the children, because their rectangles are stored in it and the grid points
    // back to it.
    auto* view = root.AddComponent<StorePackScrollView>();

    engine::Object* frame = ShellLayout::Box("Frame", &root, {0, 0}, {900, 1153});
    ShellLayout::AddImage(frame, theme::kLight);
    view->m_Frame = engine::RectTransform::Of(frame);
    engine::Object* pattern = ShellLayout::Box("Pattern", frame, {0, 0}, {900, 1153});
    ShellLayout::AddImage(pattern, theme::kPattern, false);
    view->m_Pattern = engine::RectTransform::Of(pattern);

    engine::Object* mask = ShellLayout::Box("Mask", frame, {0, -20}, {900, 1153});
    // The image added next gives the mask its shape; with showMaskGraphic off, that shape clips
    // the scroll without being drawn itself.
    mask->AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(mask, theme::kMaskShape, false);
    view->m_Mask = engine::RectTransform::Of(mask);

    engine::Object* scroll = ShellLayout::Box("Scroll", mask, {0, 0}, {880, 1100});
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->horizontal = false;
    engine::Object* content = engine::Object::Create("Content", scroll);
    auto* contentRect = engine::RectTransform::Ensure(content);
    // Anchored across the top edge with the pivot at the top, so the content takes the scroll's
    // width and grows downwards. Its height starts at zero.
    contentRect->anchorMin = {0, 1};
    contentRect->anchorMax = {1, 1};
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 0};
    scrollRect->content = contentRect;
    view->m_Scroll = engine::RectTransform::Of(scroll);

    auto* grid = scroll->AddComponent<GridStorePack>();
    grid->scrollRect = scrollRect;
    grid->cellPrefab = CompactPackCell();
    grid->cellsPerLine = 2;
    grid->cellWidth = kCompactPackWidth;
    grid->cellHeight = kCompactPackHeight;
    grid->spacing = kCellSpacing;
    // Grid and view refer to each other: the grid gets its owner here, and a brand cell reaches
    // the grid through view->gridStorePack to refresh it.
    grid->storePackScrollView = view;
    view->gridStorePack = grid;

    engine::Object* wip = ShellLayout::Stretched("WipText", mask);
    view->wipText = ShellLayout::AddText(wip, theme::kHeading, kInk);
    wip->SetActive(false);

    engine::Object* title = ShellLayout::Box("Title", frame, {0, -60}, {700, 90});
    auto* titleRect = engine::RectTransform::Of(title);
    // With the anchors moved to the frame's top centre, the offset of -60 counts from the top edge
    // and holds whatever height the frame gets.
    titleRect->anchorMin = titleRect->anchorMax = {0.5f, 1};
    view->titleText = ShellLayout::AddText(title, theme::kTitle, kInk);
    view->titleText->fontStyle = engine::FontStyle::Bold;

    engine::Text* closeLabel = nullptr;
    engine::Button* close = ShellLayout::MakeButton("CloseButton", frame, {-70, -60}, {100, 100}, &closeLabel);
    auto* closeRect = engine::RectTransform::Of(close->GetObject());
    closeRect->anchorMin = closeRect->anchorMax = {1, 1};
    closeLabel->text = std::string("X");
    // Both handlers test this Ref before use, so a click or back key that comes after the view is
    // gone does nothing.
    engine::Ref<StorePackScrollView> self(view);
    close->onClick.Add([self] {
        if (self) self->OnCloseButtonAction();
    });

    auto* back = root.AddComponent<BackKeyPresence>();
    back->item = BackKeyItem::StorePackPopup;
    back->onBack = [self] {
        if (self) self->OnCloseButtonAction();
    };
}
}  // namespace

void RegisterStorePrefabs(engine::Resources& resources) {
    ConnectStoreHooks();
    resources.RegisterPrefab(StorePackScrollView::kPopUpPrefab, BuildStorePopUpPanel);
    RegisterStoreViewPrefabs(resources);
    RegisterStoreItemPrefabs(resources);
    RegisterPackOpeningPrefabs(resources);
    RegisterRewardPrefabs(resources);
}
