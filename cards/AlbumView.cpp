#include "cards/AlbumView.h"

#include <algorithm>

#include "app/analytics/AnalyticsManager.h"
#include "app/root/GameManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/ThemeUIHandler.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "app/localization/LocalizationManager.h"
#include "cards/CardViewPanel.h"
#include "cards/ViewBits.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "ui/RemoteImageBehaviour.h"

namespace {
bool IsSpecialLook() {
    GameManager* root = GameManager::GetInstance();
    return root && root->themeType == EThemeType::special;
}
void SetLook(const std::string& theme) {
    if (GameManager* root = GameManager::GetInstance()) root->SetThemeType(theme.empty() ? "1" : theme);
}
bool VipOn() { return ShellRoot::IsVIPEnabled(); }
}  // namespace

engine::Object* OpenAlbumSubScreen(const std::string& path) {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->CreateSubScreen(path, 2, std::nullopt, true) : nullptr;
}

void CollectionViewsHolder::CollectViews() {
    engine::RectTransform* rect = root.Get();
    if (!rect) return;
    engine::Object* o = rect->GetObject();
    views = o->Find("Views");
    engine::Object* label = o->Find("Views/NameLabel");
    nameLabel = label ? label->GetComponent<engine::Text>() : nullptr;
    engine::Object* loader = o->Find("MaskImage/CollectionType");
    image = loader ? loader->GetComponent<RemoteImageBehaviour>() : nullptr;
}

// ---- list views ----

template <class T>
void CollectionListView<T>::Rebuild() {
    if (GridAdapterBase* grid = tableView.Get()) grid->Refresh();
}

template <class T>
void CollectionListView<T>::DropSearch() {
    searchedItems.reset();
    if (engine::InputField* field = searchField.Get()) field->SetTextWithoutNotify("");
}

template <class T>
void CollectionListView<T>::OnSearchEnter(const std::string& value) {
    if (!CanSearch()) return;
    auto found = albumlists::Search(items, value, [this](const T& item) { return NameOf(item); });
    if (found) {
        searchedItems = std::move(*found);
        cardviews::SetActive(noCollectionObject, false);
        Rebuild();
        return;
    }
    searchedItems.reset();
    Rebuild();
    cardviews::SetActive(noCollectionObject, items.empty());
}

template class CollectionListView<Collection>;
template class CollectionListView<CollectionGroup>;
template class CollectionListView<CollectionTeam>;

// ---- grids ----

template <class T, class Cell>
void CollectionGrid<T, Cell>::Refresh(bool endStationary, bool keepVelocity) {
    CollectionListView<T>* owner = adataObject.Get();
    isSearch = owner && owner->IsSearch();
    engine::Ref<CollectionListView<T>> view = adataObject;
    const int count = owner ? static_cast<int>(owner->Shown().size()) : 0;
    Data.InitWithNewCount(count, [view](int i) {
        const CollectionListView<T>* v = view.Get();
        return v && i < static_cast<int>(v->Shown().size()) ? v->Shown()[static_cast<size_t>(i)] : T{};
    });
    ResetItems(Data.Count(), endStationary, keepVelocity);
}

template <class T, class Cell>
void CollectionGrid<T, Cell>::OnEnable() {
    GridAdapterBase::OnEnable();
    Refresh();
}

template <class T, class Cell>
void CollectionGrid<T, Cell>::UpdateCellViewsHolder(CollectionViewsHolder& holder) {
    const int index = holder.ItemIndex;
    if (index < 0 || index >= Data.Count() || !holder.root) return;
    Cell* cell = holder.root->GetObject()->template GetComponent<Cell>();
    CollectionListView<T>* owner = adataObject.Get();
    if (!cell || !owner) return;
    RemoteImageBehaviour* image = holder.image.Get();
    if constexpr (!std::is_same_v<T, Collection>) {
        if (themePlaceHolder && image && IsSpecialLook()) image->_LoadingTexture = themePlaceHolder;
    }
    cardviews::SetActive(cell->shineObject, true);
    cardviews::SetActive(holder.nameLabel, true);
    const T& model = Data[index];
    std::string url;
    if constexpr (std::is_same_v<T, Collection>) {
        cardviews::SetText(holder.nameLabel, model.nm);
        cell->Load(model, index, owner->_sceneHandler.Get());
        if (albumlists::IsPseudo(model.nm)) {
            cardviews::SetActive(holder.nameLabel, false);
            cardviews::SetActive(cell->shineObject, false);
            return;
        }
        url = model.a_img;
    } else if constexpr (std::is_same_v<T, CollectionGroup>) {
        cell->Load(model, index, owner->_sceneHandler.Get());
        cardviews::SetText(holder.nameLabel, model.nm);
        url = model.a_img;
    } else {
        cell->Load(model, index, owner->_sceneHandler.Get());
        cardviews::SetText(holder.nameLabel, model.tmNm);
        url = model.aImg;
    }
    if (!image) return;
    auto weak = HolderRef(&holder);
    engine::Ref<CollectionGrid> self(this);
    auto done = [self, weak, index] {
        if (!self || !self->IsRequestStillValid(weak, index)) return;
        auto h = weak.lock();
        if (!h || !h->root) return;
        if (Cell* c = h->root->GetObject()->template GetComponent<Cell>()) cardviews::SetActive(c->shineObject, false);
        cardviews::SetActive(h->nameLabel, false);
    };
    image->Load(url, true, [done](bool, bool) { done(); });
}

template class CollectionGrid<Collection, CollectionCell>;
template class CollectionGrid<CollectionGroup, CollectionGroupCell>;
template class CollectionGrid<CollectionTeam, CollectionTeamCell>;

// ---- collections ----

void CollectionView::SetData(const std::vector<Collection>& collectionList, SceneHandler* sceneHandler) {
    _sceneHandler = sceneHandler;
    items = albumlists::PseudoCollections();
    items.insert(items.end(), collectionList.begin(), collectionList.end());
    cardviews::SetActive(noCollectionObject, items.empty());
    allItems = items;
    viewLoaded = true;
    engine::Ref<CollectionView> self(this);
    Invoke("ShowGrid", kShowDelay, [self] {
        if (!self) return;
        cardviews::SetActive(self->tabView, true);
        self->Rebuild();
    });
}

void CollectionView::OnEnable() {
    if (TopPanel* bar = topPanel.Get())
        if (ThemeUIHandler* theme = bar->themeUiHandler.Get()) theme->SetEnabled(false);
    if (viewLoaded) Rebuild();
}

void CollectionView::OnDisable() {
    items = allItems.empty() ? items : allItems;
    DropSearch();
}

void CollectionCell::Start() {
    for (auto& frame : frameImages)
        if (engine::Image* image = frame.Get()) image->sprite = VipOn() ? vipFrameSprite : regFrameSprite;
}

void CollectionCell::Load(const Collection& record, int32_t idx, SceneHandler* handler) {
    item = record;
    index = idx;
    _sceneHandler = handler;
    collectionName = record.nm;
    imageURL = record.a_img;
    id = record.coll_id;
    const bool pseudo = albumlists::IsPseudo(record.nm);
    cardviews::SetText(collectionNameText, pseudo ? LocalizationManager::Instance().GetText(albumlists::TitleKey(record.nm))
                                                  : record.nm);
    if (engine::Object* picture = GetObject()->Find("MaskImage")) picture->SetActive(!pseudo);
    if (engine::Image* icon = iconImage.Get()) {
        if (pseudo) icon->sprite = engine::Resources::Get().Load<engine::Sprite>(imageURL);
        icon->GetObject()->SetActive(pseudo);
    }
}

void CollectionCell::TapAction() {
    cardviews::PlaySound(ESoundEffect::button_tap);
    ShellRoot::StartLoadingSpinner();
    SetLook("1");
    AnalyticsManager::FirePage("SubCollections");
    AnalyticsManager::FireAnalyticsEvent("ChooseCollection", {{"CollectionName", item.nm}, {"CollectionId", item.coll_id}});
    auto* api = API::APIHandler::FindOrCreate();
    SceneHandler* handler = _sceneHandler.Get();
    engine::Ref<CollectionCell> self(this);
    if (albumlists::IsPseudo(collectionName)) {
        engine::Object* screen = OpenAlbumSubScreen(AlbumView::kCardsPanel);
        engine::Ref<CardViewPanel> panel(screen ? screen->GetComponent<CardViewPanel>() : nullptr);
        const std::string name = collectionName;
        engine::Ref<SceneHandler> handlerRef(handler);
        auto fill = [self, panel, name, handlerRef](bool ok, const std::vector<Card>& cards) {
            ShellRoot::StopLoadingSpinner();
            if (!ok || !self || !panel) return;
            panel->SetData(std::nullopt, cards, name != albumlists::kWishList, handlerRef.Get(), "", "", "", name);
        };
        if (name == albumlists::kBookMark) {
            api->GetAllBookMarkCard(filterBody, "0", "300", fill);
        } else if (name == albumlists::kWishList) {
            api->GetAllWishlistCard("", "150", fill);
        } else {
            api->GetAllUserCardMetas(filterBody, 0, [fill](bool ok, const std::string&, const std::vector<Card>& cards,
                                                           bool) { fill(ok, cards); });
        }
        return;
    }
    SetLook(item.theme);
    engine::Object* screen = OpenAlbumSubScreen(CollectionGroupView::kPrefab);
    engine::Ref<CollectionGroupView> view(screen ? screen->GetComponentInChildren<CollectionGroupView>(true) : nullptr);
    engine::Ref<SceneHandler> handlerRef(handler);
    api->GetCollectionGroupForCollectionId(item.coll_id, "", "100",
                                           [self, view, handlerRef](bool ok, const std::vector<CollectionGroup>& groups) {
                                               if (ok && self && view) {
                                                   view->SetData(groups, handlerRef.Get());
                                                   return;
                                               }
                                               ShellRoot::StopLoadingSpinner();
                                           });
}

// ---- groups and teams ----

template <class T>
void ToggledListView<T>::Start() {
    cardviews::SetActive(speicalTheme, IsSpecialLook());
}

template <class T>
void ToggledListView<T>::Update() {
    toggletime -= engine::Time::deltaTime;
    if (toggletime >= 0) return;
    togglevalue = !togglevalue;
    GameManager* root = GameManager::GetInstance();
    if (root && !root->GroupToggleAction.Empty()) root->GroupToggleAction.Raise(togglevalue);
    toggletime = kToggleSeconds;
}


template <class T>
void ToggledListView<T>::Fill(std::vector<T> list, SceneHandler* handler, const char* activity) {
    this->_sceneHandler = handler;
    this->items = std::move(list);
    cardviews::SetActive(collectinoScroll, true);
    this->Rebuild();
    cardviews::SetActive(this->noCollectionObject, this->items.empty());
    ShellRoot::StopLoadingSpinner();
    AnalyticsManager::FireActivity(activity);
}

void CollectionGroupView::SetData(const std::vector<CollectionGroup>& list, SceneHandler* handler) {
    Fill(list, handler, "SubCollections");
}

void CollectionTeamView::SetData(std::vector<CollectionTeam> list, SceneHandler* handler) {
    CollectionTeam::SortByShare(list);
    Fill(std::move(list), handler, "TeamCollections");
}

template class ToggledListView<CollectionGroup>;
template class ToggledListView<CollectionTeam>;

void CollectionProgressCell::Start() {
    const bool vip = VipOn();
    cardviews::SetActive(progressBarBgLeft, !vip);
    cardviews::SetActive(progressBarBgRight, !vip);
    cardviews::SetActive(progressBarBgLeft_vip, vip);
    cardviews::SetActive(progressBarBgRight_vip, vip);
    for (auto& frame : frameImages)
        if (engine::Image* image = frame.Get()) image->sprite = vip ? vipSprite : regSprite;
}

void CollectionProgressCell::OnEnable() {
    if (GameManager* root = GameManager::GetInstance()) {
        engine::Ref<CollectionProgressCell> self(this);
        toggleSub_ = root->GroupToggleAction.Add([self](bool value) {
            if (self) self->Toggel(value);
        });
    }
}

void CollectionProgressCell::OnDisable() { toggleSub_.Remove(); }

void CollectionProgressCell::ShowProgress(int32_t owned, int32_t total) {
    hasRecord_ = true;
    progress_ = albumlists::ProgressOf(owned, total);
    if (engine::Image* bar = loadingImage.Get()) bar->fillAmount = std::min(1.0f, progress_.fill);
    cardviews::SetText(totalPercentageText, progress_.percent);
}

void CollectionProgressCell::Toggel(bool value) {
    if (!hasRecord_) return;
    cardviews::SetText(totalPercentageText, value ? progress_.count : progress_.percentClamped);
}

void CollectionGroupCell::Load(const CollectionGroup& record, int32_t idx, SceneHandler* handler) {
    Item = record;
    index = idx;
    _sceneHandler = handler;
    ShowProgress(record.user_group_count, record.user_group_total_count);
    cardviews::SetText(collectionNameText, record.nm);
    if (engine::RectTransform* bar = specialLoadingTrans.Get())
        bar->sizeDelta = {std::min(1.0f, progress_.fill) * kSpecialBarWidth, kSpecialBarHeight};
    cardviews::SetActive(specialThemeObject, IsSpecialLook());
}

void CollectionGroupCell::OnDestroy() {
    // The group list closing ends the collection's look.
    SetLook("1");
}

void CollectionGroupCell::TapAction() {
    cardviews::PlaySound(ESoundEffect::button_tap);
    ShellRoot::StartLoadingSpinner();
    engine::Object* screen = OpenAlbumSubScreen(CollectionTeamView::kPrefab);
    engine::Ref<CollectionTeamView> view(screen ? screen->GetComponentInChildren<CollectionTeamView>(true) : nullptr);
    engine::Ref<CollectionGroupCell> self(this);
    engine::Ref<SceneHandler> handlerRef(_sceneHandler);
    API::APIHandler::FindOrCreate()->GetTeamsForCollectionIdAndGroupId(
        Item._id, [self, view, handlerRef](bool ok, const CollectionTeamData& data) {
            if (!ok || !self || !view) {
                ShellRoot::StopLoadingSpinner();
                return;
            }
            std::vector<CollectionTeam> teams = data.teams;
            GameManager* root = GameManager::GetInstance();
            for (CollectionTeam& team : teams) {
                team.collId = data.coll_id;
                team.grpId = data._id;
                team.tmNm = root ? root->GetTeamName(team.tmId) : std::string();
            }
            view->SetData(std::move(teams), handlerRef.Get());
        });
}

void CollectionTeamCell::Load(const CollectionTeam& record, int32_t idx, SceneHandler* handler) {
    Item = record;
    index = idx;
    _sceneHandler = handler;
    ShowProgress(record.u_tm_c, record.cnt);
    cardviews::SetText(collectionNameText, record.tmNm);
    if (GameManager* root = GameManager::GetInstance()) {
        engine::Ref<engine::Image> icon(iconImage);
        root->GetTeamIcon(std::to_string(record.tmId), [icon](std::shared_ptr<engine::Sprite> sprite) {
            if (sprite && icon) icon->sprite = sprite;
        });
    }
}

void CollectionTeamCell::TapAction() {
    cardviews::PlaySound(ESoundEffect::button_tap);
    ShellRoot::StartLoadingSpinner();
    engine::Object* screen = OpenAlbumSubScreen(AlbumView::kCardsPanel);
    engine::Ref<CardViewPanel> panel(screen ? screen->GetComponent<CardViewPanel>() : nullptr);
    engine::Ref<CollectionTeamCell> self(this);
    engine::Ref<SceneHandler> handlerRef(_sceneHandler);
    const CollectionTeam team = Item;
    auto* api = API::APIHandler::FindOrCreate();
    api->GetCardForCollectionIdAndGroupId(
        team.collId, team.grpId, team.tmId, [self, panel, handlerRef, team](bool ok, const std::vector<Card>& catalogue) {
            if (!ok || !self || !panel) {
                ShellRoot::StopLoadingSpinner();
                return;
            }
            FilterBody body;
            body.attributes.collections = team.collId;
            body.attributes.groups = {team.grpId};
            body.attributes.teams = {std::to_string(team.tmId)};
            body.attributes.is_L_N = false;
            API::APIHandler::FindOrCreate()->GetAllUserCardMetas(
                body, 0,
                [self, panel, handlerRef, team, catalogue](bool mineOk, const std::string&, const std::vector<Card>& mine,
                                                           bool) {
                    if (!mineOk || !self || !panel) {
                        ShellRoot::StopLoadingSpinner();
                        return;
                    }
                    panel->SetData(catalogue, mine, true, handlerRef.Get(), team.collId, team.grpId,
                                   std::to_string(team.tmId), "");
                });
        });
}

// ---- the album screen ----

void AlbumView::Awake() {
    VeltraBase::Awake();
    cardviews::SetActive(noCollectionsText, false);
}

void AlbumView::Start() {
    VeltraBase::Start();
    ShellRoot::StartLoadingSpinner();
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    if (handler) handler->OnSceneLoaded();
    engine::Ref<AlbumView> self(this);
    engine::Ref<SceneHandler> handlerRef(handler);
    API::APIHandler::FindOrCreate()->GetAllCollectionForAlbumId(
        "all", "", "100", [self, handlerRef](bool ok, const std::vector<Collection>& list) {
            ShellRoot::StopLoadingSpinner();
            AlbumView* view = self.Get();
            if (!ok || !view) return;
            view->collections.insert(view->collections.end(), list.begin(), list.end());
            albumlists::SortCollections(view->collections);
            cardviews::SetActive(view->noCollectionsText, false);
            engine::Object* holder = view->collectionView.Get();
            if (auto* grid = holder ? holder->GetComponent<CollectionView>() : nullptr)
                grid->SetData(view->collections, handlerRef.Get());
            AnalyticsManager::FirePage("COLLECTIONS");
            AnalyticsManager::FireActivity("Collections");
            ShellRoot::StopLoadingSpinner();
        });
    if (handler)
        if (auto* bar = dynamic_cast<TopPanel*>(handler->topPanel.Get())) cardviews::SetActive(bar->go_TextScroll, false);
    AnalyticsManager::FireAnalyticsEvent("ScreenEvent", {{"ScreenName", "Collection"}});
}

void AlbumView::OnAddSubView() {
    VeltraBase::OnAddSubView();
    cardviews::SetActive(collectionView, false);
}

void AlbumView::OnRemoveLastSubView() {
    VeltraBase::OnRemoveLastSubView();
    cardviews::SetActive(collectionView, true);
}
