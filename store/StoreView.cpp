/*
 * Runs the store screen: it loads the catalogues, fills the four tabs and opens a brand's content
 * when its cell is tapped. Start sends the requests; the brand or tour-pack answer and the coin
 * answer arrive in either order, and DataLoaded shows the store once both are in. currentTab is
 * the shared state behind tab changes, deep links and refreshes. The scroll views hold the items
 * and their grids read them on Refresh, so SetData has to come first. Callbacks hold a checked
 * Ref, because the screen can close before an answer arrives.
 */
#include "store/StoreView.h"

#include <algorithm>
#include <any>

#include "app/analytics/AnalyticsManager.h"
#include "app/billing/Purchase.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/DataHandler.h"
#include "app/root/ScoreUpdateHandler.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/ShellLayout.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/SpinnerHold.h"
#include "app/util/Utils.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/account/UserDetailsForm.h"
#include "net/APIHandler.h"
#include "store/GridStorePack.h"
#include "store/StoreCoinsItem.h"
#include "store/StoreItemLists.h"
#include "store/StorePackItem.h"
#include "store/StorePackScrollView.h"
#include "store/StoreTour.h"
#include "ui/TabBarAnimationHandler.h"

namespace StoreCatalogue {

void OrderBrands(std::vector<BrandDetail>& brands) {
    // A stable sort, so brands with the same ord keep the order in which the backend sent them.
    std::stable_sort(brands.begin(), brands.end(), [](const BrandDetail& a, const BrandDetail& b) { return a.ord < b.ord; });
}

std::vector<BrandDetail> WithIds(const std::vector<BrandDetail>& brands, const std::vector<std::string>& ids) {
    // The result follows the order of brands, not of ids: brands A, B, C with ids C, A give A, C.
    // Ids without a brand are dropped, and an id listed twice still gives one entry.
    std::vector<BrandDetail> found;
    for (const BrandDetail& b : brands)
        if (std::find(ids.begin(), ids.end(), b._id) != ids.end()) found.push_back(b);
    return found;
}

std::vector<BrandDetail> VipBrands(const BrandData& data) {
    // The VIP tab shows one of the two lists, not both joined: with two pack brands and three box
    // brands it shows the boxes. A tie goes to the packs.
    std::vector<BrandDetail> packs = WithIds(data.brands, data.vip_pack_brand_ids);
    std::vector<BrandDetail> boxes = WithIds(data.brands, data.vip_box_brand_ids);
    return boxes.size() > packs.size() ? boxes : packs;
}

}  // namespace StoreCatalogue

namespace {
// The position is the tab number: 0 packs, 1 boxes, 2 coins, 3 VIP. kScreens, allTabs, BrandTable
// and the table array in ActivateTab rely on the same order.
constexpr const char* kPages[] = {"PACKS", "BOXES", "COINS", "VIP"};
constexpr const char* kScreens[] = {"Packs", "Boxes", "Coins", "VIP"};
constexpr float kScreenWidth = ShellLayout::kScreenWidth;
constexpr float kTabWidth = kScreenWidth / 4;

// Gives 0 while no user record is loaded, so callers can show a balance at any time.
int64_t UserCoins() {
    SharedRoot* root = RootAccess::Root();
    if (!root || !root->dataHandler || !root->dataHandler->userDataModel) return 0;
    return root->dataHandler->userDataModel->score.coins;
}
}  // namespace

void StoreBrandScrollView::SetData(std::vector<BrandDetail> brands, std::string from, SceneHandler* handler,
                                   StoreItemType kind, engine::Object* xp, engine::Object* theme) {
    // Just stores the data. The grid shows it after a Refresh, which the store triggers through
    // RefreshTableView.
    items = std::move(brands);
    drivenFrom = std::move(from);
    sceneHandler = handler;
    type = kind;
    xpPanel = xp;
    specialTheme = theme;
}

void StoreCoinsScrollView::SetData(std::vector<CoinsBundle> bundles, std::string from, SceneHandler* handler,
                                   engine::Object* xp) {
    items = std::move(bundles);
    drivenFrom = std::move(from);
    sceneHandler = handler;
    xpPanel = xp;
}

void StoreCoinsScrollView::OnSelectCell(TableViewCell*, const Card*, bool selected) {
    if (selected) StoreHud::Play(xpPanel.Get());
}

void BrandItem::SetData(const BrandDetail& brand, const std::string& from, SceneHandler* handler, StoreItemType kind,
                        engine::Object* xp, engine::Object* theme) {
    // The whole record is kept because TapAction and OpenBrand read it later.
    detail = brand;
    drivenFrom = from;
    sceneHandler = handler;
    storeType = kind;
    xpPanel = xp;
    specialTheme = theme;
    if (engine::Text* name = brandName.Get()) name->text = brand.nm;
    if (engine::Object* h = highlight.Get()) h->SetActive(brand.isHighlight);
}

void BrandItem::OnDestroy() {
    // Takes back the theme a tap may have set; "1" is also what TapAction uses for a brand without
    // a theme.
    if (SharedRoot* root = RootAccess::Root()) root->SetThemeType("1");
}

void BrandItem::TapAction() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
    // The theme is set before the special-theme check and before any screen opens.
    if (SharedRoot* root = RootAccess::Root()) root->SetThemeType(detail.theme.empty() ? "1" : detail.theme);
    if (ShellRoot::IsSpecialTheme()) SetThemeInventoryIcon();
    if (storeType == StoreItemType::Boxes) return OpenBoxes();
    if (storeType == StoreItemType::VIP) return OpenVip();
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api || storeType != StoreItemType::Packs) return;
    SpinnerHold spinner = SpinnerHold::Take();
    engine::Ref<BrandItem> self(this);
    // The answer works from these copies and Refs instead of the cell, which may show another
    // brand or be destroyed by the time the packs arrive.
    const std::string from = drivenFrom, wanted = highlightedId;
    engine::Ref<SceneHandler> handler = sceneHandler;
    engine::Ref<engine::Object> xp = xpPanel, theme = specialTheme;
    api->GetPacks(true, "0", detail._id, "100", "false",
                  [from, wanted, handler, xp, theme, spinner](bool ok, int32_t, const std::vector<PackDetail>& reply) mutable {
                      spinner.Release();
                      // The panel is created after this check, so a failed request leaves the user
                      // on the brand list.
                      if (!ok) return;
                      std::vector<PackDetail> packs = reply;
                      // Only a contest sends the user to a pack it wants in front.
                      if (from == "ClickOnContest" && !wanted.empty()) StoreCatalogue::Highlight(packs, wanted);
                      UIManager* ui = UIManager::Instance();
                      engine::Object* panel = ui ? ui->CreateSubScreen(kPacksPanel, 2, std::nullopt, true) : nullptr;
                      auto* list = panel ? panel->GetComponentInChildren<StorePackScrollView>() : nullptr;
                      if (!list) return;
                      list->SetData(std::move(packs), from, handler.Get(), xp.Get(), EPackType::Regular, nullptr,
                                    theme.Get());
                      // The panel exists before its packs are set, so its grid has to be told to
                      // read them now.
                      if (list->gridStorePack) {
                          list->gridStorePack->updateData();
                          list->gridStorePack->Refresh();
                      }
                  });
}

void BrandItem::SetThemeInventoryIcon() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    SharedRoot* root = RootAccess::Root();
    if (handler && handler->topPanel && root)
        handler->topPanel->SetImage(ButtonSide::Right, TopBarImages::Inventory, root->inventoryPacksCount);
}

void BrandViewsHolder::CollectViews() { cell = root ? root->GetObject()->GetComponent<BrandItem>() : nullptr; }

// The items are counted before the base class enables the grid, so it starts from the owner's
// current list.
void GridStoreBrand::OnEnable() {
    Refresh();
    GridAdapterBase::OnEnable();
}

void GridStoreBrand::Refresh(bool endStationary, bool keepVelocity) {
    engine::Ref<StoreBrandScrollView> owner = holder;
    const int count = owner ? static_cast<int>(owner->items.size()) : 0;
    // The list is checked again whenever an item is asked for. If it shrank from eight to five
    // since the count was taken, index 6 gives an empty brand instead of reading past the end.
    Data.InitWithNewCount(count, [owner](int i) {
        return owner && i < static_cast<int>(owner->items.size()) ? owner->items[static_cast<size_t>(i)] : BrandDetail{};
    });
    ResetItems(Data.Count(), endStationary, keepVelocity);
}

void GridStoreBrand::UpdateCellViewsHolder(BrandViewsHolder& h) {
    const int i = h.ItemIndex;
    StoreBrandScrollView* owner = holder.Get();
    // A holder can carry an index that is no longer in the data, or lack a cell; such a holder is
    // left as it is.
    if (!owner || i < 0 || i >= Data.Count() || !h.cell) return;
    h.cell->SetData(Data[i], owner->drivenFrom, owner->sceneHandler.Get(), owner->type, owner->xpPanel.Get(),
                    owner->specialTheme.Get());
    StoreCellPicture picture;
    picture.Find(h.cell->GetObject(), "Views/PlaceholderIcon", h.cell->shineObject.Get());
    picture.Load(Data[i].a_img);
}

void CoinsViewsHolder::CollectViews() {
    engine::Object* o = root ? root->GetObject() : nullptr;
    cell = o ? o->GetComponent<StoreCoinsItem>() : nullptr;
    icon = o ? o->Find("Views/Icon") : nullptr;
}

void GridStoreCoins::OnEnable() {
    Refresh();
    GridAdapterBase::OnEnable();
}

void GridStoreCoins::Refresh(bool endStationary, bool keepVelocity) {
    engine::Ref<StoreCoinsScrollView> owner = holder;
    const int count = owner ? static_cast<int>(owner->items.size()) : 0;
    // Has the same second check as the brand grid, with an empty bundle for an index that is gone.
    Data.InitWithNewCount(count, [owner](int i) {
        return owner && i < static_cast<int>(owner->items.size()) ? owner->items[static_cast<size_t>(i)] : CoinsBundle{};
    });
    ResetItems(Data.Count(), endStationary, keepVelocity);
}

void GridStoreCoins::UpdateCellViewsHolder(CoinsViewsHolder& h) {
    const int i = h.ItemIndex;
    StoreCoinsScrollView* owner = holder.Get();
    if (!owner || !h.cell || i < 0 || i >= Data.Count()) return;
    const CoinsBundle& bundle = Data[i];
    h.cell->SetData(bundle, owner->drivenFrom, owner->sceneHandler.Get(), owner, false);
    StoreCellPicture picture;
    // Find takes a parent and a path, so the icon kept by CollectViews is passed as its parent
    // plus its name.
    picture.Find(h.icon.Get() ? h.icon->Parent() : nullptr, "Icon", h.cell->shineObject.Get());
    picture.Load(bundle.a_img);
}

StoreBrandScrollView* StoreView::BrandTable(int tab) const {
    // Tab 2 gives null because the coins list is of another type; callers treat that as the sign
    // to use coinsTableView.
    switch (tab) {
        case 0: return packsTableView.Get();
        case 1: return boxesTableView.Get();
        case 3: return vipTableView.Get();
        default: return nullptr;
    }
}

std::optional<int> StoreView::LoadTab() const {
    const OptionalTable& data = ViewData();
    if (!data) return std::nullopt;
    auto it = data->find("loadTab");
    if (it == data->end()) return std::nullopt;
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // a wrong type counts as no tab, just like a missing table or key.
    if (const int* tab = std::any_cast<int>(&it->second)) return *tab;
    return std::nullopt;
}

void StoreView::ShowBalance(int64_t coins) {
    if (engine::Text* total = totalCoinsText.Get()) total->text = Utils::CoinText(coins);
}

// The tab, the link's payload and drivenFrom are read before the requests go out, because OnBrands
// and OnCoins depend on them when they answer.
void StoreView::Start() {
    VeltraBase::Start();
    {
        engine::Ref<StoreView> self(this);
        if (TabBarAnimationHandler* bar = tabBarAnimationHandler.Get())
            bar->tabAction = [self](int tab) {
                if (self) self->SelectTab(tab);
            };
    }
    currentTab = 0;
    // The link's payload comes only with the tab it opens.
    if (std::optional<int> tab = LoadTab()) {
        currentTab = *tab;
        const OptionalTable& data = ViewData();
        if (auto it = data->find("Data"); it != data->end())
            if (const Others* link = std::any_cast<Others>(&it->second)) deepLinkData = *link;
    }
    SharedRoot* root = RootAccess::Root();
    if (root) drivenFrom = root->storeDriven;
    SceneHandler* sceneHandler = GetSceneHandler();
    if (!sceneHandler) sceneHandler = ShellRoot::GetSceneHandler();
    if (auto* bar = sceneHandler ? dynamic_cast<TopPanel*>(sceneHandler->topPanel.Get()) : nullptr)
        if (engine::Object* ticker = bar->go_TextScroll.Get()) ticker->SetActive(false);
    engine::Ref<StoreView> self(this);
    if (root && root->dataHandler) {
        // Kept in a member so that OnDestroy can end it; until then the balance shown follows each
        // coin score update.
        scoreSubscription_ = engine::ScopedSubscription(root->dataHandler->OnScoreUpdate.Add(
            [self](ScoreType kind, int32_t value, bool flag) {
                if (self) self->UpdateScore(kind, value, flag);
            }));
        if (root->dataHandler->userDataModel) {
            ShowBalance(UserCoins());
        } else {
            // Zero stands in until the user record arrives; if the fetch brings none, it stays.
            ShowBalance(0);
            root->dataHandler->GetUpdatedUserDetails([self](const UserDetailsResponseModel* fresh) {
                if (self && fresh) self->ShowBalance(fresh->score.coins);
            });
        }
    } else {
        ShowBalance(UserCoins());
    }
    if (engine::Text* wip = wipText.Get()) wip->GetObject()->SetActive(false);
    if (sceneHandler && sceneHandler->topPanel && root)
        sceneHandler->topPanel->SetImage(ButtonSide::Right, TopBarImages::Inventory, root->inventoryPacksCount);
    // Called directly instead of through SelectTab, so the first display sends no tab analytics
    // and the line jumps to its place without sliding.
    ActivateTab(currentTab);
    MoveTabSelection(currentTab, false);
    const bool inTour = ShellRoot::OnBoarding() == 0;
    // Only the tour's own controls answer while it runs.
    if (inTour) {
        if (engine::CanvasGroup* group = canvasGroup.Get()) group->interactable = false;
        if (TopPanel* bar = TopPanel::Registered()) bar->SetInputEnabled(false);
    }

    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) return;
    // Both branches end in brandLoaded: the tour through OnTourPack with a single pack, the normal
    // store through OnBrands with the full catalogue. DataLoaded needs one of them besides the
    // coins.
    if (TourWithoutView()) {
        LoadTourPack();
        StartTour();
    } else {
        if (!inTour)
            if (StorePackItem* dummy = onboaringDummyPackObject.Get()) engine::Destroy(dummy->GetObject());
        api->GetAllBrands(true, "0", "100", [self](bool ok, int32_t status, const BrandData& data) {
            if (self) self->OnBrands(ok, status, data);
        });
    }
    api->GetStoreCoinsList(true, [self](bool ok, int32_t status, const std::vector<CoinsBundle>& bundles) {
        if (self) self->OnCoins(ok, status, bundles);
    });
}

void StoreView::OnDestroy() {
    // The outside callbacks are detached before the base class tears the screen down.
    scoreSubscription_.Reset();
    if (TabBarAnimationHandler* bar = tabBarAnimationHandler.Get()) bar->tabAction = nullptr;
    VeltraBase::OnDestroy();
}

void StoreView::StartTour() {
    SharedRoot* root = RootAccess::Root();
    const auto* record = root && root->dataHandler && root->dataHandler->userDataModel ? &*root->dataHandler->userDataModel
                                                                                         : nullptr;
    engine::Ref<StoreView> self(this);
    // Step 4 is the one step that needs repair first. For another step, or without a user record,
    // the tour view is started straight away.
    if (!record || record->on_boarding_step_count != 4) {
        StartRoutine(ShowOnboardingView());
        return;
    }
    // The reveal of the tour pack was left unfinished: its cards are owned, so the tour goes on after it.
    // Should the save or the fetch fail, the tour still comes, at the step after the reveal: it saves
    // that step again and offers its control once more when that fails too.
    const UserDetailsForm form = UserDetailsForm::StoreTourStep(5, DataHandler::TourSource(record));
    // Both outcomes lead to the tour view. A null record means the save or fetch failed, so the
    // local step is moved from 4 to 5 here; otherwise the tour would find step 4 again.
    auto resume = [self](const UserDetailsResponseModel* fresh) {
        StoreView* store = self.Get();
        SharedRoot* r = RootAccess::Root();
        if (!store || !r || !r->dataHandler) return;
        if (!fresh && r->dataHandler->userDataModel) r->dataHandler->userDataModel->on_boarding_step_count = 5;
        store->StartRoutine(store->ShowOnboardingView());
    };
    // The save comes before the fetch, so the record that comes back already carries the new step.
    API::APIHandler::FindOrCreate()->UpdateUserDetails(form.Fields(), "", "", "", [resume](bool ok) {
        SharedRoot* r = RootAccess::Root();
        if (!ok || !r || !r->dataHandler) return resume(nullptr);
        r->dataHandler->GetUpdatedUserDetails(resume);
    });
}

// Chains two requests: the first pack brand in the reply, then that brand's first pack. If either
// brings nothing, OnTourPack is still called, without a pack, so the store does not wait forever.
void StoreView::LoadTourPack() {
    engine::Ref<StoreView> self(this);
    API::APIHandler::FindOrCreate()->GetAllBrands(true, "0", "10", [self](bool ok, int32_t status, const BrandData& data) {
        if (!self) return;
        const std::vector<BrandDetail> brands =
            ok ? StoreCatalogue::WithIds(data.brands, data.pack_brand_ids) : std::vector<BrandDetail>{};
        if (brands.empty()) return self->OnTourPack(status, std::nullopt);
        API::APIHandler::FindOrCreate()->GetPacks(
            true, "0", brands.front()._id, "1", "false",
            [self](bool found, int32_t packStatus, const std::vector<PackDetail>& packs) {
                if (!self) return;
                if (found && !packs.empty()) self->OnTourPack(packStatus, packs.front());
                else self->OnTourPack(packStatus, std::nullopt);
            });
    });
}

// Without a pack brand, a pack or a reply, the tab stays without the stand-in
// and the store still opens: the tour brings its own pack later.
void StoreView::OnTourPack(int32_t status, const std::optional<PackDetail>& pack) {
    // 401 is the HTTP status for a request that is not authorised; the store is then not shown,
    // but DataLoaded still ends the scene transition.
    if (status == 401) {
        DataLoaded(true);
        return;
    }
    if (pack) {
        onboaringDummyPack = *pack;
        if (StorePackItem* dummy = onboaringDummyPackObject.Get())
            dummy->SetData(*pack, "", nullptr, nullptr, true, EPackType::Regular);
        ShowDummyPack(dummyPackWanted_);
    }
    brandLoaded = true;
    DataLoaded(false);
}

void StoreView::ShowDummyPack(bool wanted) {
    // The wish is remembered even when it cannot be met yet: asked for before the pack arrives,
    // the object stays hidden until OnTourPack asks again.
    dummyPackWanted_ = wanted;
    if (StorePackItem* dummy = onboaringDummyPackObject.Get())
        dummy->GetObject()->SetActive(wanted && onboaringDummyPack.has_value());
}

// True when the tour is due but no view shows it. An empty hasView counts as no view.
bool StoreView::TourWithoutView() const {
    const StoreTour& tour = StoreTour::Current();
    return ShellRoot::OnBoarding() == 0 && !(tour.hasView && tour.hasView());
}

engine::Routine StoreView::ShowOnboardingView() {
    engine::Ref<StoreView> self(this);
    currentTab = 0;
    if (engine::Object* tapJoy = tapJoyPanel.Get()) tapJoy->SetActive(false);
    // The coins list sits at the head of its area; our area keeps its own height.
    if (StoreCoinsScrollView* coins = coinsTableView.Get())
        if (auto* rect = coins->GetObject()->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {0, 0};
    if (SceneHandler* handler = GetSceneHandler())
        if (auto* bar = dynamic_cast<TopPanel*>(handler->topPanel.Get()))
            if (engine::Object* ticker = bar->go_TextScroll.Get()) ticker->SetActive(false);
    co_await engine::Wait(1);
    // The screen may have been closed during the wait, so this check must come before any member
    // is used again. The user record is read after it for the same reason: it can change in the
    // meantime.
    if (!self) co_return;
    SharedRoot* root = RootAccess::Root();
    const auto* record = root && root->dataHandler && root->dataHandler->userDataModel ? &*root->dataHandler->userDataModel
                                                                                         : nullptr;
    // The store's own part of the first step: the packs tab with its stand-in pack under the tour.
    if (record && record->on_boarding_stage == 2 && record->on_boarding_step_count == 0) {
        ShowDummyPack(true);
        ActivateTab(0);
    }
    StoreTour& tour = StoreTour::Current();
    SceneHandler* handler = GetSceneHandler();
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng && !tour.prefab.empty() ? eng->GetResources().Load<engine::Prefab>(tour.prefab) : nullptr;
    engine::Object* top = handler ? handler->topCanvas.Get() : nullptr;
    if (!prefab || !top || !tour.attach) co_return;
    engine::Object* view = engine::Instantiate(*prefab, top);
    // attach gives the view control of the store. If it refuses, the object is not a tour view and
    // is removed, so it does not stay on top of the canvas.
    if (!tour.attach(*view, *this)) engine::Destroy(view);
}

void StoreView::OnBrands(bool ok, int32_t status, const BrandData& reply) {
    if (status == 401) {
        DataLoaded(true);
        return;
    }
    // A failed catalogue still ends the transition, with empty lists.
    if (ok) {
        BrandData data = reply;
        // Sorted before the WithIds calls, which keep the order they find; that way the three tab
        // lists come out in ord order.
        StoreCatalogue::OrderBrands(data.brands);
        // An empty id list leaves the current list as it is, whereas vipList is replaced with each
        // successful answer.
        if (!data.box_brand_ids.empty()) boxesList = StoreCatalogue::WithIds(data.brands, data.box_brand_ids);
        if (!data.pack_brand_ids.empty()) packsList = StoreCatalogue::WithIds(data.brands, data.pack_brand_ids);
        vipList = StoreCatalogue::VipBrands(data);
        // The highlight must be set before the SetData calls below, since the tables receive
        // copies of these lists.
        if (deepLinkData && !deepLinkData->bId.empty()) {
            const std::string& t = deepLinkData->t;
            if (t == "store_packs") StoreCatalogue::Highlight(packsList, deepLinkData->bId);
            else if (t == "store_boxes") StoreCatalogue::Highlight(boxesList, deepLinkData->bId);
            else if (t == "store_vip") StoreCatalogue::Highlight(vipList, deepLinkData->bId);
        }
    }
    SceneHandler* handler = GetSceneHandler();
    if (auto* t = packsTableView.Get()) t->SetData(packsList, drivenFrom, handler, StoreItemType::Packs, xpPanel.Get(), specialTheme.Get());
    if (auto* t = boxesTableView.Get()) t->SetData(boxesList, drivenFrom, handler, StoreItemType::Boxes, xpPanel.Get(), specialTheme.Get());
    if (auto* t = vipTableView.Get()) t->SetData(vipList, drivenFrom, handler, StoreItemType::VIP, xpPanel.Get(), specialTheme.Get());
    brandLoaded = true;
    // The linked tab opens even over a catalogue that did not come; only a brand to open needs it.
    if (deepLinkData && deepLinkData->t != "store_coins") {
        currentTab = LoadTab().value_or(currentTab);
        SelectTab(currentTab);
        // The short delay places this after the zero-delay refresh that SelectTab schedules, so
        // the grid has filled its cells by the time OpenBrand looks for the brand.
        if (ok && !deepLinkData->pId.empty() && !deepLinkData->bId.empty()) {
            engine::Ref<StoreView> self(this);
            Invoke("OpenBrand", 0.05, [self] {
                if (self) self->OpenBrand();
            });
        }
    }
    DataLoaded(false);
}

void StoreView::OnCoins(bool ok, int32_t status, const std::vector<CoinsBundle>& bundles) {
    if (status == 401) {
        DataLoaded(true);
        return;
    }
    // A failed request becomes an empty list, so the store can still open and the coins tab can
    // show its message.
    std::vector<CoinsBundle> list = ok ? bundles : std::vector<CoinsBundle>{};
    const bool coinsLink = deepLinkData && deepLinkData->t == "store_coins";
    if (coinsLink && !deepLinkData->pId.empty()) StoreCatalogue::Highlight(list, deepLinkData->pId);
    coinsBundleList = list;
    if (auto* t = coinsTableView.Get()) t->SetData(list, drivenFrom, GetSceneHandler(), xpPanel.Get());
    // A coins link is opened here and not in OnBrands, because its tab needs the bundles that have
    // just arrived.
    if (coinsLink) {
        currentTab = LoadTab().value_or(currentTab);
        SelectTab(currentTab);
    }
    coinsLoaded = true;
    DataLoaded(false);
}

void StoreView::DataLoaded(bool expired) {
    // With an expired session the transition is ended without showing the store, and the loaded
    // flags are left alone.
    if (expired) {
        if (SceneHandler* handler = GetSceneHandler()) handler->OnSceneLoaded();
        return;
    }
    // Whichever answer comes second opens the store: coins first leaves brandLoaded false and
    // nothing happens, then the brands complete the pair.
    if (brandLoaded && coinsLoaded) ShowStore();
}

void StoreView::ShowStore() {
    // Lets the opening run once, so a later DataLoaded repeats neither the analytics nor the
    // billing start.
    if (storeShown) return;
    storeShown = true;
    // SelectTab and RefreshTableView pass over a tab whose toggle is off, so the chosen tab's
    // toggle is turned on before anything is refreshed.
    if (engine::Toggle* toggle = TabToggle(currentTab)) toggle->SetIsOn(true);
    AnalyticsManager::FireActivity("Store");
    AnalyticsManager::FirePage(currentTab == 0 ? "PACKS" : currentTab == 1 ? "BOXES" : "COINS");
    int shown = currentTab;
    // The first toggle that is on decides which table is shown; without toggles it stays with
    // currentTab.
    for (int i = 0; i < static_cast<int>(allTabs.size()); ++i)
        if (engine::Toggle* toggle = TabToggle(i); toggle && toggle->IsOn()) {
            shown = i;
            break;
        }
    ActivateTab(shown);
    engine::Ref<StoreView> self(this);
    // RefreshTableView also ends the scene transition, so both the direct way and the billing way
    // below must reach this.
    auto refresh = [self] {
        if (self)
            self->Invoke("RefreshTableView", 0.0, [self] {
                if (self) self->RefreshTableView();
            });
    };
    Purchase* purchase = Purchase::Instance();
    SharedRoot* root = RootAccess::Root();
    if ((purchase && purchase->IsInitialized()) || !root) {
        refresh();
        return;
    }
    // Prices come from the billing catalogue: the cells wait for it under a spinner on the top bar.
    SceneHandler* handler = GetSceneHandler();
    auto* bar = handler ? dynamic_cast<TopPanel*>(handler->topPanel.Get()) : nullptr;
    SpinnerHold spinner = bar ? SpinnerHold::Take(bar->GetObject()) : SpinnerHold();
    // The result is ignored on purpose of the flow: the cells are refreshed whether or not billing
    // came up, so a failed start does not hold the store back.
    root->InitializeIAP([refresh, spinner](bool) mutable {
        spinner.Release();
        refresh();
    });
}

void StoreView::RefreshTableView() {
    engine::Toggle* toggle = TabToggle(currentTab);
    // A tab is refreshed when its toggle is on, or when the screen has no toggles at all. The
    // transition below is ended in either case.
    if (currentTab >= 0 && currentTab <= 3 && (allTabs.empty() || (toggle && toggle->IsOn()))) {
        if (StoreBrandScrollView* t = BrandTable(currentTab)) {
            if (t->grid) t->grid->Refresh();
        } else if (StoreCoinsScrollView* c = coinsTableView.Get()) {
            if (c->grid) c->grid->Refresh();
        }
    }
    if (SceneHandler* handler = GetSceneHandler()) handler->OnSceneLoaded();
}

void StoreView::ActivateTab(int tab) {
    // Indexed by tab number. Slot 2 is null because the coins table has another type and is
    // switched separately.
    const StoreBrandScrollView* tables[] = {packsTableView.Get(), boxesTableView.Get(), nullptr, vipTableView.Get()};
    for (int i = 0; i < 4; ++i)
        if (tables[i]) tables[i]->GetObject()->SetActive(i == tab);
    if (StoreCoinsScrollView* coins = coinsTableView.Get()) coins->GetObject()->SetActive(tab == 2);
    if (engine::Text* wip = wipText.Get()) {
        // coinsBundleList has no value until the answer arrives, so the message appears for a list
        // known to be empty and not while it is loading.
        const bool empty = tab == 2 && coinsBundleList && coinsBundleList->empty();
        wip->text = LocalizationManager::Instance().GetText("Coinsnotavailable");
        wip->GetObject()->SetActive(empty);
    }
}

void StoreView::MoveTabSelection(int tab, bool animated) {
    engine::RectTransform* line = tabSelectionTrans.Get();
    if (!line) return;
    // Positions are measured from the middle of the screen, and the half puts the line under the
    // tab's centre. With a width of 1000, a tab is 250 wide, tab 0 lies at -375, tab 1 at -125 and
    // tab 3 at 375.
    const engine::Vector2 to{-kScreenWidth / 2 + kTabWidth * (static_cast<float>(tab) + 0.5f), line->anchoredPosition.y};
    // A slide still running would go on moving the line towards the old tab, so it is stopped
    // first.
    engine::Tweens::Kill(line);
    if (animated) engine::Tweens::AnchorPos(line, to, 0.2f);
    else line->anchoredPosition = to;
}

engine::Toggle* StoreView::TabToggle(int tab) const {
    // Null stands for a number out of range as well as for a missing toggle; callers then work
    // without one.
    return tab >= 0 && tab < static_cast<int>(allTabs.size()) ? allTabs[static_cast<size_t>(tab)].Get() : nullptr;
}

void StoreView::OpenTab(int tab) {
    engine::Toggle* toggle = TabToggle(tab);
    if (!toggle) {
        SelectTab(tab);
        return;
    }
    // Turned on first, because SelectTab does nothing visible for a tab whose toggle is off.
    toggle->SetIsOn(true);
    if (TabBarAnimationHandler* bar = tabBarAnimationHandler.Get()) bar->SelectTab(tab);
    else SelectTab(tab);
}

void StoreView::SelectTab(int tab) {
    if (tab < 0 || tab > 3) return;
    // Stored before the toggle check, so that a tab that cannot be shown yet is remembered and
    // ShowStore turns on its toggle later.
    currentTab = tab;
    engine::Ref<StoreView> self(this);
    // A tab whose toggle is off is chosen once the toggle comes on (the store's start does that).
    if (engine::Toggle* toggle = TabToggle(tab); toggle && !toggle->IsOn()) {
        // With the toggle off this refreshes no grid, but it still ends the scene transition.
        Invoke("RefreshTableView", 0.0, [self] {
            if (self) self->RefreshTableView();
        });
        return;
    }
    if (tab == 0 && TourWithoutView()) ShowDummyPack(true);
    else if (tab == 2) ShowDummyPack(false);
    ActivateTab(tab);
    AnalyticsManager::FirePage(kPages[tab]);
    AnalyticsManager::FireActivity(kPages[tab]);
    AnalyticsManager::FireAnalyticsEvent("ScreenEvent", {{"ScreenName", kScreens[tab]}});
    MoveTabSelection(tab, true);
    Invoke("RefreshTableView", 0.0, [self] {
        if (self) self->RefreshTableView();
    });
}

void StoreView::OpenBrand() {
    if (!deepLinkData) return;
    const std::string& t = deepLinkData->t;
    // Turns the link's type into its table. A coins link or an unknown type gives null, and there
    // is no brand to open.
    StoreBrandScrollView* table = t == "store_packs" ? packsTableView.Get()
                                  : t == "store_boxes" ? boxesTableView.Get()
                                  : t == "store_vip"   ? vipTableView.Get()
                                                       : nullptr;
    if (!table) return;
    // By the brand's id: the grid recycles its cells, so no child is reliably the brand.
    for (BrandItem* cell : table->GetObject()->GetComponentsInChildren<BrandItem>(false))
        if (cell->detail._id == deepLinkData->bId) {
            // Set before the tap, because TapAction copies the id when it sends its request.
            cell->highlightedId = deepLinkData->pId;
            cell->TapAction();
            return;
        }
}

void StoreView::UpdateScore(ScoreType kind, int32_t value, bool) {
    if (kind != ScoreType::Coins) return;
    // The value is written as the new balance; it is not added to the old one.
    if (engine::Text* total = totalCoinsText.Get()) total->text = Utils::CoinText(value);
}

void StoreView::ShowMenu(bool shown) {
    engine::Object* screen = GetObject();
    // The menu is found by position, so it must stay the screen's second child. OnAddSubView
    // relies on the same place.
    if (engine::Object* menu = screen->GetChild(1)) menu->SetActive(shown);
    // The coins list's surrounding area goes with the menu, unless that parent is the screen
    // itself, which would hide the whole store.
    if (StoreCoinsScrollView* coins = coinsTableView.Get())
        if (engine::Object* parent = coins->GetObject()->Parent(); parent && parent != screen) parent->SetActive(shown);
}

void StoreView::FreeCoinButtonAction() {
    // Hidden before the panel opens; OnRemoveLastSubView brings the menu back when the last
    // sub-screen closes.
    ShowMenu(false);
    UIManager* ui = UIManager::Instance();
    if (ui) ui->CreateSubScreen("Prefabs/Store/TapJoyPanel", 2, std::nullopt, true);
    AnalyticsManager::FireAnalyticsEvent("TapOnFreeCoins");
}

void StoreView::OnAddSubView() {
    if (engine::Object* menu = GetObject()->GetChild(1)) menu->SetActive(false);
    // Hides just the table in front; the others are already off through ActivateTab. For tab 2
    // there is no brand table, so the coins area is hidden below.
    if (StoreBrandScrollView* t = BrandTable(currentTab)) t->GetObject()->SetActive(false);
    if (currentTab == 2)
        if (StoreCoinsScrollView* c = coinsTableView.Get())
            if (engine::Object* parent = c->GetObject()->Parent()) parent->SetActive(false);
}

void StoreView::OnRemoveLastSubView() {
    ShowMenu(true);
    // Needed after ShowMenu, which brings back the surrounding areas but not the table that
    // OnAddSubView switched off.
    ActivateTab(currentTab);
}

void StoreView::OnSelectCell(TableViewCell*, const Card*, bool selected) {
    if (selected) StoreHud::Play(xpPanel.Get());
}
