/*
 * Describes the home screen's prefabs as trees of named parts and registers them by path. The Tree
 * functions give structure, size and colour; the Wire functions work on a built object whose parts
 * are already bound, and add taps, sprites, cell prefabs and animator controllers. Child names are
 * the link between the trees, the wiring and the components' Parts() tables. A registration takes
 * one wiring function for its root, so WireHomePanel and WireInbox call the wiring of the sections
 * nested in them.
 */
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
#include "ui/LayoutTree.h"

namespace {
using layout::Part;
// The same 1536 as HomeInsertViewController::kPageWidth, by which insert pages are spaced; change
// the two together or pages drift out of the window.
constexpr float kWidth = 1536;
constexpr float kListHeight = 2200;
// The lists step by cell height plus 20, so news rows lie 380 apart and alert rows 280, with a gap
// of 20 between cards.
constexpr float kNewsCellHeight = 360;
constexpr float kAlertCellHeight = 260;
constexpr engine::Color kInk = theme::kTextOnLight;  // on kCard
constexpr engine::Color kCard = theme::kLight;
constexpr engine::Color kInkMuted = theme::kTextMutedOnLight;  // captions on kCard

// A text centred at (x, y), as the builders' plain texts are: no best fit.
Part Words(const std::string& name, float x, float y, float w, float h, int font, engine::Color color) {
    // Positions count from the parent's centre with y pointing up, so a negative y lies in the
    // lower half.
    return layout::Text(name).At(x, y).Size(w, h).Ink(color, font);
}

// A picture that takes no taps, shown once its view gives it a sprite.
Part Picture(const std::string& name, float x, float y, float w, float h) {
    return layout::Image(name).At(x, y).Size(w, h).Fill(theme::kPicture, false);
}

std::function<void(engine::Object&)> Showing(std::shared_ptr<const engine::Sprite> sprite) {
    // The lambda owns a share of the sprite, which keeps it alive until the step runs. The part
    // must carry an Image, as the result is used without a null test.
    return [sprite](engine::Object& o) { o.GetComponent<engine::Image>()->sprite = sprite; };
}

// The base every list cell needs: a tappable card with its anchor and panel.
Part CellBase(const std::string& name, float width, float height) {
    return layout::Button(name).Size(width, height).Fill(kCard).With<LayoutAnchor>().With<Panel>();
}

// "Thumbnail", "HeadLine" and "Date" on a tappable card.
Part NewsFeedCellTree() {
    // The card is 1536 - 80 = 1456 wide, 40 short of the pane on either side. The thumbnail spans
    // x -700 to -340 and the texts -300 to 680, so they leave a gutter of 40.
    return CellBase("NewsFeedCell", kWidth - 80, kNewsCellHeight).With<NewsFeedCell>().Holds({
        Picture("Thumbnail", -520, 0, 360, 300).Disabled(),
        Words("HeadLine", 190, 50, 980, 180, theme::kHeading, kInk),
        Words("Date", 190, -120, 980, 60, theme::kCaption, kInk),
    });
}

std::shared_ptr<engine::Prefab> NewsFeedCellPrefab() {
    // The tap is wired inside the prefab, so the rows a list makes from it respond without further
    // setup.
    return layout::CellPrefab("Prefabs/Home/NewsFeedCell", NewsFeedCellTree(), [](engine::Object& root) {
        layout::OnTap(&root, root.GetComponent<NewsFeedCell>(), &NewsFeedCell::OnTapNewsFeed);
    });
}

// The news pane: "Content" holding the list and "LoadMore"; "WebView" kept for the cells.
Part NewsFeedTree() {
    // Used both as a prefab of its own and as a pane of the inbox, so it sets no position for
    // itself. In the 2400 high pane the list covers y -1000 to 1200, and "LoadMore", centred at
    // -1120, covers -1190 to -1050 beneath it.
    return layout::Panel("NewsFeed").Size(kWidth, kListHeight + 200).With<NewsFeedViewController>().Holds({
        layout::Panel("Content").Stretch().Holds({
            layout::ScrollList("List").At(0, 100).Size(kWidth, kListHeight)
                .Cells(NewsFeedCellPrefab(), static_cast<int>(kNewsCellHeight + 20)),
            ShellLayout::ButtonPart("LoadMore", {0, -kListHeight / 2 - 20}, {600, 140}, "+"),
        }),
        layout::Panel("WebView").Stretch().Hidden(),
    });
}

void WireNewsFeed(engine::Object& root) {
    // root must be the object that carries the controller; for the inbox this is the nested pane,
    // not the inbox root.
    auto* view = root.GetComponent<NewsFeedViewController>();
    layout::OnTap(view->loadMoreObject.Get(), view, &NewsFeedViewController::LoadMoreAction);
}

// "Level/LevelNo", "Friend/Name", "Friend/Relation", "Picture", "Description",
// "SentTime" and "RightIcon" on a tappable row.
Part NotificationCellTree() {
    // The level badge overlaps the picture's lower right corner by 15 units. "Friend" covers y 35
    // to 105 and "Description" -95 to 35, so the two lines meet without overlapping. Taller text
    // in one needs a move of the other.
    return CellBase("NotificationCell", kWidth - 80, kAlertCellHeight).With<NotificationCellView>().Holds({
        Picture("Picture", -600, 0, 200, 200),
        layout::Image("Level").At(-470, -70).Size(90, 90).Fill(theme::kAccent, false).Holds({
            layout::Text("LevelNo").Stretch().Ink(kInk, theme::kCaption),
        }),
        layout::Panel("Friend").At(-60, 70).Size(700, 70).Holds({
            Words("Name", -150, 0, 400, 70, theme::kBody, kInk),
            Words("Relation", 250, 0, 300, 70, theme::kCaption, kInk),
        }),
        Words("Description", -20, -30, 780, 130, theme::kCaption, kInk),
        Words("SentTime", 480, 80, 260, 60, theme::kSmall, kInk),
        Picture("RightIcon", 600, -30, 120, 120),
    });
}

void WireNotificationCell(engine::Object& root) {
    auto* cell = root.GetComponent<NotificationCellView>();
    layout::OnTap(&root, cell, &NotificationCellView::OnButtonAction);
    // Turns a short name into a path, "trade" into "Images/Inbox/trade", so the pictures must stay
    // in that folder.
    auto icon = [](const char* name) { return artwork::Sprite(std::string("Images/Inbox/") + name, {128, 128}); };
    cell->tradeSprite = icon("trade");
    cell->chatSprite = icon("chat");
    cell->contestSprite = icon("contest");
    cell->socialSprite = icon("social");
}

// The inbox: the "AlertsTab" and "NewsTab" buttons under a moving "Glow", the
// "Alerts" pane (list and "NoData") and the "NewsFeed" pane.
Part InboxTree() {
    // Static, so repeated calls share one cell prefab. It carries its wiring with it, which the
    // rows need since the list, not the registration below, makes them.
    static const auto notificationCell =
        layout::CellPrefab("Prefabs/Home/NotificationCell", NotificationCellTree(), WireNotificationCell);
    // The starting state has to agree in three places: the glow stands at kAlertsX, the alerts
    // pane is visible and the news pane is hidden. The tabs and the glow take their x from the
    // same InboxView constants, so the line under a tab stays aligned when these change.
    return layout::Panel("Inbox").Size(kWidth, 2732).With<InboxView>().Holds({
        layout::Panel("Content").Stretch().Holds({
            layout::Panel("Tabs").At(0, 1100).Size(kWidth, 160).Holds({
                layout::Image("Glow").At(InboxView::kAlertsX, -60).Size(560, 12).Fill(theme::kAccent, false),
                ShellLayout::ButtonPart("AlertsTab", {InboxView::kAlertsX, 10}, {560, 120}, "INBOX"),
                ShellLayout::ButtonPart("NewsTab", {InboxView::kNewsX, 10}, {560, 120}, "NEWS"),
            }),
            layout::Panel("Alerts").At(0, -100).Size(kWidth, kListHeight + 200).With<NotificationTableView>().Holds({
                layout::ScrollList("List").Size(kWidth, kListHeight).Cells(notificationCell, static_cast<int>(kAlertCellHeight + 20)),
                layout::Text("NoData").Size(1200, 200).Ink(theme::kTextOnDark, theme::kHeading).Says("-").Hidden(),
            }),
            NewsFeedTree().At(0, -100).Hidden(),
        }),
    });
}

void WireInbox(engine::Object& root) {
    auto* view = root.GetComponent<InboxView>();
    engine::Ref<InboxView> self(view);
    // The tabs are looked up by their full path and used at once, so renaming or moving one in
    // InboxTree must be repeated here. The handle guards against a tap outliving the view.
    root.Find("Content/Tabs/AlertsTab")->GetComponent<engine::Button>()->onClick.Add([self] {
        // 0 is the alerts tab and 1 the news tab.
        if (self) self->TapAction(0);
    });
    root.Find("Content/Tabs/NewsTab")->GetComponent<engine::Button>()->onClick.Add([self] {
        if (self) self->TapAction(1);
    });
    // The nested news pane gets its "LoadMore" tap here, because the wiring registered with the
    // stand-alone news prefab belongs to that prefab alone.
    WireNewsFeed(*view->newsFeed);
}

// A banner page 1536 wide with its hidden "Icon"; a tap opens its target.
Part BannerItemTree() {
    // The icon stretches over the whole 1536 by 640 page, so preserveAspect is what keeps a
    // picture of other proportions from being distorted.
    return layout::Button("BannerItem").Size(kWidth, 640).Fill(theme::kSurfaceRaised).With<BannerItem>().Holds({
        layout::Image("Icon").Stretch().Fill(theme::kPicture, false)
            .Then([](engine::Object& o) { o.GetComponent<engine::Image>()->preserveAspect = true; })
            .Hidden(),
    });
}

// The VIP page that leads the carousel of a VIP user, at its own place.
Part VipItemTree() {
    constexpr engine::Color gold = theme::kVipAccent;
    // This view's parts are declared beside the tree and passed to With explicitly. The table is
    // static so that it outlives this call and is made once.
    static const auto timer = layout::Reads<VIPBannerTimerView>("VIPBannerTimerView").Part("", &VIPBannerTimerView::timerText).Done();
    return layout::Panel("VipItem").Size(kWidth, 640).Fill(theme::kVipSurface).Holds({
        Words("Text", 0, 80, kWidth, 200, theme::kDisplay, gold).Says("VIP"),
        // The VIP time left, from the root object's VIP timer.
        Words("Timer", 0, -100, kWidth, 140, theme::kTitle, gold).With<VIPBannerTimerView>(timer),
    });
}

// A pager "name" over its "Content" under a mask.
Part Masked(Part p, bool takesTaps) {
    // The fill gives the mask its shape, and showMaskGraphic off keeps that fill from being drawn
    // while it still clips the children. takesTaps is true for the banner and insert pagers and
    // false for the middle carousel, whose page buttons take the taps themselves.
    return p.Fill(theme::kMaskShape, takesTaps).Then([](engine::Object& o) {
        o.AddComponent<engine::Mask>()->showMaskGraphic = false;
    });
}

// The ad-banner panel: "Scroll" (the pager, hidden until banners arrive) over "Scroll/Content".
Part AdsBannersTree() {
    // The pager's paths start at "Scroll", where it sits, so its panel is "Content";
    // ADSBannersView, one level up, reaches the same object as "Scroll/Content".
    static const auto pager = layout::Reads<AdsInfinitePageScroll>("AdsInfinitePageScroll").Part("Content", &AdsInfinitePageScroll::panel).Done();
    return layout::Panel("AdsBanners").Size(kWidth, 640).With<ADSBannersView>().Holds({
        Masked(layout::Panel("Scroll").Stretch(), true).Holds({layout::Panel("Content").Size(kWidth, 640)}).With<AdsInfinitePageScroll>(pager),
    });
}

// The middle carousel: "Title", three pages under "Pages" and their "Dots".
const char* const kPageNames[] = {"Trade", "PackBattle", "Achievements"};

Part MiddleCarouselTree(const std::string& name) {
    // Same order as kPageNames and as the title and target tables of HomeMiddleInfiniteScroll. A
    // swap in one of them would show one feature's picture and open another.
    const char* pictures[] = {"Images/Home/trade", "Images/Home/packBattle", "Images/Home/achievements"};
    std::vector<Part> pages, parts;
    // Pages stand at x 0, 1536 and 3072. Being 1400 wide, they leave 136 between neighbours, so
    // just one fills the window at rest.
    for (int i = 0; i < 3; ++i) {
        // The page is its picture; the title above names it.
        pages.push_back(ShellLayout::ButtonPart(kPageNames[i], {kWidth * static_cast<float>(i), 0}, {1400, 680})
                            .Fill(theme::kPicture)
                            .Then(Showing(artwork::Sprite(pictures[i], {1400, 680})))
                            .Then([](engine::Object& o) { o.Find("Text")->SetActive(false); }));
    }
    // "Pages" is the object the pager moves; the title and the dots are its siblings and so stay
    // in place while the pages slide.
    parts.push_back(layout::Panel("Pages").At(0, -40).Size(kWidth, 700).Holds(std::move(pages)));
    parts.push_back(Words("Title", 0, 370, 1200, 80, theme::kTitle, theme::kTextOnDark));
    // The dots' centres are at -90, 0 and 90, and each target is 90 wide, so the targets touch but
    // do not overlap.
    for (int i = 0; i < 3; ++i)
        // A finger-sized target round each small dot.
        parts.push_back(layout::Button("Dot" + std::to_string(i)).At(-90.0f + 90.0f * i, -390).Size(90, 90).Fill(theme::kClear).Holds({
            layout::Image("Mark").Size(30, 30).Fill(theme::kPicture, false),
        }));
    // The pages beside the shown one wait off screen; the mask keeps them out of sight.
    return Masked(layout::Panel(name).Size(kWidth, 820), false).With<HomeMiddleInfiniteScroll>().Holds(std::move(parts));
}

void WireMiddleCarousel(engine::Object& root) {
    auto* pager = root.GetComponent<HomeMiddleInfiniteScroll>();
    // The page count drives the wrap in SetTitle, where index 3 becomes page 0; it has to equal
    // the number of pages built in MiddleCarouselTree.
    pager->totalCount = 3;
    // Both sprites must be set before the loop below, which copies one of them into each mark.
    pager->unSelectedSprite = artwork::Sprite("Images/Common/dotUnselected", {32, 32});
    pager->selectedSprite = artwork::Sprite("Images/Common/dotSelected", {32, 32});
    engine::Ref<HomeMiddleInfiniteScroll> self(pager);
    for (int i = 0; i < 3; ++i) {
        // Paths are relative to the carousel, so this works under either name it is built with.
        // The handlers copy i; a reference would outlive the loop variable.
        root.Find(std::string("Pages/") + kPageNames[i])->GetComponent<engine::Button>()->onClick.Add([self, i] {
            if (self) self->SelectItemAction(i);
        });
        engine::Object* dot = root.Find("Dot" + std::to_string(i));
        auto* mark = dot->Find("Mark")->GetComponent<engine::Image>();
        // Drawn dots from the start (page 0), before the pager first marks its page.
        mark->sprite = i == 0 ? pager->selectedSprite : pager->unSelectedSprite;
        // Appended in page order, so that pageDots[i] belongs to page i.
        pager->pageDots.push_back(mark);
        // A dot moves the carousel to its page, while a tap on the page itself opens the feature.
        dot->GetComponent<engine::Button>()->onClick.Add([self, i] {
            if (self) self->SelectView(i);
        });
    }
}

// One ticker message: a "Message" text sized to its line.
Part BannerMessageCellTree() {
    // Anchored on the left, so a cell's position is measured from the left of its holder, as suits
    // a line of messages of differing length.
    return layout::Panel("BannerMessageCell").Anchored(layout::kLeft).Size(600, 90).With<HomeBannerMessageCell>().Holds({
        layout::Text("Message").Stretch().Ink(theme::kTextOnDark, theme::kHeading),
    });
}

// The ticker strip: "Content" moves left under a mask.
Part BannerMessagesTree() {
    // The strip's fill shapes the clipping and is itself not drawn, as showMaskGraphic is off.
    // "Content" is pinned to the left edge over the strip's full height and starts with no width
    // of its own.
    return layout::Panel("BannerMessages").Size(kWidth, 110).Fill(theme::kSurface)
        .Then([](engine::Object& o) { o.AddComponent<engine::Mask>()->showMaskGraphic = false; })
        .With<HomeBannerMessages>()
        .Holds({layout::Panel("Content").Anchored({{0, 0}, {0, 1}, {0, 0.5f}}).Size(0, 0)});
}

Part ComingSoonTree() {
    return layout::Button("ComingSoon").Size(700, 300).Fill(theme::kDisabled).With<ComingSoonButton>();
}

// One insert page: "Icon", "Card", "PlayerName", "Info", "Count", "Cards" and
// the "Chase" button text.
Part InsertCellTree() {
    // The whole card is the button, and WireInsertCell puts the tap on its root. "ChaseBack"
    // merely looks like one: its fill takes no taps. It comes before "Chase" in the list so that
    // the caption is drawn over it.
    return CellBase("InsertCell", 1400, 700).With<HomeInsertCell>().Holds({
        Picture("Icon", -520, 180, 220, 220),
        Picture("Card", 480, 0, 340, 480),
        Words("PlayerName", -120, 230, 600, 80, theme::kHeading, kInk),
        Words("Info", -120, 120, 700, 120, theme::kCaption, kInk),
        Words("Count", -420, -60, 200, 120, theme::kFigure, kInk),
        Words("Cards", -120, -60, 500, 80, theme::kBody, kInk),
        // The chase caption reads as a button: light text on the primary colour.
        layout::Image("ChaseBack").At(-120, -240).Size(700, 110).Fill(theme::kPrimary, false),
        Words("Chase", -120, -240, 700, 110, theme::kHeading, theme::kTextOnPrimary),
    });
}

void WireInsertCell(engine::Object& root) {
    layout::OnTap(&root, root.GetComponent<HomeInsertCell>(), &HomeInsertCell::OnSelectCell);
}

// The inserts carousel: "Pages" under a mask, and the "NoInserts" placeholder with its button.
Part InsertsTree(const std::string& name) {
    // "Pages" starts empty and is filled by the controller one cell at a time. "NoInserts" follows
    // it, so it lies on top until the first batch is complete. The 700 high cells leave 30 above
    // and below in the 760 high window.
    return Masked(layout::Panel(name).Size(kWidth, 760), true).With<HomeInsertViewController>().Holds({
        layout::Panel("Pages").Size(kWidth, 760),
        ShellLayout::ButtonPart("NoInserts", {0, 0}, {1200, 400}, "TRADE"),
    });
}

std::shared_ptr<engine::Prefab> InsertCellPrefab() {
    return layout::CellPrefab("Prefabs/Home/InsertCell", InsertCellTree(), WireInsertCell);
}

void WireInserts(engine::Object& root) {
    auto* pager = root.GetComponent<HomeInsertViewController>();
    // Has to be set before records arrive, since AddPage gives up without a prefab. The shared
    // pointer keeps the prefab alive as long as the pager.
    pager->insertCellCache = InsertCellPrefab();
    // The placeholder's object comes from the bound field, so this runs after the parts are read.
    layout::OnTap(pager->noInsertsObject.Get(), pager, &HomeInsertViewController::OnNoInsertButtonAction);
}
// One constant serves both the registration and the later Load, so the two paths cannot differ.
constexpr const char* kXpController = "Animations/Home/XPAnimationPanel";
constexpr const char* kRewardsController = "Animations/Home/RewardsNotificationBar";

engine::AnimatorTransition OnTrigger(const char* from, const char* to, const char* trigger) {
    // The transition waits for its trigger and not for the end of the running state. The automatic
    // ones written out below are the reverse: no condition, and they leave once the state has
    // played through.
    return {from, to, {{engine::AnimatorConditionMode::If, trigger, 0}}, false, 1.0f, false};
}

// Idle until "Launch"; the launch pops the panel in and out and then reports its end.
std::shared_ptr<engine::AnimatorController> XpController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "XPAnimationPanel";
    controller->parameters.push_back({"Launch", engine::AnimatorParameterType::Trigger});
    engine::AnimatorLayer layer;
    engine::AnimatorState idle{"Idle", 1.0f, true, 1.0f, {}, nullptr};
    // The end event sits at 1.99 of 2 seconds, just inside the state, so it fires before the
    // automatic return to "Idle".
    engine::AnimatorState launch{"Launch", 2.0f, false, 1.0f, {{1.99f, "OnAnimationFinished", {}}},
                                 [](engine::Object& o, float t) {
                                     // t runs from 0 to 1 over the state. The scale grows over the
                                     // first 15 percent, holds at 1 and shrinks over the last 15:
                                     // t 0.075 gives 0.5, t 0.5 gives 1 and t 0.925 gives 0.5
                                     // again. In a 2 second state each ramp lasts 0.3 seconds.
                                     const float s = t < 0.15f ? t / 0.15f : t > 0.85f ? (1 - t) / 0.15f : 1.0f;
                                     engine::RectTransform::Ensure(&o)->localScale = {s, s, 1};
                                 }};
    layer.states = {idle, launch};
    layer.defaultState = "Idle";
    // The first transition starts the launch on its trigger; the second returns to "Idle" by
    // itself, so the panel is ready for the next trigger.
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
    // This state has no pose function, so nothing moves; it serves as a delay that raises the
    // event 0.5 seconds after the trigger.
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
    // Makes a pose function that moves y in a straight line: from 260 to 0, t 0.25 gives 195. The
    // inner lambda copies both ends because it outlives this call. x is left alone.
    auto slide = [](float from, float to) {
        return [from, to](engine::Object& o, float t) {
            engine::RectTransform::Ensure(&o)->anchoredPosition.y = from + (to - from) * t;
        };
    };
    engine::AnimatorLayer layer;
    engine::AnimatorState hidden{"Hidden", 1.0f, true, 1.0f, {}, nullptr};
    // The event comes at 0.39 of 0.4 seconds, while "Show" is still the running state.
    engine::AnimatorState show{"Show", 0.4f, false, 1.0f, {{0.39f, "OnShowAnimationFinished", {}}}, slide(260, 0)};
    // "Shown" loops with no pose and no automatic way out, so the bar stays down until "Hide" is
    // triggered.
    engine::AnimatorState shown{"Shown", 1.0f, true, 1.0f, {}, nullptr};
    engine::AnimatorState hide{"Hide", 0.4f, false, 1.0f, {}, slide(0, 260)};
    layer.states = {hidden, show, shown, hide};
    layer.defaultState = "Hidden";
    // The two slides pass on by themselves, "Show" to "Shown" and "Hide" to "Hidden"; the resting
    // states wait for a trigger.
    layer.transitions = {OnTrigger("", "Show", "Show"), {"Show", "Shown", {}, true, 1.0f, false},
                         OnTrigger("", "Hide", "Hide"), {"Hide", "Hidden", {}, true, 1.0f, false}};
    controller->layers.push_back(std::move(layer));
    return controller;
}


// The score counter: "Coins" and "Xp" texts, the "XpBar" fill and the separators of both looks.
Part XpPanelTree() {
    constexpr engine::Color gold = theme::kTextAccentOnDark;
    // Declared here and handed to With below; static so that the table outlives the call that
    // builds the tree.
    static const auto reads = layout::Reads<ScoreUpdateHandler>("ScoreUpdateHandler")
                                  .Part("", &ScoreUpdateHandler::animator)
                                  .Part("Coins", &ScoreUpdateHandler::coinsText)
                                  .Part("Xp", &ScoreUpdateHandler::xpValueText)
                                  .Part("XpBar", &ScoreUpdateHandler::xpFillAmount)
                                  .Part("RegLeft", &ScoreUpdateHandler::reg_leftSeperator)
                                  .Part("RegRight", &ScoreUpdateHandler::reg_rightSeperator)
                                  .Part("VipLeft", &ScoreUpdateHandler::vip_leftSeperator)
                                  .Part("VipRight", &ScoreUpdateHandler::vip_rightSeperator)
                                  .Done();
    // The regular and the VIP separators stand at the same places, x -60 and 500, and differ in
    // name and colour, so the handler can tell the two looks apart.
    auto separator = [](const char* name, float x, engine::Color color) {
        return layout::Image(name).At(x, 0).Size(6, 160).Fill(color, false);
    };
    return layout::Panel("XPAnimationPanel").Size(1100, 220).Fill(theme::kSurface, false).With<engine::Animator>()
        .With<ScoreUpdateHandler>(reads)
        .Holds({
            Words("Coins", -330, 30, 380, 90, theme::kTitle, gold),
            Words("Xp", 250, 30, 380, 90, theme::kTitle, theme::kTextOnDark),
            layout::Image("XpBar").At(250, -60).Size(420, 26).Fill(gold, false).Then([](engine::Object& o) {
                auto* fill = o.GetComponent<engine::Image>();
                // The fill amount has an effect just for the Filled type, so the type is set
                // first; 0 then leaves the bar empty until a score is shown.
                fill->type = engine::ImageType::Filled;
                fill->fillAmount = 0;
            }),
            separator("RegLeft", -60, theme::kDivider),
            separator("RegRight", 500, theme::kDivider),
            separator("VipLeft", -60, gold),
            separator("VipRight", 500, gold),
        });
}

void WireXpPanel(engine::Object& root) {
    // The Animator is added by the tree without a controller. It is loaded here by path, so it
    // must have been registered by the time a panel is wired.
    root.GetComponent<engine::Animator>()->runtimeAnimatorController =
        engine::Resources::Get().Load<engine::AnimatorController>(kXpController);
}

// The rewards bar: "Coins", "Xp", "Level", "Packs" and "Trades" values side by side.
Part RewardsBarTree() {
    // Values 260 wide stand 300 apart, leaving 40 between columns; the outermost reach x -730 and
    // 730 within the 1536 wide bar.
    auto value = [](const char* name, float x) { return Words(name, x, 0, 260, 90, theme::kHeading, theme::kTextOnDark); };
    // The bar rests at y 260, where the "Show" slide begins and the "Hide" slide ends. The
    // "Hidden" state sets no position, so another start value here would make the first show jump.
    return layout::Panel("RewardsNotificationBar").At(0, 260).Size(kWidth, 200).Fill(theme::kSurface, false)
        .With<engine::Animator>().With<RewardsNotificationBar>()
        .Holds({value("Coins", -600), value("Xp", -300), value("Level", 0), value("Packs", 300), value("Trades", 600)});
}

void WireRewardsBar(engine::Object& root) {
    root.GetComponent<engine::Animator>()->runtimeAnimatorController =
        engine::Resources::Get().Load<engine::AnimatorController>(kRewardsController);
}
// The daily-bonus panel: "Available", "Timer", the hidden "Claim" button and the "VIPTimer" along its bottom.
Part DailyRewardTree(const std::string& name) {
    constexpr engine::Color gold = theme::kTextAccentOnDark;
    static const auto reads = layout::Reads<RewardData>("RewardData")
                                  .Part("Available", &RewardData::availableText)
                                  .Part("Timer", &RewardData::timerText)
                                  .Part("Claim", &RewardData::claimButton)
                                  .Done();
    static const auto vipTimer =
        layout::Reads<RewardBottomVIPTimer>("RewardBottomVIPTimer").Part("", &RewardBottomVIPTimer::timerText).Done();
    // "Timer" and "Claim" share the spot at x 380, and the button starts hidden so that they do
    // not cover each other. The VIP caption ends at x 40, aligned right, and its timer begins at
    // 50, aligned left, so they read as one line. At y -52 and 36 high, that line ends exactly at
    // the bottom of the 140 high panel.
    return layout::Panel(name).Fill(theme::kSurface, false).With<RewardData>(reads).Holds({
        Words("Available", -300, 0, 700, 100, theme::kHeading, gold),
        Words("Timer", 380, 0, 400, 100, theme::kTitle, theme::kTextOnDark),
        ShellLayout::ButtonPart("Claim", {380, 0}, {400, 110}).Then([](engine::Object& b) {
            // A button's caption is its child "Text", so the localizer is applied to that child
            // and not to the button.
            ShellLayout::Localized("Claim")(*b.Find("Text"));
        }).Hidden(),
        // The VIP time left along the panel's bottom edge, after its caption; both blank until VIP ticks.
        Words("VIPTimerCaption", -140, -52, 360, 36, theme::kSmall, gold)
            .Align(engine::TextAnchor::MiddleRight)
            .BestFit()
            .Then([](engine::Object& o) {
                // Here the part is itself the text, so the localizer gets the object directly.
                ShellLayout::Localized("VIPTimeLeft")(o);
                // Longer languages shrink to the line; none grows past the timer's size.
                o.GetComponent<engine::Text>()->resizeTextMaxSize = theme::kSmall;
            })
            .Hidden(),
        Words("VIPTimer", 160, -52, 220, 36, theme::kSmall, gold)
            .Align(engine::TextAnchor::MiddleLeft)
            .With<RewardBottomVIPTimer>(vipTimer),
    });
}

void WireDailyReward(engine::Object& root) {
    // The caption is a sibling of the timer and not its child, so the timer is given the object
    // here. It begins hidden.
    root.Find("VIPTimer")->GetComponent<RewardBottomVIPTimer>()->caption = root.Find("VIPTimerCaption");
    auto* panel = root.GetComponent<RewardData>();
    // The field holds the button component, while OnTap wants the object it sits on.
    layout::OnTap(panel->claimButton->GetObject(), panel, &RewardData::RewardsTapAction);
}

// The trade widget: one own-trades "TradeCell" (the trade prefab, scaled to the
// widget) and the "NoTrades" button that opens the compose tab.
Part HomeTradesTree(const std::string& name) {
    // Despite its name, tradeCellCache is bound to the one cell inside this widget, not to a
    // prefab to copy.
    static const auto reads = layout::Reads<HomeTradeViewController>("HomeTradeViewController")
                                  .Part("TradeCell", &HomeTradeViewController::tradeCellCache)
                                  .Part("NoTrades", &HomeTradeViewController::noTradesObject)
                                  .Done();
    // The trade cell is built at its full 1040 by 260 and then scaled by 0.76 to about 790 by 198,
    // which just fits the 200 high widget. Both children start hidden, so the widget is blank
    // until its controller picks one.
    return layout::Panel(name).With<HomeTradeViewController>(reads).Holds({
        layout::Panel("TradeCell").Size(1040, 260).Then(tradeprefabs::BuildTradeCell).Scale(0.76f, 0.76f).Hidden(),
        ShellLayout::ButtonPart("NoTrades", {0, 0}, {1200, 160}).Then([](engine::Object& b) {
            engine::Object* label = b.Find("Text");
            // Sets this label to the heading size before its text is localized.
            label->GetComponent<engine::Text>()->fontSize = theme::kHeading;
            ShellLayout::Localized("NoTradesCreateOne")(*label);
        }).Hidden(),
    });
}

void WireHomeTrades(engine::Object& root) {
    auto* widget = root.GetComponent<HomeTradeViewController>();
    // Just the "NoTrades" button is wired here; the trade cell's content comes from
    // BuildTradeCell.
    layout::OnTap(widget->noTradesObject.Get(), widget, &HomeTradeViewController::OnNoTradeButtonAction);
}

// The home screen: the summary ("Summary/..."), the level bar, the daily bonus,
// "Middle" with the middle carousel, the inserts carousel, the trade widget and
// the store and profile buttons.
// Stacked under the 240-unit top bar without gaps: summary, daily bonus,
// middle carousel, inserts, trades and the two buttons fill the 2732 units.
Part HomePanelTree() {
    // The level's number on its badge, the XP mark at the end of the level bar and a coin before the coins.
    auto icon = [](const char* name, const char* picture, float x, float y, float side) {
        // These icons get their sprite while being built and never change, which is why HomeView
        // has no field for them. The side is used for both the part and the sprite, so they stay
        // square.
        return Picture(name, x, y, side, side).Then(Showing(artwork::Sprite(std::string("Images/Common/") + picture, {side, side})));
    };
    // A figure covers y -174 to -110 and its caption -207 to -177, 3 units below. The summary ends
    // at -210, so there is no room to move the pair down.
    auto stat = [](const char* name, float x) { return Words(name, x, -142, 260, 64, theme::kHeading, kInk); };
    // Takes the same x as the figure it names, so a column moves by changing both calls.
    auto caption = [](const char* name, float x, const char* key) {
        return Words(name, x, -192, 260, 30, theme::kTiny, kInkMuted).Then(ShellLayout::Localized(key, true));
    };
    // The backdrop the sections and the carousel title sit on.
    return layout::Panel("HomePanel").Stretch().Fill(theme::kBackground, false).With<HomeView>().With<engine::Animator>().Holds({
        layout::Panel("Summary").At(0, 916).Size(kWidth, 420).Fill(kCard, false).Holds({
            Picture("Picture", -580, 40, 260, 260),
            Words("Name", -60, 120, 700, 80, theme::kTitle, kInk),
            Words("Team", -60, 40, 700, 60, theme::kBody, kInk),
            Picture("TeamLogo", 560, 80, 180, 180),
            icon("LevelIcon", "level", -580, -150, 130),
            Words("Level", -580, -150, 120, 80, theme::kHeading, theme::kTextOnAccent),
            // The bar fills from the left over a well that shows how far the level goes.
            layout::Image("LevelTrack").At(-60, -40).Size(700, 30).Fill(theme::kLightShade, false),
            Picture("LevelBar", -60, -40, 700, 30).Then([](engine::Object& o) {
                auto* bar = o.GetComponent<engine::Image>();
                // As a Filled image the bar can be cut to the level's progress. It has the place
                // and size of "LevelTrack", which comes earlier and so shows through where the bar
                // ends.
                bar->type = engine::ImageType::Filled;
                bar->fillMethod = engine::FillMethod::Horizontal;
            }),
            icon("XpIcon", "xp", 335, -40, 70),
            icon("CoinsIcon", "coins", -440, -150, 70),
            stat("Coins", -270),
            stat("Cards", 0),
            stat("Trades", 300),
            stat("Friends", 580),
            // Each figure's name under it.
            caption("CoinsCaption", -270, "Coins"),
            caption("CardsCaption", 0, "Cards"),
            caption("TradesCaption", 300, "Trades"),
            caption("FriendsCaption", 580, "Friends"),
        }),
        DailyRewardTree("DailyBonus").At(0, 636).Size(kWidth, 140),
        layout::Panel("Middle").At(0, 156).Size(kWidth, 820).Hidden().Holds({MiddleCarouselTree("Carousel")}),
        InsertsTree("Inserts").At(0, -634),
        HomeTradesTree("Trades").At(0, -1114).Size(kWidth, 200),
        ShellLayout::ButtonPart("StoreButton", {-380, -1289}, {640, 150}).Then([](engine::Object& b) {
            ShellLayout::Localized("STORE")(*b.Find("Text"));
        }),
        ShellLayout::ButtonPart("ProfileButton", {380, -1289}, {640, 150}).Then([](engine::Object& b) {
            ShellLayout::Localized("Profile")(*b.Find("Text"));
        }),
    });
}

void WireHomePanel(engine::Object& root) {
    auto* view = root.GetComponent<HomeView>();
    // Uses the animator already bound to the view, so the parts have to be read before this runs.
    view->animatorComponent->runtimeAnimatorController =
        engine::Resources::Get().Load<engine::AnimatorController>(kHomePanelController);
    // The nested sections are wired one by one, each with its own object as root, because their
    // functions look up children relative to it. A section left out would be drawn but would
    // ignore taps or lack its prefab.
    WireDailyReward(*root.Find("DailyBonus"));
    // The carousel lies inside "Middle", which starts hidden; Find still has to reach it there, so
    // the path names both levels.
    WireMiddleCarousel(*root.Find("Middle/Carousel"));
    WireInserts(*root.Find("Inserts"));
    WireHomeTrades(*root.Find("Trades"));
    layout::OnTap(root.Find("StoreButton"), view, &HomeView::OpenStore);
    layout::OnTap(root.Find("ProfileButton"), view, &HomeView::OpenProfileView);
}
}  // namespace

void RegisterHomePrefabs(engine::Resources& resources) {
    // The controllers go in ahead of the prefabs, whose wiring loads them by these paths.
    engine::AnimatorController::Register(kXpController, XpController());
    engine::AnimatorController::Register(kHomePanelController, HomePanelController());
    engine::AnimatorController::Register(kRewardsController, RewardsController());
    layout::Register(resources, ScoreUpdateHandler::kPrefab, XpPanelTree(), WireXpPanel);
    layout::Register(resources, "Prefabs/Home/RewardsNotificationBar", RewardsBarTree(), WireRewardsBar);
    // Registered through the cell prefab's own build step, so that the tap set up in
    // NewsFeedCellPrefab comes along.
    resources.RegisterPrefab("Prefabs/Home/NewsFeedCell", NewsFeedCellPrefab()->build);
    layout::Register(resources, "Prefabs/Home/NewsFeed", NewsFeedTree(), WireNewsFeed);
    layout::Register(resources, "Prefabs/Home/NotificationCell", NotificationCellTree(), WireNotificationCell);
    layout::Register(resources, "Prefabs/Home/Inbox", InboxTree(), WireInbox);
    layout::Register(resources, "Prefabs/Home/BannerItem", BannerItemTree(), [](engine::Object& root) {
        layout::OnTap(&root, root.GetComponent<BannerItem>(), &BannerItem::TapAction);
    });
    // No wiring function: the page has no button, and its timer is bound in the tree.
    layout::Register(resources, "Prefabs/Home/VipItem", VipItemTree());
    layout::Register(resources, "Prefabs/Home/AdsBanners", AdsBannersTree());
    // The same tree and wiring as the carousel inside the home panel, under another root name.
    layout::Register(resources, "Prefabs/Home/MiddleCarousel", MiddleCarouselTree("MiddleCarousel"), WireMiddleCarousel);
    layout::Register(resources, "Prefabs/Home/BannerMessageCell", BannerMessageCellTree());
    layout::Register(resources, "Prefabs/Home/BannerMessages", BannerMessagesTree());
    layout::Register(resources, "Prefabs/Home/ComingSoon", ComingSoonTree(), [](engine::Object& root) {
        layout::OnTap(&root, root.GetComponent<ComingSoonButton>(), &ComingSoonButton::OnTapAction);
    });
    layout::Register(resources, "Prefabs/Home/InsertCell", InsertCellTree(), WireInsertCell);
    layout::Register(resources, "Prefabs/Home/Inserts", InsertsTree("Inserts"), WireInserts);
    // The banner panel the home screen adds under the top canvas, hidden until its turn.
    layout::Register(resources, HomeView::kBannerAdsPanel, AdsBannersTree().At(0, -1700).Hidden());
    // The sections sit at fixed heights that meet edge to edge: the daily bonus at 636 ends at
    // 566, the middle carousel runs from there to -254, the inserts to -1014 and the trades to
    // -1214, where the two buttons begin. A change in one section's height means moving those
    // below it.
    layout::Register(resources, "Prefabs/Views/HomePanel", HomePanelTree(), WireHomePanel);
}
