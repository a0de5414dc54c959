// The parts the home screen's components read, bound by name when their prefabs are built.

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "home/ADSBannersView.h"
#include "home/BannerItem.h"
#include "home/HomeBannerMessages.h"
#include "home/HomeInsertCell.h"
#include "home/HomeInsertViewController.h"
#include "home/HomeMiddleInfiniteScroll.h"
#include "home/HomeView.h"
#include "home/InboxView.h"
#include "home/NewsFeedCell.h"
#include "home/NewsFeedViewController.h"
#include "home/NotificationCellView.h"
#include "home/NotificationTableView.h"
#include "home/RewardsNotificationBar.h"
#include "store/RewardData.h"
#include "trade/HomeTradeViewController.h"
#include "ui/LayoutTree.h"
#include "ui/TableView.h"

// The table is built on the first call and kept in a function-local static, so the returned
// reference stays valid for the rest of the run. The names must match those NewsFeedCellTree gives
// its children; rename both sides together.
const layout::DeclaredParts& NewsFeedCell::Parts() {
    static const auto parts = layout::Reads<NewsFeedCell>("NewsFeedCell")
                                  .Part("Thumbnail", &NewsFeedCell::thumbnail)
                                  .Part("HeadLine", &NewsFeedCell::headLine)
                                  .Part("Date", &NewsFeedCell::date)
                                  .Done();
    return parts;
}

// "Content/List" is read twice because two fields want different components of that one object,
// the table and its scroll rect. A slash steps down to a child. WireNewsFeed takes the "LoadMore"
// object from the field bound here, so binding has to come before wiring.
const layout::DeclaredParts& NewsFeedViewController::Parts() {
    static const auto parts = layout::Reads<NewsFeedViewController>("NewsFeedViewController")
                                  .Part("Content", &NewsFeedViewController::content)
                                  .Part("Content/List", &NewsFeedViewController::tableView)
                                  .Part("Content/List", &NewsFeedViewController::scrollRect)
                                  .Part("Content/LoadMore", &NewsFeedViewController::loadMoreObject)
                                  .Part("WebView", &NewsFeedViewController::webViewObject)
                                  .Done();
    return parts;
}

// "Level" and "Friend" are bound as groups as well as through the texts inside them, so a group
// can be handled together with its content. The four icon sprites of the cell are not children and
// are assigned in WireNotificationCell.
const layout::DeclaredParts& NotificationCellView::Parts() {
    static const auto parts = layout::Reads<NotificationCellView>("NotificationCellView")
                                  .Part("Picture", &NotificationCellView::profileImage)
                                  .Part("Level", &NotificationCellView::levelObject)
                                  .Part("Level/LevelNo", &NotificationCellView::levelNo_Text)
                                  .Part("Friend", &NotificationCellView::friendObject)
                                  .Part("Friend/Name", &NotificationCellView::friendNameText)
                                  .Part("Friend/Relation", &NotificationCellView::relationText)
                                  .Part("Description", &NotificationCellView::descriptionText)
                                  .Part("SentTime", &NotificationCellView::sentTimeText)
                                  .Part("RightIcon", &NotificationCellView::rightIcon)
                                  .Done();
    return parts;
}

// Both names are children of the inbox's "Alerts" panel, which carries this component, so the
// paths start there and not at the inbox root. "NoData" starts hidden in InboxTree.
const layout::DeclaredParts& NotificationTableView::Parts() {
    static const auto parts = layout::Reads<NotificationTableView>("NotificationTableView")
                                  .Part("List", &NotificationTableView::tableView)
                                  .Part("NoData", &NotificationTableView::noDataObject)
                                  .Done();
    return parts;
}

// The two tab buttons are missing here on purpose of the split: WireInbox finds them by path once,
// to add their taps, and the view keeps no field for them. The glow is a field because it moves
// between the tabs.
const layout::DeclaredParts& InboxView::Parts() {
    static const auto parts = layout::Reads<InboxView>("InboxView")
                                  .Part("Content", &InboxView::content)
                                  .Part("Content/Tabs/Glow", &InboxView::glowTrans)
                                  .Part("Content/Alerts", &InboxView::alerts)
                                  .Part("Content/NewsFeed", &InboxView::newsFeed)
                                  .Done();
    return parts;
}

// The icon fills the whole banner page and starts hidden in BannerItemTree, so a page without a
// picture shows its plain surface.
const layout::DeclaredParts& BannerItem::Parts() {
    static const auto parts = layout::Reads<BannerItem>("BannerItem").Part("Icon", &BannerItem::icon).Done();
    return parts;
}

// "Scroll/Content" is also the panel of the pager sitting on "Scroll", which reads it as plain
// "Content" because its paths start one level lower. Moving that object means changing both
// declarations.
const layout::DeclaredParts& ADSBannersView::Parts() {
    static const auto parts = layout::Reads<ADSBannersView>("ADSBannersView")
                                  .Part("Scroll", &ADSBannersView::bannerAddsScrollObject)
                                  .Part("Scroll/Content", &ADSBannersView::content)
                                  .Done();
    return parts;
}

// panel comes from the pager base class, so it must be bound for the inherited paging as well as
// for this class. The dots are not parts; WireMiddleCarousel appends them to pageDots in page
// order.
const layout::DeclaredParts& HomeMiddleInfiniteScroll::Parts() {
    static const auto parts = layout::Reads<HomeMiddleInfiniteScroll>("HomeMiddleInfiniteScroll")
                                  .Part("Pages", &HomeMiddleInfiniteScroll::panel)
                                  .Part("Title", &HomeMiddleInfiniteScroll::titleText)
                                  .Done();
    return parts;
}

// "Message" stretches over its cell in BannerMessageCellTree, so the text area follows the width
// the cell is given.
const layout::DeclaredParts& HomeBannerMessageCell::Parts() {
    static const auto parts =
        layout::Reads<HomeBannerMessageCell>("HomeBannerMessageCell").Part("Message", &HomeBannerMessageCell::messageText).Done();
    return parts;
}

// Both fields come from the one "Content" object, so a change made through either handle shows in
// the other.
const layout::DeclaredParts& HomeBannerMessages::Parts() {
    static const auto parts = layout::Reads<HomeBannerMessages>("HomeBannerMessages")
                                  .Part("Content", &HomeBannerMessages::content)
                                  .Part("Content", &HomeBannerMessages::contentRectTrans)
                                  .Done();
    return parts;
}

// Some part names differ from their fields: "Count" is the number, "Cards" the words beside it and
// "Chase" the caption bound to buttonText. The coloured "ChaseBack" behind that caption is
// decoration and stays unbound.
const layout::DeclaredParts& HomeInsertCell::Parts() {
    static const auto parts = layout::Reads<HomeInsertCell>("HomeInsertCell")
                                  .Part("Icon", &HomeInsertCell::iconImage)
                                  .Part("Card", &HomeInsertCell::cardImage)
                                  .Part("PlayerName", &HomeInsertCell::playerName)
                                  .Part("Info", &HomeInsertCell::infoText)
                                  .Part("Count", &HomeInsertCell::cardsCountText)
                                  .Part("Cards", &HomeInsertCell::cardsText)
                                  .Part("Chase", &HomeInsertCell::buttonText)
                                  .Done();
    return parts;
}

// "Pages" is the empty holder that AddPage fills. The cell prefab is no child of it, so it cannot
// be bound here; WireInserts sets insertCellCache, and without that AddPage returns nullptr and no
// page appears.
const layout::DeclaredParts& HomeInsertViewController::Parts() {
    static const auto parts = layout::Reads<HomeInsertViewController>("HomeInsertViewController")
                                  .Part("Pages", &HomeInsertViewController::panel)
                                  .Part("NoInserts", &HomeInsertViewController::noInsertsObject)
                                  .Done();
    return parts;
}

// The five value names are those RewardsBarTree hands to its value helper, and the animator is the
// one that tree adds to the bar itself.
const layout::DeclaredParts& RewardsNotificationBar::Parts() {
    static const auto parts = layout::Reads<RewardsNotificationBar>("RewardsNotificationBar")
                                  .Part("", &RewardsNotificationBar::animator)
                                  .Part("Coins", &RewardsNotificationBar::coinsText)
                                  .Part("Xp", &RewardsNotificationBar::xpValueText)
                                  .Part("Level", &RewardsNotificationBar::levelValueText)
                                  .Part("Packs", &RewardsNotificationBar::packsText)
                                  .Part("Trades", &RewardsNotificationBar::tradesValueText)
                                  .Done();
    return parts;
}

// Full paths matter here: "Summary/Trades" is the figure in the summary, while "Trades" is the
// trade widget further down. "Summary/TeamLogo" serves two fields from one object. Captions, icons
// and the level bar's track keep their built look and are not bound.
const layout::DeclaredParts& HomeView::Parts() {
    static const auto parts = layout::Reads<HomeView>("HomeView")
                                  .Part("", &HomeView::animatorComponent)
                                  .Part("Summary/Picture", &HomeView::profilePic)
                                  .Part("Summary/Name", &HomeView::playerNameText)
                                  .Part("Summary/Team", &HomeView::teamNameText)
                                  .Part("Summary/TeamLogo", &HomeView::teamLogo)
                                  .Part("Summary/TeamLogo", &HomeView::teamLogoMask)
                                  .Part("Summary/Level", &HomeView::levelNumber)
                                  .Part("Summary/LevelBar", &HomeView::levelImage)
                                  .Part("Summary/Coins", &HomeView::coinsText)
                                  .Part("Summary/Cards", &HomeView::cardsCountText)
                                  .Part("Summary/Trades", &HomeView::tradesCountText)
                                  .Part("Summary/Friends", &HomeView::friendsCountText)
                                  .Part("DailyBonus", &HomeView::dailyRewardPanel)
                                  .Part("Middle", &HomeView::middleSection)
                                  .Part("Inserts", &HomeView::homeInsertViewControllerObj)
                                  .Part("Trades", &HomeView::homeTradeViewControllerObj)
                                  .Done();
    return parts;
}
