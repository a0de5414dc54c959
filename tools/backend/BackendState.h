#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/Json.h"
#include "tools/backend/CardStore.h"
#include "tools/backend/PasswordHash.h"
#include "tools/backend/Tracked.h"

namespace backend {

// Stands for the server's own origin in stored URLs; replies carry the real
// one, so a state survives a change of port.
inline constexpr const char* kBasePlaceholder = "{{base}}";

// One account: the user record the replies carry, and what only the backend
// knows about it.
struct UserAccount {
    platform::Json record;  // every field of the user record, in wire order
    std::string email;      // lower case; set for e-mail accounts
    PasswordHash::Stored password;
    std::string guestId;
    std::string socialProvider;
    std::string socialId;
    std::string deviceToken;
    std::string referredBy;
    int64_t vipExpiresAt = 0;        // Unix seconds; 0 = never had VIP time
    platform::Json dailyBonus;       // rwrd, typ, _id, exp_at, start_at, time_zn
    std::map<std::string, int> achievementCounts;
    std::map<std::string, std::vector<int>> claimedRules;
    platform::Json notifications = platform::Json::array();
    std::vector<std::pair<std::string, std::string>> sessions;  // (token, refresh token), newest last
    std::map<std::string, int64_t> following;  // followed user id -> Unix seconds of the follow
    std::map<std::string, int64_t> blocked;    // blocked user id -> Unix seconds of the block
    std::map<std::string, int64_t> redeemedCodes;  // promo code -> Unix seconds

    std::string Id() const;
    std::string Text(const char* key) const;
    int Int(const char* key) const;
    // One more of an activity the achievements count (by: how many at once).
    void Count(const char* activity, int by = 1);
};

// The activities achievements count, each where it happens.
namespace activity {
inline constexpr const char* kOpenPack = "open_pack";
inline constexpr const char* kCompleteTrade = "complete_trade";
inline constexpr const char* kWinBattle = "win_battle";
inline constexpr const char* kCollectCards = "collect_cards";
inline constexpr const char* kDailyLogin = "daily_login";
}  // namespace activity

// One real-money purchase delivered: its store token is credited once, and a
// second delivery of the token answers with the first one's reply.
struct DeliveredPurchase {
    std::string id;
    std::string userId;
    std::string productId;
    std::string kind;  // the item's product type
    int64_t coinsGranted = 0;
    std::string token;
    platform::Json reply = platform::Json::object();  // the reply's fields besides the envelope
    int64_t createdAt = 0;
};

// A charge the payment service made; the receipt it issued names its token.
// It keeps the catalogue item it was sold as, so that what was paid for can be
// delivered even once the item has left the catalogue.
struct Payment {
    std::string token;
    std::string orderId;
    std::string productId;
    int64_t createdAt = 0;
    platform::Json item = platform::Json::object();
};

// A message sent through the contact form, kept for the support team.
struct ContactMessage {
    std::string id;
    std::string userId;
    std::string topicId;
    std::string email;
    std::string phone;
    std::string body;  // the whole attributes object as sent
    int64_t createdAt = 0;
};

// An unopened (or opened) pack a user owns, with the copies it holds. The
// copies of an unopened pack are sealed in it: no list of the owner shows
// them until the pack is opened and they move to the owner's copies.
struct OwnedPack {
    std::string id;
    std::string ownerId;
    std::string kind;        // the item it came from
    std::string purchaseId;  // empty when not bought for money
    int64_t createdAt = 0;
    int64_t openedAt = 0;    // 0: unopened
    std::vector<std::string> copyIds;  // in the order drawn
    std::vector<CardCopy> sealed;      // while unopened
};

// A battle pack a user owns. It is kept apart from the card packs: it holds no
// cards, never opens, and is spent by entering a battle with it.
struct BattlePack {
    std::string id;          // the pack's own id (pId)
    std::string ownerId;
    std::string kind;        // the battle-pack item it came from (pmId)
    std::string purchaseId;  // empty unless bought for money
    int64_t createdAt = 0;
    int64_t usedAt = 0;      // 0: not yet played
    std::string battleId;    // the battle it was entered in
};

// One round of a battle as the backend decided it: each side's card (copy
// ids of user one's and user two's hand), the two values and the winner's id
// ("0" for a draw).
struct BattleRound {
    std::string oneCard, twoCard;
    std::string aone, atwo;
    std::string winnerId;
};

// A battle: the two packs entered with, the hands dealt from them and the
// rounds decided. The dealt copies are sealed in the battle until it ends;
// then each goes to the side that won it. User two empty is the bot, whose
// winnings stay in the battle (botWon).
struct Battle {
    std::string id;
    std::string userOneId, userTwoId;
    std::string kind;  // the pack kind both entered with (pmid)
    std::string userOnePackId, userTwoPackId;
    std::string status;  // "running" or "ended"
    int64_t createdAt = 0;
    int64_t endsAt = 0;
    int64_t endedAt = 0;
    std::vector<std::string> endedSeenBy;  // users already told it ended
    std::vector<CardCopy> handOne, handTwo;
    std::vector<BattleRound> rounds;
    std::vector<CardCopy> botWon;

    platform::Json Body() const;
    void ReadBody(const platform::Json& body);
};

// A seat of a contest one user holds: reserved until a time, or joined. A
// seat paid through the store names the purchase token it was paid with.
struct ContestSeat {
    std::string seasonId;
    std::string userId;
    int64_t reservedUntil = 0;  // Unix seconds; a reservation past it holds nothing
    int64_t joinedAt = 0;       // 0: reserved only
    std::string paidWith;       // "free", "coins" or "iap" once joined
    int64_t coinsPaid = 0;
    std::string purchaseToken;
};

// A card of a hunt venue held for one user while they try to capture it; the
// kind of cover each attempt costs follows the card.
struct HuntLock {
    std::string venueId;
    std::string metaId;
    std::string coverKind;  // "b_cvrs" (a base card: sleeves) or "i_cvrs" (hard covers)
    int64_t expiresAt = 0;  // Unix seconds
    bool captured = false;  // taken: a repeat of the capture changes nothing
};

// The instant venues made for one user around where they stood, shown until
// they end; one set per user at a time.
struct HuntInstantSet {
    int64_t endsAt = 0;  // Unix seconds
    platform::Json venues = platform::Json::array();  // the venue records as listed
};

// Everything the backend holds: the catalogues it serves and the accounts with
// their sessions. Plain data, the working set of the requests; the server
// serializes access and StateStore keeps it on disk.
class BackendState {
public:
    static constexpr size_t kSessionsPerUser = 20;

    // Reads the seed files of a folder (users, teams, catalogue, home, news).
    bool LoadSeed(const std::string& folder, int64_t now, std::string* error = nullptr);
    // A state in the single-file form earlier builds kept (state.json), read
    // once to be converted; replaces everything.
    bool Load(const std::string& path, std::string* error = nullptr);
    // Written atomically with owner-only access: it holds sessions and password digests.
    bool Save(const std::string& path) const;

    platform::Json ToJson() const;
    bool FromJson(const platform::Json& state, std::string* error = nullptr);

    UserAccount* UserForToken(const std::string& token);
    UserAccount* UserForRefreshToken(const std::string& token);
    UserAccount* FindUser(const std::string& userId);
    UserAccount* FindByEmail(const std::string& email);
    UserAccount* FindByGuestId(const std::string& guestId);
    UserAccount* FindBySocial(const std::string& provider, const std::string& socialId);
    UserAccount* FindByNickname(const std::string& nickname);  // ignoring case

    // A new account with the new-user defaults of the seed: source "Guest",
    // "Email" or "Social".
    UserAccount& CreateUser(const std::string& source, int64_t now);
    // Whether either user blocked the other; what one of them asks of the other
    // is then answered as if the other did not exist.
    bool BlockedEitherWay(const std::string& a, const std::string& b);
    void RemoveUser(const std::string& userId);
    // Trades and bids of one account become another's (a guest joining an account).
    void HandOverTrades(const std::string& fromUserId, const std::string& toUserId);
    // Packs of one account, opened or not, become another's.
    void HandOverPacks(const std::string& fromUserId, const std::string& toUserId);
    // Moves an unopened pack's sealed copies to its owner's copies and marks it
    // opened; false (and nothing changed) when it was opened before.
    bool OpenPack(OwnedPack& pack, int64_t now);
    // The highest serial number given to a copy of the card, sealed ones included.
    int32_t LastSerial(const std::string& metaId) const;

    // A new (token, refresh token) pair for the user; the oldest pairs past
    // kSessionsPerUser stop working.
    std::pair<std::string, std::string> IssueSession(UserAccount& user);

    // Rebuilds the token lookups from the accounts' sessions.
    void IndexSessions();

    // The level whose experience range holds xp (the last level past the table).
    int LevelForXp(int xp) const;

    // A fresh record id (24 lower-case hex digits).
    static std::string NewId();
    // A fresh session token.
    static std::string NewToken();
    // A full user record: every field at its empty value, overlaid with values.
    static platform::Json UserRecord(const platform::Json& values);
    // ISO 8601 UTC text of Unix seconds, with milliseconds (".000Z").
    static std::string IsoTime(int64_t seconds);

    platform::Json teams = platform::Json::array();
    std::string teamsStamp;
    platform::Json banners = platform::Json::object();  // kind -> list
    platform::Json modules = platform::Json::object();
    platform::Json inserts = platform::Json::array();
    platform::Json iapBundles = platform::Json::array();
    // The coin store: brands, packs, boxes and coinBundles. Its sold counts are
    // those of the seed; packs bought since are counted from the owned packs.
    platform::Json store = platform::Json::object();
    platform::Json levels = platform::Json::array();
    platform::Json avatars = platform::Json::object();
    platform::Json achievements = platform::Json::array();
    platform::Json newsChannel = platform::Json::object();
    platform::Json newsArticles = platform::Json::array();
    platform::Json newUser = platform::Json::object();  // score and daily bonus of a new account
    // Codes a user may redeem once each: promo_code (upper case) and coins.
    platform::Json promoCodes = platform::Json::array();
    // Every trade with its bids, as the trade routes store them.
    TradeList trades;
    // The card catalogue, the users' copies and wish lists.
    CardStore cards;

    // The accounts and the trades mark what may have changed (Tracked.h), so a
    // write covers those only; a read through std::as_const marks nothing.
    TrackedMap<std::string, UserAccount> users;
    std::map<std::string, DeliveredPurchase> purchases;  // store token -> purchase
    std::map<std::string, Payment> payments;             // store token -> the charge behind it
    std::vector<OwnedPack> packs;                        // in the order made
    std::vector<ContactMessage> contactMessages;         // in the order sent
    std::vector<BattlePack> battlePacks;                 // in the order made
    std::vector<Battle> battles;                         // in the order created
    // Pack-battle error reports: (user id, text), newest last, a bounded
    // number kept for the support team while the server runs; and when each
    // user last reported, for the rate limit.
    std::vector<std::pair<std::string, std::string>> battleErrors;
    std::map<std::string, std::vector<int64_t>> battleErrorTimes;
    // The contests offered: {"anchor": Unix seconds, "list": [...]}, each contest's
    // times in seconds relative to the anchor (ContestSeed).
    platform::Json contests = platform::Json::object();
    std::map<std::pair<std::string, std::string>, ContestSeat> contestSeats;  // (season, user) -> seat
    // Wrong passcodes a user gave for a season, Unix seconds, oldest first.
    std::map<std::pair<std::string, std::string>, std::vector<int64_t>> passcodeTries;  // (user, season)
    // Contest rewards credited: (user, week or season key) -> coins.
    std::map<std::pair<std::string, std::string>, int64_t> contestCredits;
    // The card hunt: when each user last claimed free covers (Unix seconds), the
    // cards each took per venue ((user, venue) -> count), and the live locks
    // (by user; kept in memory only, a lock lasts minutes).
    std::map<std::string, int64_t> huntClaims;
    std::map<std::pair<std::string, std::string>, int64_t> huntIssued;
    std::map<std::string, HuntLock> huntLocks;
    std::map<std::string, HuntInstantSet> huntInstant;  // by user; memory only, a set lasts minutes
    // Pack battles: each seated user's room partner as the matching service
    // seated them (memory only: rooms end with the service), and how many
    // seeded players the leaderboards rank beside the accounts.
    std::map<std::string, std::string> roomPartners;
    size_t seededBattlePlayers = 130;

private:
    // Claimable at once, with the seed's reward.
    platform::Json NewDailyBonus(int64_t now) const;
    bool ReadUsers(const platform::Json& users, int64_t now, bool fromSeed, std::string* error);

    std::map<std::string, std::string> accessTokens_;   // token -> user id
    std::map<std::string, std::string> refreshTokens_;  // refresh token -> user id
};

}  // namespace backend
