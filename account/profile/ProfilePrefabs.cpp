/*
 * Builds the profile screens' object trees in code and registers each builder under the key its
 * prefab is loaded by. Each builder sizes the root, adds the view component, creates the children
 * and stores them in the component's fields, which the view later fills with data. Button handlers
 * capture a Ref to the component and check it before calling. Parts that only some states show are
 * created switched off. Positions given to the layout helpers are offsets from the parent's centre
 * with y upwards, so the blocks of a panel have to be kept apart by hand.
 */
#include "account/profile/ProfilePrefabs.h"

#include <functional>
#include <memory>
#include <string>

#include "account/AccountLayout.h"
#include "account/profile/AchievementCell.h"
#include "account/profile/AchievementController.h"
#include "account/profile/AchievementsViewController.h"
#include "account/profile/BadgeCellView.h"
#include "account/profile/BadgeScrollView.h"
#include "account/profile/LevelUpView.h"
#include "account/profile/ProfileView.h"
#include "app/root/DataHandler.h"
#include "app/screens/ShellLayout.h"
#include "cards/CardLook.h"
#include "cards/CollectionStatusViews.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/Theme.h"

namespace {
using engine::Object;
using engine::Vector2;

// Shared by the achievement cell, the profile header, the figures row and the collection list, so
// changing it means rechecking the fixed offsets inside them, such as the five figures 280 apart
// that fill exactly 1400.
constexpr float kWidth = 1400;

using accountlayout::Column;
using accountlayout::Figure;
using accountlayout::Panel;
using accountlayout::Press;
using accountlayout::Words;

// ---- achievements ----

void BuildBadge(Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {230, 210};
    ShellLayout::AddImage(&root, theme::kSurfaceRaised, false);
    auto* badge = root.AddComponent<BadgeCellView>();
    badge->activeObject = Panel("Active", &root, {0, 0}, {230, 210}, theme::kSurface)->GetObject();
    badge->activeObject->SetActive(false);
    badge->totalCountText = Words("Target", &root, {0, 60}, {200, 60}, theme::kHeading, theme::kTextOnDark);
    engine::Image* track = Panel("Track", &root, {0, 10}, {190, 20}, theme::kBackground);
    engine::Image* bar = Panel("Bar", track->GetObject(), {0, 0}, {190, 20}, theme::kAccent);
    // Filled lets a fillAmount from 0 to 1 cut the bar horizontally, so progress does not have to
    // touch its size; at 0.5 about 95 of the 190 units show.
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    badge->progressBar = bar;
    engine::Image* reward = Panel("RewardImage", &root, {-55, -55}, {60, 60}, engine::Color::White());
    reward->GetObject()->SetActive(false);
    badge->rewardImage = reward;
    badge->rewardText = Words("Reward", &root, {30, -55}, {130, 56}, theme::kCaption, theme::kTextAccentOnDark);
    badge->coinsSprite = CardLook::Solid("BadgeCoins", theme::kAccent);
    badge->xpSprite = CardLook::Solid("BadgeXp", theme::kPrimary);
    badge->packSprite = CardLook::Solid("BadgePack", theme::kDanger);
    badge->tickObject = Panel("Tick", &root, {85, 75}, {40, 40}, theme::kPrimary)->GetObject();
    badge->tickObject->SetActive(false);
}

void BuildAchievementCell(Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kWidth, 420};
    ShellLayout::AddImage(&root, theme::kSurface, false);
    auto* cell = root.AddComponent<AchievementCell>();
    engine::Ref<AchievementCell> self(cell);
    cell->thumbnail = Panel("Thumbnail", &root, {-590, 120}, {150, 150}, engine::Color::White());
    cell->thumbnail->sprite = CardLook::Solid("AchievementThumbnail", theme::kSurfaceRaised);
    engine::Image* titleBG = Panel("TitleBG", &root, {-180, 130}, {600, 90}, theme::kSurfaceRaised);
    cell->titleBG = titleBG->GetObject()->GetComponent<engine::RectTransform>();
    cell->title = Words("Title", &root, {-180, 130}, {600, 80}, theme::kHeading, theme::kTextOnDark);
    // A bare marker at the claim button's centre, giving the cell a position for the experience
    // animation; move it together with the button.
    cell->xpAnimationPosition = engine::RectTransform::Ensure(ShellLayout::Box("XpAnimation", &root, {560, 130}, {10, 10}));
    cell->claimButton = Press("ClaimButton", &root, {560, 130}, {240, 100}, "Claim", [self] {
        if (self) self->OnClaimAction();
    });
    // The strip is 1360 wide. Five badges of 230 with 16 between them take 1214 and fit; a sixth
    // brings the row to 1460, so it has to scroll.
    Object* strip = ShellLayout::Box("Badges", &root, {0, -85}, {kWidth - 40, 230});
    // The mask clips the badges to the strip and needs an image to define its shape; that image is
    // clear and not drawn itself.
    strip->AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(strip, theme::kClear, true);
    auto* scroll = strip->AddComponent<BadgeScrollView>();
    scroll->vertical = false;
    Object* content = Object::Create("Content", strip);
    auto* rect = engine::RectTransform::Ensure(content);
    // Anchored to the strip's left edge over its full height, with the pivot on that edge, so the
    // row grows to the right as badges are added.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0, 1};
    rect->pivot = {0, 0.5f};
    rect->sizeDelta = {0, 0};
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 16;
    // The group only places the badges: with control and expansion off they keep the 230 by 210
    // that BuildBadge gives them.
    row->childControlWidth = false;
    row->childForceExpandWidth = false;
    row->childControlHeight = false;
    row->childForceExpandHeight = false;
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    // Widens the content to the sum of its badges; its own width starts at 0, and the scroll range
    // follows from it.
    content->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = rect;
    cell->content = rect;
    cell->horizontalScroll = scroll;
    // Added last so that it draws over the whole cell, and switched off until loading starts.
    Object* loading = ShellLayout::Box("Loading", &root, {0, 0}, {kWidth, 420});
    ShellLayout::AddImage(loading, theme::kScrimLight, true);
    Words("Label", loading, {0, 0}, {600, 80}, theme::kBody, theme::kTextOnDark, "Loading");
    loading->SetActive(false);
    cell->loadingAnimator = loading;
}

void BuildAchievementsPanel(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground, true);
    auto* view = root.AddComponent<AchievementsViewController>();
    Words("Heading", &root, {0, 1060}, {1200, 90}, theme::kTitle, theme::kTextOnDark, "Achievements");
    Object* content = nullptr;
    view->scrollView = Column(&root, "List", {0, -130}, {kWidth + 40, 2240}, 24, &content);
    view->content = engine::RectTransform::Ensure(content);
    view->noAchivementsObject =
        Words("NoAchievements", &root, {0, 300}, {1200, 90}, theme::kBody, theme::kTextMutedOnDark, "NoAchievements")
            ->GetObject();
    view->noAchivementsObject->SetActive(false);
}

// ---- own profile ----

void BuildProfilePanel(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kBackground, true);
    auto* view = root.AddComponent<ProfileView>();
    engine::Ref<ProfileView> self(view);
    // Everything visible except the background hangs from this child, so ProfileView can hide it
    // under a sub view while the root and its component stay active.
    Object* profile = ShellLayout::Stretched("UserProfile", &root);
    view->userProfile = profile;

    // From the top, the header spans 1200 to 800, the figures 780 to 580, the achievement 440 to
    // 20 and the collections -110 to -1410, with headings in the gaps. A taller block has to push
    // down the ones below it.
    Object* header = Panel("Header", profile, {0, 1000}, {kWidth, 400}, theme::kSurface)->GetObject();
    view->profilePic = Panel("ProfilePic", header, {-530, 0}, {300, 300}, engine::Color::White());
    view->profilePic->sprite = CardLook::Solid("ProfilePicPending", theme::kSurfaceRaised);
    view->playerNameText = Words("PlayerName", header, {60, 120}, {760, 80}, theme::kTitle, theme::kTextOnDark);
    view->teamNameText = Words("TeamName", header, {60, 45}, {760, 56}, theme::kCaption, theme::kTextMutedOnDark);
    Words("LevelLabel", header, {-240, -40}, {180, 60}, theme::kCaption, theme::kTextMutedOnDark, "Level");
    view->levelNumber = Words("LevelNumber", header, {-100, -40}, {100, 60}, theme::kHeading, theme::kTextAccentOnDark);
    engine::Image* track = Panel("LevelTrack", header, {60, -120}, {760, 34}, theme::kSurfaceRaised);
    engine::Image* bar = Panel("LevelBar", track->GetObject(), {0, 0}, {760, 34}, theme::kAccent);
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    // Empty until UpdateLevelBar has the level's end points; a filled image could otherwise start
    // out full.
    bar->fillAmount = 0;
    view->levelProgressBar = bar;
    Press("EditButton", header, {570, 120}, {200, 100}, "Edit", [self] {
        if (self) self->OnEditAction();
    });

    Object* figures = ShellLayout::Box("Figures", profile, {0, 680}, {kWidth, 200});
    view->coinsCountText = Figure(figures, "Coins", -560, "Coins");
    view->cardsCountText = Figure(figures, "Cards", -280, "Cards");
    view->xpCountText = Figure(figures, "Xp", 0, "Experience");
    view->tradeCountText = Figure(figures, "Trades", 280, "Trades");
    view->achievementCountText = Figure(figures, "AchievementCount", 560, "Achievements");

    Words("AchievementHeading", profile, {-300, 500}, {800, 70}, theme::kHeading, theme::kTextOnDark, "Achievements");
    Press("SeeAllButton", profile, {560, 500}, {260, 100}, "SeeAll", [self] {
        if (self) self->OnSeeAllTapAction();
    });
    // Same size as the achievement cell, which is put in here when the player has one; otherwise
    // ShowAchievement shows the label below in its place.
    view->achievementCellTrans = ShellLayout::Box("AchievementPlace", profile, {0, 230}, {kWidth, 420});
    view->noAchievementsObject = Words("NoAchievements", view->achievementCellTrans.Get(), {0, 0}, {1200, 90},
                                       theme::kBody, theme::kTextMutedOnDark, "NoAchievements")
                                     ->GetObject();
    view->noAchievementsObject->SetActive(false);

    Words("CollectionsHeading", profile, {-300, -50}, {800, 70}, theme::kHeading, theme::kTextOnDark, "Collections");
    Object* content = nullptr;
    Column(profile, "Collections", {0, -760}, {kWidth, 1300}, 16, &content);
    // Despite its name this is the column's content object: ShowCollections makes the collection
    // rows its children.
    view->achievementsScroll = content;
    view->_collectionCell = CollectionDetails::kRowPrefab;
}

// ---- level up ----

void BuildLevelUpPopUp(Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, theme::kScrim, true);
    auto* view = root.AddComponent<LevelUpView>();
    engine::Ref<LevelUpView> self(view);
    Object* panel = Panel("Panel", &root, {0, 0}, {1100, 900}, theme::kSurface)->GetObject();
    Words("Heading", panel, {0, 330}, {1000, 90}, theme::kTitle, theme::kTextAccentOnDark, "Congratulations");
    view->levelNo = Words("LevelNo", panel, {0, 210}, {1000, 80}, theme::kHeading, theme::kTextOnDark);
    const char* names[] = {"XP1", "XP2", "XP3"};
    engine::Ref<engine::Text>* slots[] = {&view->XP1, &view->XP2, &view->XP3};
    for (int i = 0; i < 3; ++i) {
        // The three boxes sit at x -340, 0 and 340; at 300 wide they leave gaps of 40 and reach
        // 490 to either side, inside the panel's 550.
        Object* box = Panel(names[i], panel, {-340.0f + 340.0f * static_cast<float>(i), 0}, {300, 220}, theme::kSurfaceRaised)
                          ->GetObject();
        Words("Label", box, {0, 60}, {260, 56}, theme::kSmall, theme::kTextMutedOnDark, "Experience");
        *slots[i] = Words("Value", box, {0, -30}, {260, 90}, theme::kDisplay, theme::kTextAccentOnDark);
    }
    Press("OkButton", panel, {0, -320}, {400, 120}, "Ok", [self] {
        if (self) self->OnOkayAction();
    });
}
}  // namespace

// Has to run before anything loads these keys. The keys come from the classes that own them, so a
// loader and this table share one definition.
void RegisterProfilePrefabs(engine::Resources& resources) {
    resources.RegisterPrefab(ProfileView::kPrefab, BuildProfilePanel);
    resources.RegisterPrefab(AchievementController::kCellPrefab, BuildAchievementCell);
    resources.RegisterPrefab(AchievementCell::kBadgePrefab, BuildBadge);
    resources.RegisterPrefab(AchievementsViewController::kPrefab, BuildAchievementsPanel);
    resources.RegisterPrefab(DataHandler::kLevelUpPopUp, BuildLevelUpPopUp);
}
