/*
 * Four groups of constants, one for each kind of report: events, page views and campaign tags go
 * out through AnalyticsManager, and the last group is for attribution. A caller takes the constant
 * from the group that fits the call, because the same word can be written differently in each: the
 * event is "Login", the page "LOGIN" and the activity "login". Every group closes with an array
 * named All that repeats its constants in declared order, so adding, removing or renaming a
 * constant means editing two places. Everything is constexpr, so there is no set-up and no order
 * of calls to respect.
 */
#pragma once

// The names that reach the engagement and attribution services, letter for letter.
// Identifiers stand for names that hold characters an identifier cannot
// ("CONTACT/SUPPORT", "Referral Screen", "PackBattle_Leaderboard_Win%").

// Event names for AnalyticsManager::FireAnalyticsEvent.
struct AnalyticsEvents {
    // These are pointers to literals, so == between two of them compares addresses and not
    // letters. Compare through std::string or strcmp when looking up a name that came from
    // elsewhere.
    static constexpr const char* TapInHome = "TapInHome";
    static constexpr const char* VisitStore = "VisitStore";
    static constexpr const char* SideMenu = "SideMenu";
    static constexpr const char* ScreenEvent = "ScreenEvent";
    static constexpr const char* PreferredStatus = "PreferredStatus";
    // Identifier and text are the same word throughout this struct. Renaming an identifier affects
    // only the code that uses it, while changing the text sends the service a different event
    // name.
    static constexpr const char* SpecialBounsClaim = "SpecialBounsClaim";
    static constexpr const char* CoinsAcquisition = "CoinsAcquisition";
    static constexpr const char* Pack = "Pack";
    static constexpr const char* ContestPackPurchase = "ContestPackPurchase";
    static constexpr const char* Box = "Box";
    // Case is part of the name: this event is "Coins", while the page and the activity are both
    // "COINS". Trim removes outer blanks from an event name but does not touch its case.
    static constexpr const char* Coins = "Coins";
    static constexpr const char* Vip = "Vip";
    static constexpr const char* Purchase = "Purchase";
    static constexpr const char* CoverPurchase = "CoverPurchase";
    static constexpr const char* TapOnFreeCoins = "TapOnFreeCoins";
    static constexpr const char* Inventory = "Inventory";
    static constexpr const char* BattleAction = "BattleAction";
    // The activity tag of the same name has the same text, but the two travel by different calls,
    // TrackEvent and ShowActivity. The attribution event is a third form, "Pack_Battle" with an
    // underscore.
    static constexpr const char* PackBattle = "PackBattle";
    static constexpr const char* StartPackBattle = "StartPackBattle";
    static constexpr const char* PackBattleCompletion = "PackBattleCompletion";
    static constexpr const char* PackBattleError = "PackBattleError";
    // The step is part of the event name and not a parameter, so the two steps arrive as two
    // separate events.
    static constexpr const char* InitiateTradeStep1 = "InitiateTradeStep1";
    static constexpr const char* InitiateTradeStep2 = "InitiateTradeStep2";
    static constexpr const char* RespondTrade = "RespondTrade";
    static constexpr const char* IntiatorResponse = "IntiatorResponse";
    static constexpr const char* DeleteTrade = "DeleteTrade";
    static constexpr const char* RemoveMyTrade = "RemoveMyTrade";
    static constexpr const char* RemoveMyBid = "RemoveMyBid";
    static constexpr const char* ShareTrade = "ShareTrade";
    static constexpr const char* ShareCard = "ShareCard";
    static constexpr const char* WishList = "WishList";
    static constexpr const char* Bookmark = "Bookmark";
    static constexpr const char* ChooseCollection = "ChooseCollection";
    static constexpr const char* FilterUsed = "FilterUsed";
    static constexpr const char* SignUp = "SignUp";
    static constexpr const char* Login = "Login";
    static constexpr const char* SkipTour = "SkipTour";
    static constexpr const char* UserLevelChange = "UserLevelChange";
    static constexpr const char* Claim = "Claim";
    static constexpr const char* FollowOrUnfollow = "FollowOrUnfollow";
    static constexpr const char* BlockOrUnBlock = "BlockOrUnBlock";
    static constexpr const char* RedeemCode = "RedeemCode";
    static constexpr const char* ContactSupport = "ContactSupport";
    static constexpr const char* ContestParticipation = "ContestParticipation";
    static constexpr const char* ContestUpdation = "ContestUpdation";
    static constexpr const char* QuitFromContest = "QuitFromContest";
    static constexpr const char* CardHunt = "CardHunt";
    static constexpr const char* ClaimSleeves = "ClaimSleeves";
    static constexpr const char* CardHunterSwipeTips = "CardHunterSwipeTips";
    static constexpr const char* ViewArticle = "ViewArticle";
    static constexpr const char* LoadMoreArticles = "LoadMoreArticles";

    // Lists the 51 events above, each once. It has to stand after them, because the initializer of
    // a static member sees only members already declared. A constant left out here still compiles
    // and can still be sent, but a loop over All would miss it.
    static constexpr const char* All[] = {TapInHome, VisitStore, SideMenu, ScreenEvent, PreferredStatus, SpecialBounsClaim, CoinsAcquisition, Pack, ContestPackPurchase, Box, Coins, Vip, Purchase, CoverPurchase, TapOnFreeCoins, Inventory, BattleAction, PackBattle, StartPackBattle, PackBattleCompletion, PackBattleError, InitiateTradeStep1, InitiateTradeStep2, RespondTrade, IntiatorResponse, DeleteTrade, RemoveMyTrade, RemoveMyBid, ShareTrade, ShareCard, WishList, Bookmark, ChooseCollection, FilterUsed, SignUp, Login, SkipTour, UserLevelChange, Claim, FollowOrUnfollow, BlockOrUnBlock, RedeemCode, ContactSupport, ContestParticipation, ContestUpdation, QuitFromContest, CardHunt, ClaimSleeves, CardHunterSwipeTips, ViewArticle, LoadMoreArticles};
};

// Page names for AnalyticsManager::FirePage; a group's card list adds "_ALL", "_HAVE" or "_NEED" to the group's name.
struct AnalyticsPages {
    // FirePage hands its text on as it is, so a blank added at either end of a page name would
    // reach the service.
    static constexpr const char* LANDING = "LANDING";
    static constexpr const char* LOGIN = "LOGIN";
    static constexpr const char* SIGNUP = "SIGNUP";
    static constexpr const char* NICK_NAME = "NICK_NAME";
    static constexpr const char* AVATAR = "AVATAR";
    static constexpr const char* TEAM_SELECTION = "TEAM_SELECTION";
    static constexpr const char* SETTINGS = "SETTINGS";
    static constexpr const char* TUTORIAL = "TUTORIAL";
    static constexpr const char* CONTACT_SUPPORT = "CONTACT/SUPPORT";
    static constexpr const char* CHANGE_PASSWORD = "CHANGE_PASSWORD";
    static constexpr const char* BLOCKED_USERS = "BLOCKED_USERS";
    // The blank inside is part of the name, so code that splits or joins names on blanks would
    // break it.
    static constexpr const char* Referral_Screen = "Referral Screen";
    static constexpr const char* MYSTATUS = "MYSTATUS";
    static constexpr const char* OTHER_USERPROFILE = "OTHER_USERPROFILE";
    static constexpr const char* USERS = "USERS";
    static constexpr const char* FRIENDS = "FRIENDS";
    static constexpr const char* FOLLOWERS = "FOLLOWERS";
    static constexpr const char* FOLLOWING = "FOLLOWING";
    // Twelve names share the TUTORIAL_ prefix, one for each stage. The plain TUTORIAL above is a
    // page in its own right, so a match on "TUTORIAL" without the underscore finds thirteen pages.
    static constexpr const char* TUTORIAL_WELCOME = "TUTORIAL_WELCOME";
    static constexpr const char* TUTORIAL_EXPLORESTORE = "TUTORIAL_EXPLORESTORE";
    static constexpr const char* TUTORIAL_STORE = "TUTORIAL_STORE";
    static constexpr const char* TUTORIAL_CLAIM_FREECOINS = "TUTORIAL_CLAIM_FREECOINS";
    static constexpr const char* TUTORIAL_BUYPACK = "TUTORIAL_BUYPACK";
    static constexpr const char* TUTORIAL_CONGRATS = "TUTORIAL_CONGRATS";
    static constexpr const char* TUTORIAL_GOTO_HOME = "TUTORIAL_GOTO_HOME";
    static constexpr const char* TUTORIAL_TRADE = "TUTORIAL_TRADE";
    static constexpr const char* TUTORIAL_VIEW_TRADE = "TUTORIAL_VIEW_TRADE";
    static constexpr const char* TUTORIAL_PLACEBID = "TUTORIAL_PLACEBID";
    static constexpr const char* TUTORIAL_CONFIRM_BID = "TUTORIAL_CONFIRM_BID";
    static constexpr const char* TUTORIAL_COMPLETED = "TUTORIAL_COMPLETED";
    static constexpr const char* HOME = "HOME";
    static constexpr const char* INBOX = "INBOX";
    static constexpr const char* NEWS_FEED = "NEWS_FEED";
    // PACKS, BOXES, COINS and VIP have the same text in AnalyticsActivities. Since all groups are
    // plain const char*, the compiler does not notice a constant taken from the wrong one; for
    // these four the text sent would be the same, for most others it would not.
    static constexpr const char* PACKS = "PACKS";
    static constexpr const char* BOXES = "BOXES";
    static constexpr const char* COINS = "COINS";
    static constexpr const char* VIP = "VIP";
    static constexpr const char* INVENTORY = "INVENTORY";
    static constexpr const char* CARD_DETAILS = "CARD_DETAILS";
    static constexpr const char* COLLECTIONS = "COLLECTIONS";
    static constexpr const char* SubCollections = "SubCollections";
    // A complete name, as is CONTEST_ALL below: no group name stands before the "_ALL". Code that
    // recognises card lists by their ending alone would also catch these two.
    static constexpr const char* TRADE_ALL = "TRADE_ALL";
    static constexpr const char* TRADE_CREATE = "TRADE_CREATE";
    static constexpr const char* MY_TRADES = "MY_TRADES";
    static constexpr const char* TRADE_WISHLIST = "TRADE_WISHLIST";
    static constexpr const char* TRADE_DETAILS = "TRADE_DETAILS";
    static constexpr const char* TRADE_DIRECT_FRND = "TRADE_DIRECT_FRND";
    static constexpr const char* CARDS_OFFERED = "CARDS_OFFERED";
    static constexpr const char* CARDS_PREFFERED = "CARDS_PREFFERED";
    static constexpr const char* CARDS_PROPOSED = "CARDS_PROPOSED";
    static constexpr const char* PackBattle_Battle = "PackBattle_Battle";
    // Written without an underscore, unlike its PackBattle_ neighbours. The activity tag is the
    // other way round, "PackBattle_Summary", so neither can be derived from the other.
    static constexpr const char* PackBattleSummary = "PackBattleSummary";
    static constexpr const char* PackBattle_Inventory = "PackBattle_Inventory";
    static constexpr const char* PackBattle_PackStore = "PackBattle_PackStore";
    static constexpr const char* PackBattle_Leaderboard_Win = "PackBattle_Leaderboard_Win";
    // The text ends in a percent sign, so pass it to printf-style functions as an argument and not
    // as the format string. Without that sign it would equal the page above, and the two
    // leaderboards would be counted as one.
    static constexpr const char* PackBattle_Leaderboard_WinPercent = "PackBattle_Leaderboard_Win%";
    static constexpr const char* CONTEST_ALL = "CONTEST_ALL";
    static constexpr const char* CONTEST_MINE = "CONTEST_MINE";
    static constexpr const char* CONTEST_HELP = "CONTEST_HELP";
    static constexpr const char* CONTEST_SCHEDULE = "CONTEST_SCHEDULE";
    static constexpr const char* CONTEST_MY_TEAM = "CONTEST_MY_TEAM";
    static constexpr const char* CONTEST_LEADERS = "CONTEST_LEADERS";
    static constexpr const char* cardHunter = "cardHunter";

    // Holds the 63 fixed pages in declared order. Page names built at run time are not among them:
    // a group called "Base" gives "Base_ALL", which a lookup in All does not find. A check of page
    // names therefore has to handle the three endings separately.
    static constexpr const char* All[] = {LANDING, LOGIN, SIGNUP, NICK_NAME, AVATAR, TEAM_SELECTION, SETTINGS, TUTORIAL, CONTACT_SUPPORT, CHANGE_PASSWORD, BLOCKED_USERS, Referral_Screen, MYSTATUS, OTHER_USERPROFILE, USERS, FRIENDS, FOLLOWERS, FOLLOWING, TUTORIAL_WELCOME, TUTORIAL_EXPLORESTORE, TUTORIAL_STORE, TUTORIAL_CLAIM_FREECOINS, TUTORIAL_BUYPACK, TUTORIAL_CONGRATS, TUTORIAL_GOTO_HOME, TUTORIAL_TRADE, TUTORIAL_VIEW_TRADE, TUTORIAL_PLACEBID, TUTORIAL_CONFIRM_BID, TUTORIAL_COMPLETED, HOME, INBOX, NEWS_FEED, PACKS, BOXES, COINS, VIP, INVENTORY, CARD_DETAILS, COLLECTIONS, SubCollections, TRADE_ALL, TRADE_CREATE, MY_TRADES, TRADE_WISHLIST, TRADE_DETAILS, TRADE_DIRECT_FRND, CARDS_OFFERED, CARDS_PREFFERED, CARDS_PROPOSED, PackBattle_Battle, PackBattleSummary, PackBattle_Inventory, PackBattle_PackStore, PackBattle_Leaderboard_Win, PackBattle_Leaderboard_WinPercent, CONTEST_ALL, CONTEST_MINE, CONTEST_HELP, CONTEST_SCHEDULE, CONTEST_MY_TEAM, CONTEST_LEADERS, cardHunter};
};

// Campaign tags for AnalyticsManager::FireActivity.
struct AnalyticsActivities {
    // FireActivity sends the tag with kAnyActivityType, so the tag is the only thing in the call
    // that tells one activity from another. The mixed case of these tags follows no single rule;
    // copy a tag exactly and do not derive it from the page name.
    static constexpr const char* landing = "landing";
    static constexpr const char* login = "login";
    static constexpr const char* signUp = "signUp";
    static constexpr const char* nickName = "nickName";
    static constexpr const char* teamSelection = "teamSelection";
    static constexpr const char* Settings = "Settings";
    static constexpr const char* Refer = "Refer";
    static constexpr const char* myStatus = "myStatus";
    static constexpr const char* social = "social";
    static constexpr const char* home = "home";
    static constexpr const char* claim = "claim";
    static constexpr const char* NewsFeed = "NewsFeed";
    static constexpr const char* Store = "Store";
    static constexpr const char* PACKS = "PACKS";
    static constexpr const char* BOXES = "BOXES";
    static constexpr const char* COINS = "COINS";
    static constexpr const char* VIP = "VIP";
    static constexpr const char* inventory = "inventory";
    static constexpr const char* PurchasedPacks = "PurchasedPacks";
    static constexpr const char* PurchasedBoxes = "PurchasedBoxes";
    static constexpr const char* PurchasedCoins = "PurchasedCoins";
    static constexpr const char* PurchasedVIP = "PurchasedVIP";
    static constexpr const char* CardDetails = "CardDetails";
    static constexpr const char* Collections = "Collections";
    static constexpr const char* SubCollections = "SubCollections";
    static constexpr const char* TeamCollections = "TeamCollections";
    // Three fixed tags that name no group, whereas the page names for card lists carry the group's
    // name in front of the ending.
    static constexpr const char* CardsAll = "CardsAll";
    static constexpr const char* CardsHave = "CardsHave";
    static constexpr const char* CardsNeed = "CardsNeed";
    static constexpr const char* tradeAll = "tradeAll";
    static constexpr const char* tradeCreate = "tradeCreate";
    static constexpr const char* myTrades = "myTrades";
    static constexpr const char* tradeWishlist = "tradeWishlist";
    // These four trade tags, from tradeInitiate to tradeBidReject, have no page constant of a
    // matching name.
    static constexpr const char* tradeInitiate = "tradeInitiate";
    static constexpr const char* tradeAccept = "tradeAccept";
    static constexpr const char* tradeReject = "tradeReject";
    static constexpr const char* tradeBidReject = "tradeBidReject";
    static constexpr const char* PackBattle = "PackBattle";
    static constexpr const char* PackBattle_Summary = "PackBattle_Summary";
    // Has no underscore, while the page is "PackBattle_Inventory"; the pack store tag differs from
    // its page in the same way.
    static constexpr const char* PackBattleInventory = "PackBattleInventory";
    static constexpr const char* PackBattlePackStore = "PackBattlePackStore";
    static constexpr const char* PackBattleLeaderboardWin = "PackBattleLeaderboardWin";
    // The final "p" sets this tag apart from the one above; the matching page uses "%" for that,
    // so the two texts differ by more than underscores.
    static constexpr const char* PackBattleLeaderboardWinp = "PackBattleLeaderboardWinp";
    static constexpr const char* ContestAll = "ContestAll";
    static constexpr const char* ContestMine = "ContestMine";
    static constexpr const char* ContestHelp = "ContestHelp";
    static constexpr const char* ContestSchedule = "ContestSchedule";
    static constexpr const char* ContestMyTeam = "ContestMyTeam";
    static constexpr const char* ContestLeaders = "ContestLeaders";
    static constexpr const char* ContestAddTeam = "ContestAddTeam";
    static constexpr const char* cardHunter = "cardHunter";

    // Holds all 51 tags in declared order. Six of them (PACKS, BOXES, COINS, VIP, SubCollections
    // and cardHunter) have the same text as a page, so a set that merges the groups' arrays ends
    // up smaller than their sum.
    static constexpr const char* All[] = {landing, login, signUp, nickName, teamSelection, Settings, Refer, myStatus, social, home, claim, NewsFeed, Store, PACKS, BOXES, COINS, VIP, inventory, PurchasedPacks, PurchasedBoxes, PurchasedCoins, PurchasedVIP, CardDetails, Collections, SubCollections, TeamCollections, CardsAll, CardsHave, CardsNeed, tradeAll, tradeCreate, myTrades, tradeWishlist, tradeInitiate, tradeAccept, tradeReject, tradeBidReject, PackBattle, PackBattle_Summary, PackBattleInventory, PackBattlePackStore, PackBattleLeaderboardWin, PackBattleLeaderboardWinp, ContestAll, ContestMine, ContestHelp, ContestSchedule, ContestMyTeam, ContestLeaders, ContestAddTeam, cardHunter};
};

// Events the store, battle and contest code send to the attribution service.
struct AttributionEvents {
    // None of these four texts occurs in the groups above, so an engagement name cannot stand in
    // for an attribution name.
    static constexpr const char* pack_purchased = "pack_purchased";
    static constexpr const char* af_purchase = "af_purchase";
    static constexpr const char* Pack_Battle = "Pack_Battle";
    static constexpr const char* contest_team_added = "contest_team_added";

    // The same rule holds as for the other arrays: a new attribution event needs its constant
    // above and an entry here.
    static constexpr const char* All[] = {pack_purchased, af_purchase, Pack_Battle, contest_team_added};
};
