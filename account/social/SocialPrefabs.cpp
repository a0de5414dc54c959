/*
 * Builds in code the object trees of the social screen, its user row and another user's profile,
 * and registers each builder under a prefab key. A builder adds the main component first, then
 * creates the children and stores them in that component's fields, which is how the views reach
 * their parts. Button callbacks capture an engine::Ref and test it before use, so a tap that
 * outlives its component does nothing. On the social screen four pages, each a list with its own
 * search box and grid, hang on one tab bar and share one total text.
 */
#include "account/social/SocialPrefabs.h"

#include <array>
#include <memory>
#include <string>

#include "account/AccountLayout.h"
#include "account/social/GridFriendCardsTable.h"
#include "account/social/OtherUserProfileView.h"
#include "account/social/SocialFriendItem.h"
#include "account/social/SocialNewTableView.h"
#include "account/social/SocialUserTableView.h"
#include "account/social/SocialView.h"
#include "app/screens/ShellLayout.h"
#include "cards/CardGridParts.h"
#include "cards/CardLook.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/RemoteImageBehaviour.h"
#include "ui/TabBarAnimationHandler.h"
#include "ui/Theme.h"

namespace {
using cardgrid::CellPrefab;
using accountlayout::Figure;
using accountlayout::Panel;
using accountlayout::Press;
using accountlayout::Words;
using engine::Object;
using engine::Vector2;

// Rows, tab bar, search box and profile panels share this width so that they line up. The x
// positions further down are literals centred on it, so changing it alone does not move them.
constexpr float kWidth = 1400;
constexpr float kRowHeight = 200;
constexpr float kCardW = 300, kCardH = 420, kCardGap = 24;

// A picture loaded through the image cache over a plain placeholder.
void RemotePicture(Object* parent, Vector2 at, Vector2 size) {
    Object* picture = ShellLayout::Box("Picture", parent, at, size);
    auto* raw = picture->AddComponent<engine::RawImage>();
    // Keeps the picture out of hit testing, so a tap on it goes to what lies behind.
    raw->raycastTarget = false;
    // FriendItemCellViewsHolder finds this component by searching the row's children, and each
    // bind loads the user's picture through it.
    picture->AddComponent<RemoteImageBehaviour>();
}

// A relation mark that, tapped, asks to unfollow.
Object* Mark(const std::string& name, Object* parent, const std::string& key, engine::Ref<SocialFriendItem> row) {
    // Each mark has the place and size of the row's Follow button, so only one of them should be
    // active at a time. Marks therefore start hidden.
    engine::Button* b = Press(name, parent, {520, 0}, {280, 110}, key, [row] {
        if (row) row->UnFollowButtonAction();
    });
    if (auto* image = b->GetObject()->GetComponent<engine::Image>()) image->color = theme::kSurfaceRaised;
    if (auto* label = b->GetObject()->GetComponentInChildren<engine::Text>()) label->color = theme::kTextAccentOnDark;
    b->GetObject()->SetActive(false);
    return b->GetObject();
}

// Builds a row as two layers of equal size: NonMovable with the Block button, and Movable with the
// picture, name and relation buttons. Movable is created second, so it lies over the back layer
// and covers the Block button until it is moved aside.
void BuildFriendItem(Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kWidth, kRowHeight};
    ShellLayout::AddImage(&root, theme::kClear, true);
    auto* row = root.AddComponent<SocialFriendItem>();
    engine::Ref<SocialFriendItem> self(row);
    row->placeHolder = CardLook::Solid("SocialPicture", theme::kSurfaceRaised);
    row->teamPlaceHolder = CardLook::Solid("SocialTeam", theme::kSurfaceRaised);

    Object* back = ShellLayout::Stretched("NonMovable", &root);
    ShellLayout::AddImage(back, theme::kSurfaceRaised, false);
    row->nonmovable = back;
    row->nonMovable_vip = Panel("Vip", back, {0, 0}, {kWidth, kRowHeight}, theme::kVipSurface);
    row->nonMovable_vip->GetObject()->SetActive(false);
    engine::Button* block = Press("BlockButton", back, {560, 0}, {260, 160}, "BlockTitle", [self] {
        if (self) self->BlockButtonAction();
    });
    if (auto* image = block->GetObject()->GetComponent<engine::Image>()) image->color = theme::kDanger;
    if (auto* label = block->GetObject()->GetComponentInChildren<engine::Text>()) label->color = theme::kTextOnDanger;
    row->blockObject = block->GetObject();
    // Off at first, so the back layer shows no button until something turns it on.
    row->blockObject->SetActive(false);

    Object* front = ShellLayout::Box("Movable", &root, {0, 0}, {kWidth, kRowHeight});
    ShellLayout::AddImage(front, theme::kSurface, true);
    // The whole front layer is one button. Follow and the marks are its children with buttons of
    // their own, so a tap on them runs their action instead.
    front->AddComponent<engine::Button>()->onClick.Add([self] {
        if (self) self->TapAction();
    });
    row->movable = front;
    // Added before the icon, team and name, so that when it is shown it covers the plain surface
    // but none of those.
    row->movable_vip = Panel("Vip", front, {0, 0}, {kWidth, kRowHeight}, theme::kVipSurface);
    row->movable_vip->GetObject()->SetActive(false);
    row->icon = Panel("Icon", front, {-600, 0}, {160, 160}, engine::Color::White());
    row->icon->sprite = row->placeHolder;
    // The remote picture is a child of the same size on top of the icon, so the placeholder sprite
    // and the loaded picture stay on separate objects.
    RemotePicture(row->icon->GetObject(), {0, 0}, {160, 160});
    row->teamImage = Panel("Team", front, {-440, -40}, {90, 90}, engine::Color::White());
    row->teamImage->sprite = row->teamPlaceHolder;
    // Across the row, icon spans -680 to -520, team -485 to -395, name -350 to 270 and the
    // relation button 380 to 660, all within the row's half width of 700. A wider name would run
    // into its neighbours.
    engine::Text* name = Words("UserName", front, {-40, 0}, {620, 90}, theme::kHeading, theme::kTextOnDark);
    name->alignment = engine::TextAnchor::MiddleLeft;
    row->userNameText = name;
    engine::Button* follow = Press("FollowButton", front, {520, 0}, {280, 110}, "Follow", [self] {
        if (self) self->FollowButtonAction();
    });
    row->followObject = follow->GetObject();
    // The three marks come back hidden from Mark, so a new row shows Follow until its relation is
    // applied.
    row->friendObject = Mark("FriendMark", front, "Friend", self);
    row->followingObject = Mark("FollowingMark", front, "Following", self);
    row->unfollowObject = Mark("UnfollowButton", front, "Unfollow", self);
}

// The static is set on the first call, so all four grids share one row prefab instead of building
// one each.
std::shared_ptr<const engine::Prefab> RowPrefab() {
    static auto prefab = CellPrefab(SocialFriendItem::kPrefab, BuildFriendItem);
    return prefab;
}

void BuildSocialPanel(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground, true);
    auto* view = root.AddComponent<SocialView>();
    // The tabs, total and pages all sit under this one object, because SocialView switches it off
    // as a whole while a sub view is open.
    Object* base = ShellLayout::Stretched("BasePanel", &root);
    view->basePanel = base;
    auto* bar = base->AddComponent<TabBarAnimationHandler>();
    view->tabBarAnimationHandler = bar;
    engine::Ref<TabBarAnimationHandler> barRef(bar);

    Object* tabs = ShellLayout::Box("Tabs", base, {0, 1000}, {kWidth, 120});
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    // The order must match SocialTab and the order array below, since the index of a key is also
    // the tab number given to SelectTab and the slot in allTabs.
    const std::array<const char*, 4> keys = {"Users", "Friends", "Followers", "Following"};
    for (int i = 0; i < 4; ++i) {
        // The centres come out at -525, -175, 175 and 525. Tabs 330 wide at a step of 350 leave 20
        // between neighbours.
        const float x = -525.0f + 350.0f * static_cast<float>(i);
        Object* tab = ShellLayout::Box(std::string("Tab") + keys[static_cast<size_t>(i)], tabs, {x, 0}, {330, 110});
        ShellLayout::AddImage(tab, theme::kSurface);
        auto* toggle = tab->AddComponent<engine::Toggle>();
        toggle->SetGroup(group);
        // The event also fires for the toggle that goes off, so the test on `on` keeps the tab
        // being left from selecting itself again.
        toggle->onValueChanged.Add([barRef, i](bool on) {
            if (on && barRef) barRef->SelectTab(i);
        });
        Words("Label", tab, {0, 0}, {310, 90}, theme::kBody, theme::kTextOnDark, keys[static_cast<size_t>(i)]);
        view->allTabs[static_cast<size_t>(i)] = toggle;
        // The bar's tabs and tabViews are filled in the same order, so one index means a toggle
        // and its own page.
        bar->tabs.push_back(toggle);
    }
    // Starts below the first tab, at that tab's x of -525. SocialView later slides it along x and
    // keeps this y.
    engine::Image* marker = Panel("TabMarker", tabs, {-525, -62}, {330, 12}, theme::kAccent);
    view->topTabSelectionTrans = marker->GetObject()->GetComponent<engine::RectTransform>();

    Object* total = ShellLayout::Box("TotalPanel", base, {0, 880}, {kWidth, 80});
    Words("Label", total, {-200, 0}, {500, 70}, theme::kCaption, theme::kTextMutedOnDark, "Total");
    view->totalFriendsCount = Words("Count", total, {200, 0}, {300, 70}, theme::kHeading, theme::kTextAccentOnDark);
    // The panel is hidden as a whole, label included; SocialView shows it for every tab but the
    // first.
    total->SetActive(false);

    const std::array<SocialTab, 4> order = {SocialTab::AllUsers, SocialTab::Friends, SocialTab::Followers,
                                            SocialTab::Following};
    // Pointers to the view's own fields, in tab order, let the loop below put each new list in its
    // field.
    std::array<engine::Ref<SocialUserTableView>*, 4> slots = {&view->allUsersTableView, &view->friendsTableView,
                                                              &view->followersTableView, &view->followingTableView};
    for (size_t i = 0; i < 4; ++i) {
        Object* page = ShellLayout::Stretched(std::string("Page") + keys[i], base);
        auto* list = page->AddComponent<SocialUserTableView>();
        engine::Ref<SocialUserTableView> listRef(list);
        list->currentTab = order[i];
        // All four lists write to this same text, which is why a list clears it when its tab shows
        // again and fills it from its own reply.
        list->totalCountText = view->totalFriendsCount;
        list->searchInputfield = accountlayout::SearchBox(page, {0, 760}, {kWidth, 110}, [listRef](const std::string& v) {
            if (listRef) listRef->OnTextValueChanged(v);
        });
        // The grid box reaches from y -1430 up to 670, which leaves 35 below the search box, whose
        // lower edge is at 705.
        engine::ScrollRect* scroll = cardgrid::ScrollBox(page, "Grid", {0, -380}, {kWidth, 2100});
        auto* grid = scroll->GetObject()->AddComponent<SocialNewTableView>();
        grid->scrollRect = scroll;
        grid->cellPrefab = RowPrefab();
        // One cell per line, as wide as the panel, turns the grid into a plain vertical list. With
        // the spacing of 14 a new row starts every 214.
        grid->cellsPerLine = 1;
        grid->cellWidth = kWidth;
        grid->cellHeight = kRowHeight;
        grid->spacing = 14;
        // Grid and list refer to each other: the grid reads users and asks for pages through
        // adataObject, and the list redraws through newTableView.
        grid->adataObject = list;
        list->newTableView = grid;
        list->nodata = Words("NoData", page, {0, 300}, {1200, 90}, theme::kBody, theme::kTextMutedOnDark, "NoUsers")->GetObject();
        list->nodata->SetActive(false);
        bar->tabViews.push_back(page->GetComponent<engine::RectTransform>());
        // Pages start hidden. A list asks for its users from Start and OnEnable, so turning its
        // page on is what begins the load.
        page->SetActive(false);
        *slots[i] = list;
    }
    // This text belongs to the screen, and SocialView hides it at each tab selection. The lists
    // switch the NoData text on their own page instead.
    view->noData = Words("NoData", base, {0, 0}, {1200, 90}, theme::kBody, theme::kTextMutedOnDark, "NoUsers")->GetObject();
    view->noData->SetActive(false);
}

// ---- another user's profile ----

void BuildFriendsProfile(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground, true);
    auto* view = root.AddComponent<OtherUserProfileView>();
    engine::Ref<OtherUserProfileView> self(view);

    Object* header = Panel("Header", &root, {0, 880}, {kWidth, 400}, theme::kSurface)->GetObject();
    view->profilePic = Panel("ProfilePic", header, {-530, 0}, {300, 300}, engine::Color::White());
    view->profilePic->sprite = CardLook::Solid("OtherProfilePic", theme::kSurfaceRaised);
    // The normal and VIP backgrounds share one place, and the name text is created after both, so
    // it stays readable over whichever is active.
    view->normal_profileNameBG = Panel("NameBG", header, {60, 120}, {760, 100}, theme::kSurfaceRaised);
    view->vip_profileNameBG = Panel("VipNameBG", header, {60, 120}, {760, 100}, theme::kVipSurface);
    view->vip_profileNameBG->GetObject()->SetActive(false);
    view->vip_nameTextColor = theme::kTextOnVip;
    view->playerNameText = Words("PlayerName", header, {60, 120}, {740, 80}, theme::kTitle, theme::kTextOnDark);
    view->teamLogo = Panel("TeamLogo", header, {-280, 30}, {70, 70}, engine::Color::White());
    view->teamNameText = Words("TeamName", header, {100, 30}, {640, 56}, theme::kCaption, theme::kTextMutedOnDark);
    Words("LevelLabel", header, {-200, -60}, {200, 60}, theme::kCaption, theme::kTextMutedOnDark, "Level");
    view->levelNumber = Words("LevelNumber", header, {-40, -60}, {120, 60}, theme::kHeading, theme::kTextAccentOnDark);

    Object* figures = ShellLayout::Box("Figures", &root, {0, 560}, {kWidth, 200});
    view->cardsCountText = Figure(figures, "Cards", -420, "Cards");
    view->tradeCountText = Figure(figures, "Trades", 0, "Trades");
    view->achievementCountText = Figure(figures, "AchievementCount", 420, "Achievements");

    // Created without a label key because the words depend on the relation to this user;
    // socialrules has the keys for it.
    view->followButton = Press("FollowButton", &root, {-340, 390}, {560, 120}, "", [self] {
        if (self) self->FollowButtonAction();
    });
    // Looked up once and kept, so the view can change the words without searching the button
    // again.
    view->followButtonText = view->followButton->GetObject()->GetComponentInChildren<engine::Text>();
    engine::Button* trade = Press("TradeButton", &root, {340, 390}, {560, 120}, "Trade", [self] {
        if (self) self->OnTradeButtonAction();
    });
    if (auto* image = trade->GetObject()->GetComponent<engine::Image>()) image->color = theme::kAccent;
    if (auto* label = trade->GetObject()->GetComponentInChildren<engine::Text>()) label->color = theme::kTextOnAccent;

    engine::Button* cardsTab = Press("CardsTab", &root, {-340, 275}, {560, 110}, "Cards", [self] {
        if (self) self->UserAllCardsButtonAction();
    });
    engine::Button* wishTab = Press("WishListTab", &root, {340, 275}, {560, 110}, "WishList", [self] {
        if (self) self->UserWishlistButtonAction();
    });
    // Cards goes in before the wish list, so index 0 of the view's tabs is cards and index 1 the
    // wish list.
    for (engine::Button* b : {cardsTab, wishTab}) {
        if (auto* image = b->GetObject()->GetComponent<engine::Image>()) image->color = theme::kSurfaceRaised;
        if (auto* label = b->GetObject()->GetComponentInChildren<engine::Text>()) label->color = theme::kTextOnDark;
        view->tabs.push_back(b);
    }

    view->cardsTableFrame = Panel("CardsFrame", &root, {0, -560}, {kWidth, 1540}, theme::kSurface);
    // Both frame sprites are made here, so switching between normal and VIP is a change of sprite
    // on the one frame image.
    view->normal_cardsTableFrame = CardLook::Solid("CardsFrame", theme::kSurface);
    view->vip_cardsTableFrame = CardLook::Solid("VipCardsFrame", theme::kVipSurface);
    // The box is a sibling of the frame with the same centre. Its 1300 by 1500 inside 1400 by 1540
    // leaves a margin of 50 at the sides and 20 above and below.
    engine::ScrollRect* scroll = cardgrid::ScrollBox(&root, "Grid", {0, -560}, {1300, 1500});
    auto* grid = scroll->GetObject()->AddComponent<GridFriendCardsTable>();
    grid->scrollRect = scroll;
    grid->cellPrefab = CellPrefab("Prefabs/User_Profile/FriendCardCell", cardgrid::BuildCardCell);
    // Four cards of 300 and three gaps of 24 take 1272 of the box's 1300; a fifth card would not
    // fit.
    grid->cellsPerLine = 4;
    grid->cellWidth = kCardW;
    grid->cellHeight = kCardH;
    grid->spacing = kCardGap;
    grid->adataObject = view;
    view->tableView = grid;
    // The grid and the NoCards text both start hidden, so a fresh profile shows neither cards nor
    // a claim that there are none.
    scroll->GetObject()->SetActive(false);
    view->noDataObject = Words("NoCards", &root, {0, -300}, {1200, 90}, theme::kBody, theme::kTextMutedOnDark, "NoCards")->GetObject();
    view->noDataObject->SetActive(false);
}
}  // namespace

void RegisterSocialPrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(SocialView::kPrefab, BuildSocialPanel);
    // RowPrefab passes the same key and builder to CellPrefab, so rows loaded by key and rows in
    // the grids have one layout.
    resources.RegisterPrefab(SocialFriendItem::kPrefab, BuildFriendItem);
    resources.RegisterPrefab(OtherUserProfileView::kPrefab, BuildFriendsProfile);
}
