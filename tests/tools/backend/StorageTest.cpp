#include "BackendFixture.h"

#include <sys/stat.h>

#include "tools/backend/Database.h"
#include "tools/backend/NonceTable.h"
#include "tools/backend/Schema.h"
#include "tools/backend/SessionDigest.h"
#include "tools/backend/StateStore.h"

namespace backendtest {
namespace {

using platform::Json;

constexpr const char* kGuestA = "7e6d5c4b-0000-4000-8000-0000000000a1";
constexpr const char* kGuestB = "7e6d5c4b-0000-4000-8000-0000000000b2";

class StorageTest : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        folder_ = (tempDir_ / "state").string();
    }

    // Starts on the state folder; failWrites set makes every commit of a request's rows fail.
    void StartOnFolder() {
        if (server_) server_->Stop();
        backend::BackendServer::Options options;
        options.stateDir = folder_;
        options.clock = [this] { return now_.load(); };
        options.commitVeto = [this] { return !failWrites_.load(); };
        server_ = std::make_unique<backend::BackendServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(0, &error)) << error;
    }
    std::string StartError() {
        if (server_) server_->Stop();
        backend::BackendServer::Options options;
        options.stateDir = folder_;
        backend::BackendServer server(options);
        std::string error;
        EXPECT_FALSE(server.Start(0, &error));
        return error;
    }

    Json Record(const std::string& token) { return Get("/users/v2/user", token).json["data"]; }
    // A trade as its owner sees it; card pictures named without the server's port.
    Json TradeOf(const std::string& id, const std::string& token) {
        std::string text = platform::DumpJson(Call("GET", "/trade/v1/trade/" + id, token).json["data"]);
        const std::string base = "http://127.0.0.1:" + std::to_string(server_->port());
        for (size_t at = text.find(base); at != std::string::npos; at = text.find(base, at)) text.replace(at, base.size(), "{{base}}");
        Json trade;
        EXPECT_TRUE(platform::ParseJson(text, trade));
        return trade;
    }
    std::string OpenTrade(const std::string& token) {
        Sent sent = Call("POST", "/trade/v1/trade", token,
                         {{"attributes", {{"offered_cards", GiveCopies(token, 1)}, {"preferred_cards", {"cm00002"}}, {"expiry_time", 24}}}});
        EXPECT_EQ(sent.Status(), 200) << sent.body;
        return sent.json["data"].value("_id", "");
    }
    std::string PlaceBid(const std::string& tradeId, const std::string& token) {
        Sent sent = Call("POST", "/trade/v1/new_trade/" + tradeId + "/bid", token, {{"attributes", {{"proposed_cards", GiveCopies(token, 1)}}}});
        EXPECT_EQ(sent.Status(), 200) << sent.body;
        const Json trade = TradeOf(tradeId, token);
        const Json me = Record(token)["user_id"];
        for (const Json& bid : trade["bids"])
            if (bid["user_id"] == me) return bid["_id"];
        return {};
    }
    // Everything the server holds, as its state's JSON form.
    Json Memory() {
        Json all;
        server_->WithState([&](backend::BackendState& state) { all = state.ToJson(); });
        return all;
    }
    std::string DatabasePath() const { return folder_ + "/" + backend::StateStore::kFileName; }
    // The database file with its write-ahead log: what a reader of the disk finds.
    std::string DiskBytes() const {
        return platform::Files::ReadAll(DatabasePath()).value_or("") +
               platform::Files::ReadAll(DatabasePath() + "-wal").value_or("");
    }

    std::string folder_;
    std::atomic<bool> failWrites_{false};
};

TEST_F(StorageTest, UsersSessionsAndTradesSurviveARestart) {
    StartOnFolder();
    const std::string a = NewGuest(kGuestA);
    const std::string b = NewGuest(kGuestB);
    ASSERT_EQ(SendForm("PUT", "/users/v2/user", {{"attributes", R"({"nick_name":"Keeper","source":"Guest"})"}}, a).Status(), 200);
    ASSERT_EQ(PostJson("/purchase/user/rewards", {{"attributes", {{"timeZone", "01:00:00"}}}}, a).Status(), 200);
    const std::string open = OpenTrade(a);
    const std::string settled = OpenTrade(a);
    const std::string bid = PlaceBid(settled, b);
    PlaceBid(open, b);
    ASSERT_EQ(Call("PUT", "/trade/v2/new_trade/" + settled + "/bid/" + bid + "/accept", a).Status(), 200);
    ASSERT_EQ(PostJson("/achievements", {{"attributes", {{"count", 10}, {"activity_key", "open_pack"}}}}, kDemoToken).Status(), 200);

    const Json before = Memory();
    // Without the picture, whose address carries the server's port.
    auto demoRecord = [&] {
        Json record = Record(kDemoToken);
        record.erase("profile_picture");
        return record;
    };
    const Json recordA = Record(a), recordB = Record(b), demo = demoRecord();
    const Json openTrade = TradeOf(open, a), settledTrade = TradeOf(settled, a);
    const Json bonus = Get("/purchase/v2/user/rewards", a).json["data"];

    StartOnFolder();
    EXPECT_EQ(Memory(), before);
    EXPECT_EQ(Record(a), recordA);
    EXPECT_EQ(Record(b), recordB);
    EXPECT_EQ(demoRecord(), demo);
    EXPECT_EQ(Record(a)["nick_name"], "Keeper");
    EXPECT_EQ(TradeOf(open, a), openTrade);
    EXPECT_EQ(TradeOf(settled, a), settledTrade);
    EXPECT_EQ(TradeOf(settled, a)["status"], "successful");
    EXPECT_EQ(Get("/purchase/v2/user/rewards", a).json["data"], bonus);
    EXPECT_EQ(PostJson("/achievements", {{"attributes", {{"count", 10}, {"activity_key", "open_pack"}}}}, kDemoToken).Status(), 400);
    EXPECT_EQ(PostJson("/auth/login", {{"loginType", "byUserName"}, {"username", "demo@qorv.app"}, {"password", "demo1234"}},
                       "", Set::Login)
                      .Status(),
              200);
    // The same guest id still finds its account.
    Sent again = PostJson("/auth/login", {{"loginType", "guest"}, {"guestId", kGuestA}}, "", Set::Login);
    EXPECT_EQ(Record(again.json["data"]["token"])["user_id"], recordA["user_id"]);

    struct stat info {};
    ASSERT_EQ(stat(DatabasePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    if (stat((DatabasePath() + "-wal").c_str(), &info) == 0) {
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    EXPECT_EQ(DiskBytes().find("demo1234"), std::string::npos);
    EXPECT_FALSE(platform::Files::Exists(folder_ + "/state.json"));
}

TEST_F(StorageTest, ARequestWhoseWriteFailsChangesNothingAndIsRefused) {
    StartOnFolder();
    const std::string a = NewGuest(kGuestA);
    const std::string b = NewGuest(kGuestB);
    const std::string trade = OpenTrade(a);
    const std::string bid = PlaceBid(trade, b);
    const Json spare = GiveCopies(a, 1);

    struct Case {
        const char* name;
        std::function<Sent()> send;
    };
    const std::vector<Case> cases = {
            {"user record", [&] { return SendForm("PUT", "/users/v2/user", {{"attributes", R"({"nick_name":"Lost","source":"Guest"})"}}, a); }},
            {"new guest", [&] { return PostJson("/auth/login", {{"loginType", "guest"}, {"guestId", "7e6d5c4b-0000-4000-8000-0000000000c3"}}, "", Set::Login); }},
            {"new trade", [&] { return Call("POST", "/trade/v1/trade", a, {{"attributes", {{"offered_cards", spare}, {"expiry_time", 2}}}}); }},
            {"bid accepted", [&] { return Call("PUT", "/trade/v2/new_trade/" + trade + "/bid/" + bid + "/accept", a); }},
            {"daily bonus", [&] { return PostJson("/purchase/user/rewards", {{"attributes", {{"timeZone", "00:00:00"}}}}, a); }},
            {"achievement", [&] { return PostJson("/achievements", {{"attributes", {{"count", 10}, {"activity_key", "open_pack"}}}}, kDemoToken); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json before = Memory();
        failWrites_ = true;
        Sent refused = c.send();
        failWrites_ = false;
        EXPECT_EQ(refused.httpStatus, 503) << refused.body;
        EXPECT_EQ(refused.Status(), 503);
        EXPECT_TRUE(refused.json.contains("message"));
        EXPECT_TRUE(refused.json.contains("timestamp"));
        EXPECT_FALSE(refused.json.contains("data"));
        EXPECT_EQ(Memory(), before) << "memory kept an uncommitted change";
        StartOnFolder();
        EXPECT_EQ(Memory(), before) << "the disk holds part of the change";
        // Sent again with the database writable, the same request succeeds.
        EXPECT_EQ(c.send().Status(), 200);
    }
}

TEST_F(StorageTest, AnOlderDatabaseIsMigratedForward) {
    std::filesystem::create_directories(folder_);
    {
        backend::Database old(DatabasePath());  // version 0: no layout yet
        old.Exec("CREATE TABLE leftover (x INTEGER)");
        ASSERT_EQ(old.UserVersion(), 0);
    }
    StartOnFolder();
    EXPECT_EQ(Get("/users/v2/user", kDemoToken).Status(), 200);  // seeded once migrated
    const std::string a = NewGuest(kGuestA);
    StartOnFolder();
    EXPECT_EQ(Get("/users/v2/user", a).Status(), 200);
    server_->Stop();

    backend::Database migrated(DatabasePath());
    EXPECT_EQ(migrated.UserVersion(), backend::Schema::kVersion);
    for (const char* table : {"accounts", "sessions", "daily_bonus", "achievement_counts", "achievement_claims", "notifications",
                              "trades", "bids", "catalogue", "cards", "card_copies", "bookmarks", "wish_list", "packs",
                              "pack_cards", "purchases", "trade_cards", "nonces", "leftover"}) {
        backend::Statement found(migrated, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
        found.Bind(1, table);
        ASSERT_TRUE(found.Step());
        EXPECT_EQ(found.Int(0), 1) << table;
    }
}

TEST_F(StorageTest, ADatabaseFromANewerBackendIsRefusedAndLeftAlone) {
    StartOnFolder();
    server_->Stop();
    {
        backend::Database db(DatabasePath());
        db.SetUserVersion(backend::Schema::kVersion + 1);
    }
    const std::string error = StartError();
    EXPECT_NE(error.find("state was written by a newer backend (version " + std::to_string(backend::Schema::kVersion + 1) + ")"),
              std::string::npos)
            << error;
    backend::Database db(DatabasePath());
    EXPECT_EQ(db.UserVersion(), backend::Schema::kVersion + 1);
}

TEST_F(StorageTest, AStateJsonIsConvertedOnce) {
    // The single file earlier builds kept, with an account, a session and a trade.
    backend::BackendState old;
    ASSERT_TRUE(old.LoadSeed(QORV_BACKEND_SEED_DIR, kStart));
    backend::UserAccount& user = old.CreateUser("Guest", kStart);
    user.guestId = kGuestA;
    user.record["nick_name"] = "Converted";
    const std::string token = old.IssueSession(user).first;
    old.trades.push_back({{"_id", "5f1a0c0de0000000000000f1"}, {"user_id", user.Id()}, {"type", "open"}, {"friend_id", ""},
                          {"status", "pending"}, {"created_at", kStart}, {"updated_at", kStart}, {"expires_at", kStart + 3600},
                          {"is_featured", false}, {"trade_message", "old"}, {"offered_cards", {"c1"}},
                          {"preferred_cards", Json::array()}, {"bids", Json::array()}});
    // A trade naming an account that is gone keeps its place without the name.
    old.trades.push_back({{"_id", "5f1a0c0de0000000000000f2"}, {"user_id", user.Id()}, {"type", "direct"},
                          {"friend_id", "5f1a0c0de00000000000dead"}, {"status", "pending"}, {"created_at", kStart},
                          {"updated_at", kStart}, {"expires_at", kStart + 3600}, {"is_featured", false}, {"trade_message", ""},
                          {"offered_cards", {"c2"}}, {"preferred_cards", Json::array()}, {"bids", Json::array()}});
    ASSERT_TRUE(old.Save(folder_ + "/state.json"));

    StartOnFolder();
    EXPECT_FALSE(platform::Files::Exists(folder_ + "/state.json"));
    EXPECT_TRUE(platform::Files::Exists(folder_ + "/state.json.converted"));
    EXPECT_EQ(Record(token)["nick_name"], "Converted");
    EXPECT_EQ(TradeOf("5f1a0c0de0000000000000f1", token)["trade_message"], "old");
    EXPECT_EQ(TradeOf("5f1a0c0de0000000000000f2", token)["status"], "pending");
    const Json converted = Memory();

    StartOnFolder();  // from the database now
    EXPECT_EQ(Memory(), converted);
    EXPECT_EQ(Record(kDemoToken)["nick_name"], "DemoStriker");
}

TEST_F(StorageTest, AStateJsonThatCannotBeReadIsRefusedAndKept) {
    std::filesystem::create_directories(folder_);
    ASSERT_TRUE(platform::Files::WriteAtomic(folder_ + "/state.json", R"({"version":1,"users":)"));
    EXPECT_NE(StartError().find("state.json"), std::string::npos);
    EXPECT_TRUE(platform::Files::Exists(folder_ + "/state.json"));
    EXPECT_FALSE(platform::Files::Exists(DatabasePath()));
}

TEST_F(StorageTest, AUsedNonceStaysUsedAcrossARestart) {
    StartOnFolder();
    Request r;
    r.path = "/users/v2/user";
    r.token = kDemoToken;
    r.nonce = NewNonce();
    ASSERT_EQ(Send(r).Status(), 200);
    StartOnFolder();
    EXPECT_EQ(Send(r).Status(), 403);
}

// A disk that takes no more (SQLite reports it full) is no replay: requests are
// answered, reads included, and a replayed request is still refused. A store
// that can neither record nor look up a nonce answers 503 in the refusal shape.
TEST_F(StorageTest, AFullDiskIsNoReplayAndAnUnreadableNonceStoreIsUnavailable) {
    StartOnFolder();
    auto full = std::make_shared<backend::Database>((tempDir_ / "full.db").string());
    backend::Schema::Migrate(*full);
    full->Exec("PRAGMA max_page_count = 1");  // below what the file holds: no page can be added
    // Filled with nonces too new to be purged.
    const std::string later = std::to_string(kStart + 100000);
    try {
        for (int i = 0; i < 100000; ++i)
            full->Exec("INSERT INTO nonces (nonce, seen_at) VALUES ('" + std::to_string(i) + "', " + later + ")");
    } catch (const backend::DatabaseError&) {
    }
    EXPECT_THROW(full->Exec("INSERT INTO nonces (nonce, seen_at) VALUES ('x', " + later + ")"), backend::DatabaseError)
            << "the disk is full";
    auto nonces = std::make_shared<backend::NonceTable>(*full);
    server_->SetNonceStore(nonces);

    Request read;
    read.path = "/users/v2/user";
    read.token = kDemoToken;
    read.nonce = NewNonce();
    Sent answered = Send(read);
    EXPECT_EQ(answered.Status(), 200) << answered.body;
    EXPECT_EQ(Send(read).Status(), 403) << "a replay is still refused";
    EXPECT_EQ(SendForm("PUT", "/users/v2/user", {{"attributes", R"({"nick_name":"Roomy"})"}}, kDemoToken).Status(), 200)
            << "the state's own disk has room";

    struct Unreadable : backend::NonceStore {
        Seen Remember(const std::string&, int64_t, int64_t) override { return Seen::Unavailable; }
    };
    server_->SetNonceStore(std::make_shared<Unreadable>());
    Sent refused = Get("/users/v2/user", kDemoToken);
    EXPECT_EQ(refused.httpStatus, 503) << refused.body;
    EXPECT_EQ(refused.Status(), 503);
    EXPECT_FALSE(refused.json.value("message", "").empty());
    EXPECT_TRUE(refused.json.contains("timestamp"));
    EXPECT_FALSE(refused.json.contains("data"));
    server_->Stop();
}

// A user who is the friend of open, withdrawn and settled direct trades, and
// who got the tour's bot trade, can delete the account: the open trade ends and
// gives its cards back, the others stay without the name, and all of it is on
// disk after a restart.
TEST_F(StorageTest, AUserWhoIsTheFriendOfTradesCanBeDeleted) {
    StartOnFolder();
    const std::string owner = NewGuest(kGuestA);
    const std::string friendToken = NewGuest(kGuestB);
    const std::string friendId = Record(friendToken)["user_id"];
    ASSERT_FALSE(friendId.empty());
    auto direct = [&](const Json& offered) {
        Sent sent = Call("POST", "/trade/v1/trade", owner,
                         {{"attributes", {{"offered_cards", offered}, {"expiry_time", 24}, {"friend_id", friendId}}}});
        EXPECT_EQ(sent.Status(), 200) << sent.body;
        return sent.json["data"].value("_id", "");
    };
    const Json openCards = GiveCopies(owner, 1);
    const std::string open = direct(openCards);
    const std::string withdrawn = direct(GiveCopies(owner, 1));
    ASSERT_EQ(Call("DELETE", "/trade/v1/trade/" + withdrawn + "/delete", owner).Status(), 200);
    const std::string settled = direct(GiveCopies(owner, 1));
    const std::string bid = PlaceBid(settled, friendToken);
    ASSERT_EQ(Call("PUT", "/trade/v2/new_trade/" + settled + "/bid/" + bid + "/accept", owner).Status(), 200);
    Sent tour = Call("POST", "/onboarding/trade", friendToken);
    const std::string bot = tour.Status() == 200 ? tour.json["data"].value("_id", "") : "";

    Sent gone = Call("DELETE", "/auth/api/auth/delete-user-account", friendToken);
    ASSERT_EQ(gone.Status(), 200) << gone.body;
    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart ? "after a restart" : "at once");
        EXPECT_EQ(Get("/users/v2/user", friendToken).Status(), 401);
        EXPECT_EQ(TradeOf(open, owner)["status"], "closed");
        EXPECT_EQ(TradeOf(withdrawn, owner)["status"], "closed");
        EXPECT_EQ(TradeOf(settled, owner)["status"], "successful");
        bool held = true;
        server_->WithState([&](backend::BackendState& state) {
            for (const Json& trade : state.trades) {
                EXPECT_NE(trade.value("friend_id", ""), friendId) << trade.dump();
                EXPECT_NE(trade.value("accepted_bid_user_id", ""), friendId) << trade.dump();
                if (!bot.empty()) {
                    EXPECT_NE(trade.value("_id", ""), bot) << "the tour's trade goes with its user";
                }
            }
            backend::UserAccount* user = state.UserForToken(owner);
            ASSERT_NE(user, nullptr);
            for (const auto& copy : state.cards.CopiesOf(user->Id()))
                if (copy.id == openCards[0]) held = !copy.lockKind.empty();
        });
        EXPECT_FALSE(held) << "the open trade's card is free again";
        StartOnFolder();
    }
    server_->Stop();
    backend::Database db(DatabasePath());
    backend::Statement named(db, "SELECT count(*) FROM trades WHERE friend_id = ?1 OR accepted_bid_user_id = ?1");
    named.Bind(1, friendId);
    ASSERT_TRUE(named.Step());
    EXPECT_EQ(named.Int(0), 0);
}

// An account deleted in the database itself takes its name off the trades too.
TEST_F(StorageTest, DeletingAnAccountRowClearsTheTradesThatNameIt) {
    StartOnFolder();
    const std::string owner = NewGuest(kGuestA);
    const std::string friendToken = NewGuest(kGuestB);
    const std::string friendId = Record(friendToken)["user_id"];
    Sent made = Call("POST", "/trade/v1/trade", owner,
                     {{"attributes", {{"offered_cards", GiveCopies(owner, 1)}, {"expiry_time", 24}, {"friend_id", friendId}}}});
    ASSERT_EQ(made.Status(), 200) << made.body;
    server_->Stop();
    backend::Database db(DatabasePath());
    db.Exec("DELETE FROM accounts WHERE id = '" + friendId + "'");
    backend::Statement named(db, "SELECT count(*) FROM trades WHERE friend_id = ?1");
    named.Bind(1, friendId);
    ASSERT_TRUE(named.Step());
    EXPECT_EQ(named.Int(0), 0);
}

// A database from before session digests keeps its sessions: the tokens are
// digested by the migration and still sign in, and none stays in clear.
TEST_F(StorageTest, SessionTokensKeptInClearAreDigestedAndStillSignIn) {
    StartOnFolder();
    const std::string token = NewGuest(kGuestA);
    ASSERT_FALSE(token.empty());
    server_->Stop();
    {
        backend::Database db(DatabasePath());
        // As the older backend kept it.
        backend::Statement clear(db, "UPDATE sessions SET token = ?1 WHERE token = ?2");
        clear.Bind(1, token).Bind(2, backend::SessionDigest::Of(token)).Run();
        ASSERT_EQ(db.Changes(), 1);
        db.SetUserVersion(6);  // the version before session digests
    }
    StartOnFolder();
    EXPECT_EQ(Get("/users/v2/user", token).Status(), 200);
    EXPECT_EQ(Get("/users/v2/user", backend::SessionDigest::Of(token)).Status(), 401) << "a digest is no bearer";
    server_->Stop();
    EXPECT_EQ(DiskBytes().find(token), std::string::npos);
}

// Cover counts an older backend kept apart from the record's combo join it
// when the file is brought to the hunt's layout, and the claims survive a restart.
TEST_F(StorageTest, OlderCoverCountsJoinTheComboAndClaimsAreKept) {
    StartOnFolder();
    ASSERT_EQ(Get("/hunt/covers/claim", kDemoToken).Status(), 200);
    server_->Stop();
    {
        backend::Database db(DatabasePath());
        backend::Statement old(db, "UPDATE accounts SET record = json_set(record, '$.covers', json('{\"b_cvrs\":4,\"i_cvrs\":2}')) "
                                   "WHERE id = ?1");
        old.Bind(1, std::string(kDemoUserId)).Run();
        ASSERT_EQ(db.Changes(), 1);
        db.SetUserVersion(9);  // the version before the hunt's step
    }
    StartOnFolder();
    const platform::Json combo = Get("/hunt/consumables", kDemoToken).json["data"]["combo"];
    EXPECT_EQ(combo["b_cvrs"], 3 + 2 + 4) << "seeded, claimed and the old count";
    EXPECT_EQ(combo["i_cvrs"], 1 + 1 + 2);
    EXPECT_FALSE(Get("/hunt/consumables", kDemoToken).json["data"].contains("covers"));
    EXPECT_EQ(Get("/hunt/covers/claim", kDemoToken).Status(), 400) << "the claim's time was kept";
}

}  // namespace
}  // namespace backendtest
