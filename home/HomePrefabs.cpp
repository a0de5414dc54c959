#include "home/HomePrefabs.h"

#include <memory>
#include <string>

#include "home/ADSBannersView.h"
#include "home/BannerItem.h"
#include "app/screens/ComingSoonButton.h"
#include "home/HomeBannerMessages.h"
#include "home/HomeMiddleInfiniteScroll.h"
#include "home/HomeInsertCell.h"
#include "home/HomeInsertViewController.h"
#include "home/HomeView.h"
#include "home/InboxView.h"
#include "home/RewardsNotificationBar.h"
#include "app/root/ScoreUpdateHandler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/ScrollList.h"
#include "store/RewardData.h"
#include "app/vip/VIPTimerTexts.h"
#include "trade/HomeTradeViewController.h"
#include "trade/TradeCellPrefab.h"
#include "app/localization/TextLocalizer.h"
#include "ui/Theme.h"
#include "home/NewsFeedCell.h"
#include "home/NewsFeedViewController.h"
#include "home/NotificationCellView.h"
#include "home/NotificationTableView.h"
#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/KeyedPooler.h"
#include "ui/LayoutAnchor.h"
#include "ui/Panel.h"
#include "ui/TableView.h"
#include "ui/Artwork.h"
#include "ui/Theme.h"

namespace {
constexpr float kWidth = 1536;
constexpr float kListHeight = 2200;
constexpr float kNewsCellHeight = 360;
constexpr float kAlertCellHeight = 260;
constexpr engine::Color kInk = theme::kTextOnLight;  // on kCard
constexpr engine::Color kCard = theme::kLight;

// The base every list cell needs: its rect, anchor and panel.
void CellBase(engine::Object& root, float height) {
    auto* rect = engine::RectTransform::Ensure(&root);
    rect->sizeDelta = {kWidth - 80, height};
    root.AddComponent<LayoutAnchor>();
    root.AddComponent<Panel>();
}

// "Thumbnail", "HeadLine" and "Date" on a tappable card.
void BuildNewsFeedCell(engine::Object& root) {
    CellBase(root, kNewsCellHeight);
    engine::Image* background = ShellLayout::AddImage(&root, kCard);
    auto* cell = root.AddComponent<NewsFeedCell>();
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = background;
    engine::Ref<NewsFeedCell> self(cell);
    button->onClick.Add([self] {
        if (self) self->OnTapNewsFeed();
    });
    engine::Object* thumb = ShellLayout::Box("Thumbnail", &root, {-520, 0}, {360, 300});
    cell->thumbnail = ShellLayout::AddImage(thumb, theme::kPicture, false);
    cell->thumbnail->SetEnabled(false);
    cell->headLine = ShellLayout::AddText(ShellLayout::Box("HeadLine", &root, {190, 50}, {980, 180}), theme::kHeading, kInk);
    cell->date = ShellLayout::AddText(ShellLayout::Box("Date", &root, {190, -120}, {980, 60}), theme::kCaption, kInk);
}

// A vertical scroll view "List" with "Viewport/Content", a pool of the given
// cells and a recycling list over it.
TableView* BuildList(engine::Object* parent, engine::Vector2 position, engine::Vector2 size,
                     std::shared_ptr<engine::Prefab> cell, int cellHeight) {
    return ScrollList::Build(parent, "List", position, size, std::move(cell), cellHeight);
}

std::shared_ptr<engine::Prefab> CellPrefab(const std::string& name, void (*build)(engine::Object&)) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->path = "Prefabs/Home/" + name;
    prefab->name = name;
    prefab->build = build;
    return prefab;
}

// The news pane: "Content" holding the list and "LoadMore"; "WebView" kept for the cells.
void BuildNewsFeed(engine::Object& root) {
    auto* rect = engine::RectTransform::Ensure(&root);
    rect->sizeDelta = {kWidth, kListHeight + 200};
    engine::Object* content = ShellLayout::Stretched("Content", &root);
    TableView* list = BuildList(content, {0, 100}, {kWidth, kListHeight},
                                CellPrefab("NewsFeedCell", BuildNewsFeedCell), static_cast<int>(kNewsCellHeight + 20));
    auto* view = root.AddComponent<NewsFeedViewController>();
    view->tableView = list;
    view->scrollRect = list->GetObject()->GetComponent<engine::ScrollRect>();
    view->content = content;
    engine::Text* label = nullptr;
    engine::Button* more =
        ShellLayout::MakeButton("LoadMore", content, {0, -kListHeight / 2 - 20}, {600, 140}, &label);
    label->text = "+";
    engine::Ref<NewsFeedViewController> self(view);
    more->onClick.Add([self] {
        if (self) self->LoadMoreAction();
    });
    view->loadMoreObject = more->GetObject();
    engine::Object* web = ShellLayout::Stretched("WebView", &root);
    web->SetActive(false);
    view->webViewObject = web;
}
// "Level/LevelNo", "Friend/Name", "Friend/Relation", "Picture", "Description",
// "SentTime" and "RightIcon" on a tappable row.
void BuildNotificationCell(engine::Object& root) {
    CellBase(root, kAlertCellHeight);
    engine::Image* background = ShellLayout::AddImage(&root, kCard);
    auto* cell = root.AddComponent<NotificationCellView>();
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = background;
    engine::Ref<NotificationCellView> self(cell);
    button->onClick.Add([self] {
        if (self) self->OnButtonAction();
    });
    cell->profileImage =
        ShellLayout::AddImage(ShellLayout::Box("Picture", &root, {-600, 0}, {200, 200}), theme::kPicture, false);
    engine::Object* level = ShellLayout::Box("Level", &root, {-470, -70}, {90, 90});
    ShellLayout::AddImage(level, theme::kAccent, false);
    cell->levelObject = level;
    cell->levelNo_Text = ShellLayout::AddText(ShellLayout::Stretched("LevelNo", level), theme::kCaption, kInk);
    engine::Object* person = ShellLayout::Box("Friend", &root, {-60, 70}, {700, 70});
    cell->friendObject = person;
    cell->friendNameText = ShellLayout::AddText(ShellLayout::Box("Name", person, {-150, 0}, {400, 70}), theme::kBody, kInk);
    cell->relationText = ShellLayout::AddText(ShellLayout::Box("Relation", person, {250, 0}, {300, 70}), theme::kCaption, kInk);
    cell->descriptionText =
        ShellLayout::AddText(ShellLayout::Box("Description", &root, {-20, -30}, {780, 130}), theme::kCaption, kInk);
    cell->sentTimeText = ShellLayout::AddText(ShellLayout::Box("SentTime", &root, {480, 80}, {260, 60}), theme::kSmall, kInk);
    cell->rightIcon =
        ShellLayout::AddImage(ShellLayout::Box("RightIcon", &root, {600, -30}, {120, 120}), theme::kPicture, false);
    auto icon = [](const char* name) { return artwork::Sprite(std::string("Images/Inbox/") + name, {128, 128}); };
    cell->tradeSprite = icon("trade");
    cell->chatSprite = icon("chat");
    cell->contestSprite = icon("contest");
    cell->socialSprite = icon("social");
}

// The inbox: the "AlertsTab" and "NewsTab" buttons under a moving "Glow", the
// "Alerts" pane (list and "NoData") and the "NewsFeed" pane.
void BuildInbox(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kWidth, 2732};
    auto* view = root.AddComponent<InboxView>();
    engine::Object* content = ShellLayout::Stretched("Content", &root);
    view->content = content;
    engine::Object* tabs = ShellLayout::Box("Tabs", content, {0, 1100}, {kWidth, 160});
    engine::Object* glow = ShellLayout::Box("Glow", tabs, {InboxView::kAlertsX, -60}, {560, 12});
    ShellLayout::AddImage(glow, theme::kAccent, false);
    view->glowTrans = engine::RectTransform::Ensure(glow);
    engine::Ref<InboxView> self(view);
    engine::Text* label = nullptr;
    ShellLayout::MakeButton("AlertsTab", tabs, {InboxView::kAlertsX, 10}, {560, 120}, &label)->onClick.Add([self] {
        if (self) self->TapAction(0);
    });
    label->text = "INBOX";
    ShellLayout::MakeButton("NewsTab", tabs, {InboxView::kNewsX, 10}, {560, 120}, &label)->onClick.Add([self] {
        if (self) self->TapAction(1);
    });
    label->text = "NEWS";

    engine::Object* alerts = ShellLayout::Box("Alerts", content, {0, -100}, {kWidth, kListHeight + 200});
    auto* table = alerts->AddComponent<NotificationTableView>();
    table->tableView = BuildList(alerts, {0, 0}, {kWidth, kListHeight},
                                 CellPrefab("NotificationCell", BuildNotificationCell),
                                 static_cast<int>(kAlertCellHeight + 20));
    engine::Object* empty = ShellLayout::Box("NoData", alerts, {0, 0}, {1200, 200});
    ShellLayout::AddText(empty, theme::kHeading, theme::kTextOnDark)->text = "-";
    empty->SetActive(false);
    table->noDataObject = empty;
    view->alerts = alerts;

    engine::Object* news = ShellLayout::Box("NewsFeed", content, {0, -100}, {kWidth, kListHeight + 200});
    BuildNewsFeed(*news);
    news->SetActive(false);
    view->newsFeed = news;
}
// A banner page 1536 wide with its hidden "Icon"; a tap opens its target.
void BuildBannerItem(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kWidth, 640};
    engine::Image* background = ShellLayout::AddImage(&root, theme::kSurfaceRaised);
    auto* page = root.AddComponent<BannerItem>();
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = background;
    engine::Ref<BannerItem> self(page);
    button->onClick.Add([self] {
        if (self) self->TapAction();
    });
    engine::Object* icon = ShellLayout::Stretched("Icon", &root);
    page->icon = ShellLayout::AddImage(icon, theme::kPicture, false);
    page->icon->preserveAspect = true;
    icon->SetActive(false);
}

// The VIP page that leads the carousel of a VIP user, at its own place.
void BuildVipItem(engine::Object& root) {
    auto* rect = engine::RectTransform::Ensure(&root);
    rect->sizeDelta = {kWidth, 640};
    ShellLayout::AddImage(&root, theme::kVipSurface);
    constexpr engine::Color gold = theme::kVipAccent;
    ShellLayout::AddText(ShellLayout::Box("Text", &root, {0, 80}, {kWidth, 200}), theme::kDisplay, gold)->text = "VIP";
    // The VIP time left, from the root object's VIP timer.
    engine::Object* timer = ShellLayout::Box("Timer", &root, {0, -100}, {kWidth, 140});
    timer->AddComponent<VIPBannerTimerView>()->timerText = ShellLayout::AddText(timer, theme::kTitle, gold);
}

// The ad-banner panel: "Scroll" (the pager, hidden until banners arrive) over "Scroll/Content".
void BuildAdsBanners(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kWidth, 640};
    auto* view = root.AddComponent<ADSBannersView>();
    engine::Object* scroll = ShellLayout::Stretched("Scroll", &root);
    scroll->AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(scroll, theme::kMaskShape);
    engine::Object* content = ShellLayout::Box("Content", scroll, {0, 0}, {kWidth, 640});
    auto* pager = scroll->AddComponent<AdsInfinitePageScroll>();
    pager->panel = engine::RectTransform::Ensure(content);
    view->content = content;
    view->bannerAddsScrollObject = scroll;
}

// The middle carousel: "Title", three pages under "Pages" and their "Dots".
void BuildMiddleCarousel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kWidth, 820};
    // The pages beside the shown one wait off screen; the mask keeps them out of sight.
    root.AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(&root, theme::kMaskShape, false);
    engine::Object* pages = ShellLayout::Box("Pages", &root, {0, -40}, {kWidth, 700});
    auto* pager = root.AddComponent<HomeMiddleInfiniteScroll>();
    pager->panel = engine::RectTransform::Ensure(pages);
    pager->totalCount = 3;
    pager->titleText = ShellLayout::AddText(ShellLayout::Box("Title", &root, {0, 370}, {1200, 80}), theme::kTitle, theme::kTextOnDark);
    engine::Ref<HomeMiddleInfiniteScroll> self(pager);
    const char* names[] = {"Trade", "PackBattle", "Achievements"};
    const char* pictures[] = {"Images/Home/trade", "Images/Home/packBattle", "Images/Home/achievements"};
    pager->unSelectedSprite = artwork::Sprite("Images/Common/dotUnselected", {32, 32});
    pager->selectedSprite = artwork::Sprite("Images/Common/dotSelected", {32, 32});
    for (int i = 0; i < 3; ++i) {
        engine::Text* label = nullptr;
        engine::Button* page = ShellLayout::MakeButton(names[i], pages, {kWidth * static_cast<float>(i), 0}, {1400, 680}, &label);
        page->onClick.Add([self, i] {
            if (self) self->SelectItemAction(i);
        });
        // The page is its picture; the title above names it.
        engine::Image* picture = page->GetObject()->GetComponent<engine::Image>();
        picture->sprite = artwork::Sprite(pictures[i], {1400, 680});
        picture->color = theme::kPicture;
        label->GetObject()->SetActive(false);
        engine::Object* dot = ShellLayout::Box("Dot" + std::to_string(i), &root, {-60.0f + 60.0f * i, -390}, {30, 30});
        pager->pageDots.push_back(ShellLayout::AddImage(dot, theme::kPicture));
        dot->AddComponent<engine::Button>()->onClick.Add([self, i] {
            if (self) self->SelectView(i);
        });
    }
}

// One ticker message: a "Message" text sized to its line.
void BuildBannerMessageCell(engine::Object& root) {
    auto* rect = engine::RectTransform::Ensure(&root);
    rect->anchorMin = rect->anchorMax = {0, 0.5f};
    rect->pivot = {0, 0.5f};
    rect->sizeDelta = {600, 90};
    auto* cell = root.AddComponent<HomeBannerMessageCell>();
    cell->messageText = ShellLayout::AddText(ShellLayout::Stretched("Message", &root), theme::kHeading, theme::kTextOnDark);
}

// The ticker strip: "Content" moves left under a mask.
void BuildBannerMessages(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kWidth, 110};
    root.AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(&root, theme::kSurface);
    engine::Object* content = engine::Object::Create("Content", &root);
    auto* rect = engine::RectTransform::Ensure(content);
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0, 1};
    rect->pivot = {0, 0.5f};
    rect->sizeDelta = {0, 0};
    auto* ticker = root.AddComponent<HomeBannerMessages>();
    ticker->content = content;
    ticker->contentRectTrans = rect;
}

void BuildComingSoon(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {700, 300};
    engine::Image* background = ShellLayout::AddImage(&root, theme::kDisabled);
    auto* soon = root.AddComponent<ComingSoonButton>();
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = background;
    engine::Ref<ComingSoonButton> self(soon);
    button->onClick.Add([self] {
        if (self) self->OnTapAction();
    });
}
// One insert page: "Icon", "Card", "PlayerName", "Info", "Count", "Cards" and
// the "Chase" button text.
void BuildInsertCell(engine::Object& root) {
    CellBase(root, 700);
    engine::RectTransform::Ensure(&root)->sizeDelta = {1400, 700};
    engine::Image* background = ShellLayout::AddImage(&root, kCard);
    auto* cell = root.AddComponent<HomeInsertCell>();
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = background;
    engine::Ref<HomeInsertCell> self(cell);
    button->onClick.Add([self] {
        if (self) self->OnSelectCell();
    });
    cell->iconImage =
        ShellLayout::AddImage(ShellLayout::Box("Icon", &root, {-520, 180}, {220, 220}), theme::kPicture, false);
    cell->cardImage =
        ShellLayout::AddImage(ShellLayout::Box("Card", &root, {480, 0}, {340, 480}), theme::kPicture, false);
    cell->playerName = ShellLayout::AddText(ShellLayout::Box("PlayerName", &root, {-120, 230}, {600, 80}), theme::kHeading, kInk);
    cell->infoText = ShellLayout::AddText(ShellLayout::Box("Info", &root, {-120, 120}, {700, 120}), theme::kCaption, kInk);
    cell->cardsCountText = ShellLayout::AddText(ShellLayout::Box("Count", &root, {-420, -60}, {200, 120}), theme::kFigure, kInk);
    cell->cardsText = ShellLayout::AddText(ShellLayout::Box("Cards", &root, {-120, -60}, {500, 80}), theme::kBody, kInk);
    // The chase caption reads as a button: light text on the primary colour.
    ShellLayout::AddImage(ShellLayout::Box("ChaseBack", &root, {-120, -240}, {700, 110}), theme::kPrimary, false);
    cell->buttonText =
        ShellLayout::AddText(ShellLayout::Box("Chase", &root, {-120, -240}, {700, 110}), theme::kHeading, theme::kTextOnPrimary);
}

// The inserts carousel: "Pages" under a mask, and the "NoInserts" placeholder with its button.
void BuildInserts(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {kWidth, 760};
    root.AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(&root, theme::kMaskShape);
    engine::Object* pages = ShellLayout::Box("Pages", &root, {0, 0}, {kWidth, 760});
    auto* pager = root.AddComponent<HomeInsertViewController>();
    pager->panel = engine::RectTransform::Ensure(pages);
    pager->insertCellCache = CellPrefab("InsertCell", BuildInsertCell);
    engine::Text* label = nullptr;
    engine::Ref<HomeInsertViewController> self(pager);
    engine::Button* empty = ShellLayout::MakeButton("NoInserts", &root, {0, 0}, {1200, 400}, &label);
    empty->onClick.Add([self] {
        if (self) self->OnNoInsertButtonAction();
    });
    label->text = "TRADE";
    pager->noInsertsObject = empty->GetObject();
}
constexpr const char* kXpController = "Animations/Home/XPAnimationPanel";
constexpr const char* kRewardsController = "Animations/Home/RewardsNotificationBar";

engine::AnimatorTransition OnTrigger(const char* from, const char* to, const char* trigger) {
    return {from, to, {{engine::AnimatorConditionMode::If, trigger, 0}}, false, 1.0f, false};
}

// Idle until "Launch"; the launch pops the panel in and out and then reports its end.
std::shared_ptr<engine::AnimatorController> XpController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "XPAnimationPanel";
    controller->parameters.push_back({"Launch", engine::AnimatorParameterType::Trigger});
    engine::AnimatorLayer layer;
    engine::AnimatorState idle{"Idle", 1.0f, true, 1.0f, {}, nullptr};
    engine::AnimatorState launch{"Launch", 2.0f, false, 1.0f, {{1.99f, "OnAnimationFinished", {}}},
                                 [](engine::Object& o, float t) {
                                     const float s = t < 0.15f ? t / 0.15f : t > 0.85f ? (1 - t) / 0.15f : 1.0f;
                                     engine::RectTransform::Ensure(&o)->localScale = {s, s, 1};
                                 }};
    layer.states = {idle, launch};
    layer.defaultState = "Idle";
    layer.transitions = {OnTrigger("", "Launch", "Launch"), {"Launch", "Idle", {}, true, 1.0f, false}};
    controller->layers.push_back(std::move(layer));
    return controller;
}

constexpr const char* kHomePanelController = "Animations/Home/HomePanel";

// Idle until "Launch"; the launch asks for the card-hunt settings half-way through.
std::shared_ptr<engine::AnimatorController> HomePanelController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "HomePanel";
    controller->parameters.push_back({"Launch", engine::AnimatorParameterType::Trigger});
    engine::AnimatorLayer layer;
    engine::AnimatorState idle{"Idle", 1.0f, true, 1.0f, {}, nullptr};
    engine::AnimatorState launch{"Launch", 1.0f, false, 1.0f, {{0.5f, "DownloadCardHunterSettings", {}}}, nullptr};
    layer.states = {idle, launch};
    layer.defaultState = "Idle";
    layer.transitions = {OnTrigger("", "Launch", "Launch"), {"Launch", "Idle", {}, true, 1.0f, false}};
    controller->layers.push_back(std::move(layer));
    return controller;
}

// Hidden, "Show" slides in and reports its end, "Hide" slides out.
std::shared_ptr<engine::AnimatorController> RewardsController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "RewardsNotificationBar";
    controller->parameters.push_back({"Show", engine::AnimatorParameterType::Trigger});
    controller->parameters.push_back({"Hide", engine::AnimatorParameterType::Trigger});
    auto slide = [](float from, float to) {
        return [from, to](engine::Object& o, float t) {
            engine::RectTransform::Ensure(&o)->anchoredPosition.y = from + (to - from) * t;
        };
    };
    engine::AnimatorLayer layer;
    engine::AnimatorState hidden{"Hidden", 1.0f, true, 1.0f, {}, nullptr};
    engine::AnimatorState show{"Show", 0.4f, false, 1.0f, {{0.39f, "OnShowAnimationFinished", {}}}, slide(260, 0)};
    engine::AnimatorState shown{"Shown", 1.0f, true, 1.0f, {}, nullptr};
    engine::AnimatorState hide{"Hide", 0.4f, false, 1.0f, {}, slide(0, 260)};
    layer.states = {hidden, show, shown, hide};
    layer.defaultState = "Hidden";
    layer.transitions = {OnTrigger("", "Show", "Show"), {"Show", "Shown", {}, true, 1.0f, false},
                         OnTrigger("", "Hide", "Hide"), {"Hide", "Hidden", {}, true, 1.0f, false}};
    controller->layers.push_back(std::move(layer));
    return controller;
}

// The score counter: "Coins" and "Xp" texts, the "XpBar" fill and the separators of both looks.
void BuildXpPanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->sizeDelta = {1100, 220};
    ShellLayout::AddImage(&root, theme::kSurface, false);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = engine::Resources::Get().Load<engine::AnimatorController>(kXpController);
    auto* hud = root.AddComponent<ScoreUpdateHandler>();
    hud->animator = animator;
    constexpr engine::Color gold = theme::kTextAccentOnDark;
    hud->coinsText = ShellLayout::AddText(ShellLayout::Box("Coins", &root, {-330, 30}, {380, 90}), theme::kTitle, gold);
    hud->xpValueText =
        ShellLayout::AddText(ShellLayout::Box("Xp", &root, {250, 30}, {380, 90}), theme::kTitle, theme::kTextOnDark);
    engine::Object* bar = ShellLayout::Box("XpBar", &root, {250, -60}, {420, 26});
    hud->xpFillAmount = ShellLayout::AddImage(bar, gold, false);
    hud->xpFillAmount->type = engine::ImageType::Filled;
    hud->xpFillAmount->fillAmount = 0;
    auto separator = [&root](const char* name, float x, engine::Color color) {
        return ShellLayout::AddImage(ShellLayout::Box(name, &root, {x, 0}, {6, 160}), color, false);
    };
    hud->reg_leftSeperator = separator("RegLeft", -60, theme::kDivider);
    hud->reg_rightSeperator = separator("RegRight", 500, theme::kDivider);
    hud->vip_leftSeperator = separator("VipLeft", -60, gold);
    hud->vip_rightSeperator = separator("VipRight", 500, gold);
}

// The rewards bar: "Coins", "Xp", "Level", "Packs" and "Trades" values side by side.
void BuildRewardsBar(engine::Object& root) {
    auto* rect = engine::RectTransform::Ensure(&root);
    rect->sizeDelta = {kWidth, 200};
    rect->anchoredPosition = {0, 260};
    ShellLayout::AddImage(&root, theme::kSurface, false);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = engine::Resources::Get().Load<engine::AnimatorController>(kRewardsController);
    auto* bar = root.AddComponent<RewardsNotificationBar>();
    bar->animator = animator;
    auto value = [&root](const char* name, float x) {
        return ShellLayout::AddText(ShellLayout::Box(name, &root, {x, 0}, {260, 90}), theme::kHeading, theme::kTextOnDark);
    };
    bar->coinsText = value("Coins", -600);
    bar->xpValueText = value("Xp", -300);
    bar->levelValueText = value("Level", 0);
    bar->packsText = value("Packs", 300);
    bar->tradesValueText = value("Trades", 600);
}
// The daily-bonus panel: "Available", "Timer", the hidden "Claim" button and the "VIPTimer" along its bottom.
void BuildDailyReward(engine::Object& root) {
    auto* panel = root.AddComponent<RewardData>();
    ShellLayout::AddImage(&root, theme::kSurface, false);
    constexpr engine::Color gold = theme::kTextAccentOnDark;
    panel->availableText = ShellLayout::AddText(ShellLayout::Box("Available", &root, {-300, 0}, {700, 100}), theme::kHeading, gold);
    panel->timerText =
        ShellLayout::AddText(ShellLayout::Box("Timer", &root, {380, 0}, {400, 100}), theme::kTitle, theme::kTextOnDark);
    engine::Text* label = nullptr;
    engine::Button* claim = ShellLayout::MakeButton("Claim", &root, {380, 0}, {400, 110}, &label);
    ShellLayout::Localize(label, "Claim");
    claim->GetObject()->SetActive(false);
    panel->claimButton = claim;
    engine::Ref<RewardData> self(panel);
    claim->onClick.Add([self] {
        if (self) self->RewardsTapAction();
    });
    // The VIP time left along the panel's bottom edge; blank until VIP ticks.
    engine::Object* vip = ShellLayout::Box("VIPTimer", &root, {0, -52}, {240, 36});
    vip->AddComponent<RewardBottomVIPTimer>()->timerText = ShellLayout::AddText(vip, theme::kSmall, theme::kTextAccentOnDark);
}

// The trade widget: one own-trades "TradeCell" (the trade prefab, scaled to the
// widget) and the "NoTrades" button that opens the compose tab.
void BuildHomeTrades(engine::Object& root) {
    auto* widget = root.AddComponent<HomeTradeViewController>();
    engine::Object* cell = ShellLayout::Box("TradeCell", &root, {0, 0}, {1040, 260});
    tradeprefabs::BuildTradeCell(*cell);
    engine::RectTransform::Of(cell)->localScale = {0.76f, 0.76f, 1};
    cell->SetActive(false);
    widget->tradeCellCache = cell;
    engine::Text* label = nullptr;
    engine::Button* empty = ShellLayout::MakeButton("NoTrades", &root, {0, 0}, {1200, 160}, &label);
    empty->GetObject()->GetComponent<engine::Image>()->color = theme::kPrimary;
    label->color = theme::kTextOnPrimary;
    label->fontSize = theme::kHeading;
    auto* localizer = label->GetObject()->AddComponent<TextLocalizer>();
    localizer->capitalize = true;
    localizer->SetTargetID("NoTradesCreateOne");
    engine::Ref<HomeTradeViewController> self(widget);
    empty->onClick.Add([self] {
        if (self) self->OnNoTradeButtonAction();
    });
    empty->GetObject()->SetActive(false);
    widget->noTradesObject = empty->GetObject();
}

// The banner panel the home screen adds under the top canvas, hidden until its turn.
void BuildBannerAdsPanel(engine::Object& root) {
    BuildAdsBanners(root);
    engine::RectTransform::Ensure(&root)->anchoredPosition = {0, -1700};
    root.SetActive(false);
}

// The home screen: the summary ("Summary/..."), the level bar, the daily bonus,
// "Middle" with the middle carousel, the inserts carousel, the trade widget and
// the store and profile buttons.
// Stacked under the 240-unit top bar without gaps: summary, daily bonus,
// middle carousel, inserts, trades and the two buttons fill the 2732 units.
void BuildHomePanel(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    // The backdrop the sections and the carousel title sit on.
    ShellLayout::AddImage(&root, theme::kBackground, false);
    auto* view = root.AddComponent<HomeView>();
    auto* animator = root.AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = engine::Resources::Get().Load<engine::AnimatorController>(kHomePanelController);
    view->animatorComponent = animator;
    engine::Object* summary = ShellLayout::Box("Summary", &root, {0, 916}, {kWidth, 420});
    ShellLayout::AddImage(summary, kCard, false);
    view->profilePic =
        ShellLayout::AddImage(ShellLayout::Box("Picture", summary, {-580, 40}, {260, 260}), theme::kPicture, false);
    view->playerNameText = ShellLayout::AddText(ShellLayout::Box("Name", summary, {-60, 120}, {700, 80}), theme::kTitle, kInk);
    view->teamNameText = ShellLayout::AddText(ShellLayout::Box("Team", summary, {-60, 40}, {700, 60}), theme::kBody, kInk);
    view->teamLogo =
        ShellLayout::AddImage(ShellLayout::Box("TeamLogo", summary, {560, 80}, {180, 180}), theme::kPicture, false);
    view->teamLogoMask = view->teamLogo;
    // The level's number on its badge, the XP mark at the end of the level bar and a coin before the coins.
    auto icon = [summary](const char* name, const char* picture, engine::Vector2 at, float side) {
        ShellLayout::AddImage(ShellLayout::Box(name, summary, at, {side, side}), theme::kPicture, false)->sprite =
            artwork::Sprite(std::string("Images/Common/") + picture, {side, side});
    };
    icon("LevelIcon", "level", {-580, -150}, 130);
    view->levelNumber =
        ShellLayout::AddText(ShellLayout::Box("Level", summary, {-580, -150}, {120, 80}), theme::kHeading, theme::kTextOnAccent);
    // The bar fills from the left over a well that shows how far the level goes.
    ShellLayout::AddImage(ShellLayout::Box("LevelTrack", summary, {-60, -40}, {700, 30}), theme::kLightShade, false);
    engine::Object* bar = ShellLayout::Box("LevelBar", summary, {-60, -40}, {700, 30});
    view->levelImage = ShellLayout::AddImage(bar, theme::kPicture, false);
    view->levelImage->type = engine::ImageType::Filled;
    view->levelImage->fillMethod = engine::FillMethod::Horizontal;
    icon("XpIcon", "xp", {335, -40}, 70);
    icon("CoinsIcon", "coins", {-440, -150}, 70);
    auto stat = [summary](const char* name, float x) {
        return ShellLayout::AddText(ShellLayout::Box(name, summary, {x, -150}, {260, 70}), theme::kHeading, kInk);
    };
    view->coinsText = stat("Coins", -270);
    view->cardsCountText = stat("Cards", 0);
    view->tradesCountText = stat("Trades", 300);
    view->friendsCountText = stat("Friends", 580);
    engine::Object* daily = ShellLayout::Box("DailyBonus", &root, {0, 636}, {kWidth, 140});
    BuildDailyReward(*daily);
    view->dailyRewardPanel = daily->GetComponent<RewardData>();
    engine::Object* middle = ShellLayout::Box("Middle", &root, {0, 156}, {kWidth, 820});
    BuildMiddleCarousel(*ShellLayout::Box("Carousel", middle, {0, 0}, {kWidth, 820}));
    middle->SetActive(false);
    view->middleSection = middle;
    engine::Object* inserts = ShellLayout::Box("Inserts", &root, {0, -634}, {kWidth, 760});
    BuildInserts(*inserts);
    view->homeInsertViewControllerObj = inserts->GetComponent<HomeInsertViewController>();
    engine::Object* trades = ShellLayout::Box("Trades", &root, {0, -1114}, {kWidth, 200});
    BuildHomeTrades(*trades);
    view->homeTradeViewControllerObj = trades->GetComponent<HomeTradeViewController>();
    engine::Ref<HomeView> self(view);
    engine::Text* label = nullptr;
    ShellLayout::MakeButton("StoreButton", &root, {-380, -1289}, {640, 150}, &label)->onClick.Add([self] {
        if (self) self->OpenStore();
    });
    ShellLayout::Localize(label, "STORE");
    ShellLayout::MakeButton("ProfileButton", &root, {380, -1289}, {640, 150}, &label)->onClick.Add([self] {
        if (self) self->OpenProfileView();
    });
    ShellLayout::Localize(label, "Profile");
}
}  // namespace

void RegisterHomePrefabs(engine::Resources& resources) {
    engine::AnimatorController::Register(kXpController, XpController());
    engine::AnimatorController::Register(kHomePanelController, HomePanelController());
    engine::AnimatorController::Register(kRewardsController, RewardsController());
    resources.RegisterPrefab(ScoreUpdateHandler::kPrefab, BuildXpPanel);
    resources.RegisterPrefab("Prefabs/Home/RewardsNotificationBar", BuildRewardsBar);
    resources.RegisterPrefab("Prefabs/Home/NewsFeedCell", BuildNewsFeedCell);
    resources.RegisterPrefab("Prefabs/Home/NewsFeed", BuildNewsFeed);
    resources.RegisterPrefab("Prefabs/Home/NotificationCell", BuildNotificationCell);
    resources.RegisterPrefab("Prefabs/Home/Inbox", BuildInbox);
    resources.RegisterPrefab("Prefabs/Home/BannerItem", BuildBannerItem);
    resources.RegisterPrefab("Prefabs/Home/VipItem", BuildVipItem);
    resources.RegisterPrefab("Prefabs/Home/AdsBanners", BuildAdsBanners);
    resources.RegisterPrefab("Prefabs/Home/MiddleCarousel", BuildMiddleCarousel);
    resources.RegisterPrefab("Prefabs/Home/BannerMessageCell", BuildBannerMessageCell);
    resources.RegisterPrefab("Prefabs/Home/BannerMessages", BuildBannerMessages);
    resources.RegisterPrefab("Prefabs/Home/ComingSoon", BuildComingSoon);
    resources.RegisterPrefab("Prefabs/Home/InsertCell", BuildInsertCell);
    resources.RegisterPrefab("Prefabs/Home/Inserts", BuildInserts);
    resources.RegisterPrefab(HomeView::kBannerAdsPanel, BuildBannerAdsPanel);
    resources.RegisterPrefab("Prefabs/Views/HomePanel", BuildHomePanel);
}
