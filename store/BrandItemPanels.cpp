// The box and VIP sides of a brand row: the brand's boxes, or its VIP boxes and
// packs, in their sub-screens.
#include <memory>

#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/UIManager.h"
#include "app/util/SpinnerHold.h"
#include "engine/Object.h"
#include "net/APIHandler.h"
#include "store/StoreItemLists.h"
#include "store/StoreView.h"

namespace {
// Shared by both sides of the row. The List type must be a component somewhere inside the panel
// and offer SetData and a grid; without the panel or the list the items are dropped.
template <class List, class Item>
void ShowPanel(const char* path, std::vector<Item> items, const std::string& wanted, const std::string& from,
               SceneHandler* handler, engine::Object* xp, engine::Object* theme) {
    // Done before the items are moved into the list, which leaves this vector without usable
    // contents.
    if (!wanted.empty()) StoreCatalogue::Highlight(items, wanted);
    UIManager* ui = UIManager::Instance();
    engine::Object* panel = ui ? ui->CreateSubScreen(path, 2, std::nullopt, true) : nullptr;
    auto* list = panel ? panel->GetComponentInChildren<List>() : nullptr;
    if (!list) return;
    list->SetData(std::move(items), from, handler, xp, theme);
    // The grid is refreshed after SetData so that it works from the new items.
    if (list->grid) list->grid->Refresh();
}
}  // namespace

void BrandItem::OpenBoxes() {
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) return;
    SpinnerHold spinner = SpinnerHold::Take();
    // The row's fields are copied because the reply may come after the row is gone; the callback
    // therefore never touches this.
    const std::string from = drivenFrom, wanted = highlightedId;
    engine::Ref<SceneHandler> handler = sceneHandler;
    engine::Ref<engine::Object> xp = xpPanel, theme = specialTheme;
    api->GetBoxList(true, "0", detail._id, "100", "false",
                    [from, wanted, handler, xp, theme, spinner](bool ok, const std::vector<BoxData>& boxes) mutable {
                        // Released before the result is looked at, so a failed request does not
                        // leave the spinner up. A failure opens no panel.
                        spinner.Release();
                        if (!ok) return;
                        ShowPanel<StoreBoxScrollView>(kBoxesPanel, boxes, wanted, from, handler.Get(), xp.Get(),
                                                      theme.Get());
                    });
}

// Chains two requests, the second sent from the first one's reply, and keeps one spinner up across
// both.
void BrandItem::OpenVip() {
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) return;
    SpinnerHold spinner = SpinnerHold::Take();
    const std::string from = drivenFrom, wanted = highlightedId, brand = detail._id;
    engine::Ref<SceneHandler> handler = sceneHandler;
    engine::Ref<engine::Object> xp = xpPanel, theme = specialTheme;
    // Shared because both callbacks fill the same list after this method has returned.
    auto items = std::make_shared<std::vector<VIPData>>();
    // Boxes first, then packs; the panel opens with whatever either request gave.
    api->GetBoxList(true, "0", brand, "100", "true",
                    [items, from, wanted, handler, xp, theme, brand, spinner](bool ok, const std::vector<BoxData>& boxes) mutable {
                        if (ok)
                            for (const BoxData& box : boxes) items->emplace_back(box);
                        // Looked up afresh, since the handler found earlier may no longer exist by
                        // now. Without one the spinner is released and no panel opens, even if
                        // boxes arrived.
                        API::APIHandler* again = API::APIHandler::FindOrCreate();
                        if (!again) return spinner.Release();
                        // Sent even when the box request failed, so packs can still be shown
                        // alone. If both fail, the panel opens with an empty list.
                        again->GetPacks(true, "0", brand, "100", "true",
                                        [items, from, wanted, handler, xp, theme, spinner](
                                            bool ok2, int32_t, const std::vector<PackDetail>& packs) mutable {
                                            spinner.Release();
                                            if (ok2)
                                                for (const PackDetail& pack : packs) items->emplace_back(pack);
                                            ShowPanel<StoreVIPScrollView>(kVipPanel, *items, wanted, from, handler.Get(),
                                                                          xp.Get(), theme.Get());
                                        });
                    });
}
