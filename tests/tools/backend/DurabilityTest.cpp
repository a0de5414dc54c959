/*
 * Runs the backend under a kill, a version mismatch and many clients at once, then checks that its
 * state is intact. A small process wrapper spawns the executable on a state folder, reads the port
 * from its output and reaps it. The crash run sets up users through an in-process server, lets
 * driver threads trade against the executable, kills it and compares the restarted backend with
 * what the drivers saw answered. The busy run stays in-process and compares the state in memory
 * with the state after a restart. Server and executable take turns on a folder, so one has to stop
 * before the other opens it.
 */
#include "BackendFixture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "SignedClient.h"
#include "tools/backend/Database.h"
#include "tools/backend/Schema.h"

// POSIX leaves this declaration to the program; passing it to posix_spawn gives the child the
// test's own environment.
extern char** environ;

namespace backendtest {
namespace {

using platform::Json;
using Clock = std::chrono::steady_clock;

// The real qorv_backend on a state folder, its output in a file.
class BackendProcess {
public:
    // Port 0 lets the system pick a free port, so the caller has to learn the number from
    // WaitForPort.
    BackendProcess(const std::string& stateDir, const std::string& output) : output_(output) {
        std::vector<std::string> args = {QORV_BACKEND_EXECUTABLE, "--port", "0", "--state", stateDir, "--quiet"};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must stay unchanged and alive until
        // posix_spawn returns.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The crash run reuses one output path for its rounds; truncating drops the text of the
        // round before, whose port would no longer answer.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // File actions run in the order they were added, so stderr joins the file just opened and
        // an error message is found there whichever stream it went to.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        // On failure pid_ goes back to -1, which Running takes as not running, so later calls send
        // and wait for nothing.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // Waits until the process has ended, so leaving the scope frees the state folder for the next
    // user.
    ~BackendProcess() { Signal(SIGTERM); }

    // The port it listens on, once it says so; 0 when it exits or stays silent.
    int WaitForPort() {
        const std::string marker = "listening on http://127.0.0.1:";
        for (auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end && Running();) {
            std::string text = Output();
            if (size_t at = text.find(marker); at != std::string::npos && text.find('\n', at) != std::string::npos)
                return std::stoi(text.substr(at + marker.size()));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }
    // The exit status once it ends within a few seconds.
    std::optional<int> Wait() {
        // Polls for up to ten seconds. A result of nullopt means still running; -1 means ended by
        // a signal or never started.
        for (auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
            if (!Running()) return exitCode_;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }
    void Signal(int signal) {
        if (!Running()) return;
        // The blocking waitpid makes this return only after the process is gone, with no time
        // limit. It also reaps the child, and exited_ keeps the pid from being used again.
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        exited_ = true;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const { return platform::Files::ReadAll(output_).value_or(""); }

private:
    bool Running() {
        // This guard matters for pid -1: waitpid would take it as any child, and kill as every
        // process the test may signal. After reaping, the number may belong to a different
        // process.
        if (pid_ <= 0 || exited_) return false;
        int status = 0;
        // WNOHANG returns 0 while the child lives, so this is a poll. The one call that returns
        // the pid also carries the status, which is why it is stored here.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return !exited_;
    }

    std::string output_;
    pid_t pid_ = -1;
    bool exited_ = false;
    // Stays -1 until a normal exit, and also after an end by signal.
    int exitCode_ = -1;
};

// The inner braces make a one-element JSON array, so the trade offers a single copy and asks for
// no particular card in return.
Json TradeBody(const std::string& card) {
    return {{"attributes", {{"offered_cards", {card}}, {"preferred_cards", Json::array()}, {"expiry_time", 24}}}};
}
Json BidBody(const std::string& card) { return {{"attributes", {{"proposed_cards", {card}}}}}; }

// Every copy has exactly one owner, and the copies are those there were.
size_t CopyCount(backend::BackendState& state) {
    size_t total = 0;
    for (const auto& [owner, copies] : state.cards.owned) total += copies.size();
    return total;
}

// Both checks are needed: one copy lost and another doubled leave the total the same, and only the
// search for duplicates shows it.
void ExpectEveryCopyOnce(backend::BackendState& state, size_t expected) {
    EXPECT_EQ(CopyCount(state), expected);
    const std::vector<std::string> twice = BackendFixture::CopiesInTwoPlaces(state);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(twice.empty()) << twice.size() << " copies in two places, the first " << twice.front();
}

// A trade as one side sees it is whole: settled with exactly the accepted
// bid, or open with no bid settled.
void ExpectWhole(const Json& trade) {
    // Counts bids by status. A settled trade with one successful and one rejected bid passes; the
    // same trade with the other bid still pending fails, since accepting has to close the rest in
    // the same step.
    int successful = 0, pending = 0;
    std::string winner;
    for (const Json& bid : trade.value("bids", Json::array())) {
        if (bid["status"] == "successful") {
            ++successful;
            winner = bid["user_id"];
        }
        if (bid["status"] == "pending") ++pending;
    }
    const std::string status = trade.value("status", "");
    if (status == "successful") {
        EXPECT_EQ(successful, 1) << trade.dump();
        EXPECT_EQ(pending, 0) << trade.dump();
        EXPECT_EQ(trade.value("accepted_bid_user_id", ""), winner) << trade.dump();
    } else {
        // Any status other than successful lands here, and pending bids are fine. A winner named
        // without a settled trade would be half of an accept.
        EXPECT_EQ(successful, 0) << trade.dump();
        EXPECT_EQ(trade.value("accepted_bid_user_id", ""), "") << trade.dump();
    }
}

class DurabilityTest : public BackendFixture {
protected:
    // The in-process run passes a clock that reads the fixture's now_; the run against the
    // executable leaves it empty.
    SignedClient ClientOn(int port, std::function<int64_t()> clock = {}) {
        return SignedClient(port, signingKey_, appId_, std::move(clock));
    }
};

// What each driver of the crash run saw acknowledged before the kill.
struct Acknowledged {
    std::string owner, bidder;    // tokens
    std::vector<std::string> ownerCopies, bidderCopies;
    size_t next = 0;              // the pair of copies the next trade puts up
    // Filled only after the accept was answered, so it holds no trade whose outcome is unknown.
    std::map<std::string, std::string> swapped;  // settled trade -> the copy its bidder got
    std::vector<std::string> trades;
    // A subset of trades: the others were answered when made, but the kill may have come before
    // their accept was.
    std::set<std::string> settled;
    int nickname = -1;  // the last nickname number answered with success
};

// Three rounds of trading, each ended by SIGKILL. An answered change must survive; an unanswered
// one may have happened or not, but never by half.
TEST_F(DurabilityTest, AKilledBackendRestartsWithEveryAnsweredChangeAndNoHalfTrade) {
    const std::string folder = (tempDir_ / "crash").string();
    constexpr int kDrivers = 4;
    std::vector<Acknowledged> seen(kDrivers);
    std::mt19937 random(std::random_device{}());
    // The supply of one driver for all three rounds together, since its position in the list
    // carries over.
    constexpr size_t kCopies = 200;
    // The drivers' users, each with copies to trade, made before the first run.
    size_t copies = 0;
    StartServer(folder);
    for (Acknowledged& a : seen) {
        a.owner = NewGuest(platform::Uuid::NewV4());
        a.bidder = NewGuest(platform::Uuid::NewV4());
        a.ownerCopies = GiveCopies(a.owner, kCopies);
        a.bidderCopies = GiveCopies(a.bidder, kCopies);
        ASSERT_EQ(a.bidderCopies.size(), kCopies);
    }
    // Totals from before any trade. Swaps only move copies between owners, so both must be the
    // same after the last kill.
    int64_t coins = 0;
    server_->WithState([&](backend::BackendState& state) {
        copies = CopyCount(state);
        coins = AllCoins(state);
    });
    // The in-process server has to let go of the folder before the executable opens it.
    server_->Stop();
    server_.reset();

    std::atomic<int> settledSoFar{0};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        BackendProcess backend(folder, (tempDir_ / "backend.out").string());
        const int port = backend.WaitForPort();
        ASSERT_GT(port, 0) << backend.Output();

        // What was answered before the last kill is all there, and whole.
        for (int d = 0; d < kDrivers && round > 0; ++d) {
            SignedClient client = ClientOn(port);
            Acknowledged& a = seen[d];
            SignedClient::Reply user = client.Json("GET", "/users/v2/user", a.owner);
            ASSERT_EQ(user.Status(), 200) << "the session was lost";
            const std::string nickname = user.json["data"]["nick_name"];
            // The kill can fall between saving a nickname and answering. With 6 as the last
            // answered number, driver 2 may find Crash2n6 or Crash2n7; before any answer, an empty
            // name or number 0.
            EXPECT_TRUE((a.nickname < 0 && nickname.empty()) ||
                        nickname == "Crash" + std::to_string(d) + "n" + std::to_string(a.nickname) ||
                        nickname == "Crash" + std::to_string(d) + "n" + std::to_string(a.nickname + 1))
                    << nickname << " after " << a.nickname;
            EXPECT_EQ(client.Json("GET", "/users/v2/user", a.bidder).Status(), 200);
            for (const std::string& id : a.trades) {
                SignedClient::Reply trade = client.Json("GET", "/trade/v1/trade/" + id, a.owner);
                ASSERT_EQ(trade.Status(), 200) << "an answered trade was lost: " << id;
                ExpectWhole(trade.json["data"]);
                // Only an answered accept must show as successful; a trade outside this set may be
                // open or settled, as long as it is whole.
                if (a.settled.count(id)) {
                    EXPECT_EQ(trade.json["data"]["status"], "successful") << id;
                }
            }
        }

        std::atomic<bool> stop{false};
        std::vector<std::thread> drivers;
        for (int d = 0; d < kDrivers; ++d) {
            // d is copied because the loop variable changes while the thread runs. Each driver
            // touches only its own entry of seen, so the entries need no lock.
            drivers.emplace_back([&, d] {
                SignedClient client = ClientOn(port);
                Acknowledged& a = seen[d];
                while (!stop && a.next < kCopies) {
                    const std::string given = a.ownerCopies[a.next], got = a.bidderCopies[a.next];
                    // Moves on before the request is sent: if the answer is lost, the copy may
                    // already be tied up in a trade, so no later round uses this pair again.
                    ++a.next;
                    SignedClient::Reply made = client.Json("POST", "/trade/v1/trade", a.owner, TradeBody(given));
                    // Any answer but success ends this driver for the round, which is how it
                    // normally notices the kill.
                    if (made.Status() != 200) return;
                    const std::string id = made.json["data"]["_id"];
                    a.trades.push_back(id);
                    if (client.Json("POST", "/trade/v1/new_trade/" + id + "/bid", a.bidder, BidBody(got)).Status() != 200) return;
                    SignedClient::Reply trade = client.Json("GET", "/trade/v1/trade/" + id, a.owner);
                    if (trade.Status() != 200) return;
                    const std::string bid = trade.json["data"]["bids"][0]["_id"];
                    if (client.Json("PUT", "/trade/v2/new_trade/" + id + "/bid/" + bid + "/accept", a.owner).Status() != 200) return;
                    // Recorded only after the 200, because the check after the restart treats
                    // these entries as promises.
                    a.settled.insert(id);
                    a.swapped[id] = given;
                    ++settledSoFar;
                    const std::string name = "Crash" + std::to_string(d) + "n" + std::to_string(a.nickname + 1);
                    Json attributes = {{"nick_name", name}, {"source", "Guest"}};
                    if (client.Form("PUT", "/users/v2/user", a.owner, {{"attributes", attributes.dump()}}).Status() != 200) return;
                    ++a.nickname;
                }
            });
        }
        // A slow build (sanitizers) may need longer to settle its first trade:
        // the kill comes a random while after this round settled one.
        const int before = settledSoFar.load();
        // Waits at most 400 times 50 ms, or 20 seconds, for a new settled trade.
        for (int i = 0; i < 400 && settledSoFar.load() == before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(100, 600)(random)));
        // The kill comes before stop is set, so that it hits drivers in the middle of their
        // requests.
        backend.Signal(SIGKILL);
        stop = true;
        // The next round and the final checks read seen without a lock, which is sound only once
        // the drivers have ended.
        for (std::thread& t : drivers) t.join();
        for (const Acknowledged& a : seen) ASSERT_FALSE(a.owner.empty()) << backend.Output();
    }
    size_t settled = 0;
    for (const Acknowledged& a : seen) settled += a.settled.size();
    // Without a settled trade the checks on swapped copies would pass with nothing to look at.
    EXPECT_GT(settled, 0u) << "the run settled nothing before the kills";
    // No copy was lost, doubled or left with the wrong side of a settled trade.
    StartServer(folder);
    server_->WithState([&](backend::BackendState& state) {
        ExpectEveryCopyOnce(state, copies);
        EXPECT_EQ(AllCoins(state), coins) << "trades move cards, never coins";
        for (const Acknowledged& a : seen) {
            const backend::UserAccount* bidder = state.UserForToken(a.bidder);
            ASSERT_NE(bidder, nullptr);
            // Each copy is put up at most once, so what a bidder got in a settled trade must still
            // be theirs at the end.
            for (const auto& [trade, copy] : a.swapped) EXPECT_NE(state.cards.FindCopy(bidder->Id(), copy), nullptr) << trade;
        }
    });
}

// The first run only creates the state. Its scope ends before the database is edited, and the
// database closes before the second run starts.
TEST_F(DurabilityTest, ANewerStateStopsTheExecutableWithAMessage) {
    const std::string folder = (tempDir_ / "newer").string();
    {
        BackendProcess first(folder, (tempDir_ / "first.out").string());
        ASSERT_GT(first.WaitForPort(), 0) << first.Output();
    }
    {
        backend::Database db(folder + "/backend.db");
        // Puts the stored version five past the one just written, so 3 would become 8.
        db.SetUserVersion(db.UserVersion() + 5);
    }
    BackendProcess second(folder, (tempDir_ / "second.out").string());
    // Neither a timeout (nullopt) nor an end by signal (-1) equals 1, so only a deliberate exit
    // passes.
    EXPECT_EQ(second.Wait(), std::optional<int>(1));
    const std::string newer = std::to_string(backend::Schema::kVersion + 5);
    EXPECT_NE(second.Output().find("state was written by a newer backend (version " + newer + ")"), std::string::npos)
            << second.Output();
}

// Sixteen threads share four users, so several act for the same user at the same moment and
// compete for the same copies and the same bonus.
TEST_F(DurabilityTest, SixteenClientsAtOnceKeepTheStateWhole) {
    const std::string folder = (tempDir_ / "busy").string();
    StartServer(folder);
    constexpr int kClients = 16;
    constexpr int kUsers = 4;
    std::vector<std::string> users;
    {
        SignedClient client = ClientOn(server_->port(), [this] { return now_.load(); });
        for (int i = 0; i < kUsers; ++i) users.push_back(client.Guest(platform::Uuid::NewV4()));
    }
    for (const std::string& token : users) ASSERT_FALSE(token.empty());
    std::vector<std::vector<std::string>> copiesOf;
    // Twelve copies per user; the bids further down draw an index below 12 and rely on this
    // number.
    for (const std::string& token : users) copiesOf.push_back(GiveCopies(token, 12));
    size_t copies = 0;
    server_->WithState([&](backend::BackendState& state) { copies = CopyCount(state); });

    std::mutex mutex;
    std::vector<std::string> failures;
    std::vector<int> bonusClaims(kUsers, 0);
    std::atomic<int> requests{0};
    const auto end = Clock::now() + std::chrono::seconds(3);
    std::vector<std::thread> threads;
    for (int t = 0; t < kClients; ++t) {
        threads.emplace_back([&, t] {
            SignedClient client = ClientOn(server_->port(), [this] { return now_.load(); });
            // Seeding with the thread number repeats the same draws in each run; only the
            // interleaving of the threads varies.
            std::mt19937 random(static_cast<unsigned>(t));
            std::string lastTrade;
            auto check = [&](const char* what, const SignedClient::Reply& reply) {
                ++requests;
                // Refusals below 500 are expected here, such as offering a copy that is already
                // gone. Only a status of 0 or a server error counts as a failure.
                if (reply.httpStatus == 0 || reply.httpStatus >= 500) {
                    std::lock_guard lock(mutex);
                    failures.push_back(std::string(what) + " " + std::to_string(reply.httpStatus) + " " + reply.json.dump());
                }
                return reply;
            };
            // At least a few rounds each, however slow the build: the run is about how many at once, not how fast.
            for (int rounds = 0; Clock::now() < end || rounds < 15; ++rounds) {
                const int me = static_cast<int>(random() % kUsers);
                const std::string& token = users[static_cast<size_t>(me)];
                switch (random() % 6) {
                    case 0: check("read", client.Json("GET", "/users/v2/user", token)); break;
                    case 1: {
                        Json attributes = {{"nick_name", "Busy" + std::to_string(t) + "x" + std::to_string(random() % 3)},
                                           {"source", "Guest"}};
                        check("save", client.Form("PUT", "/users/v2/user", token, {{"attributes", attributes.dump()}}));
                        break;
                    }
                    case 2: {
                        // Any copy the user had at the start: some have been traded away or are held.
                        const auto& mine = copiesOf[static_cast<size_t>(me)];
                        auto made = check("trade", client.Json("POST", "/trade/v1/trade", token, TradeBody(mine[random() % mine.size()])));
                        if (made.Status() == 200) lastTrade = made.json["data"]["_id"];
                        break;
                    }
                    case 3:
                        // The bidder is the user after the drawn one, with 3 wrapping to 0. The
                        // trade may come from an earlier draw, so its owner can be any of the
                        // four.
                        if (!lastTrade.empty())
                            check("bid", client.Json("POST", "/trade/v1/new_trade/" + lastTrade + "/bid",
                                                     users[static_cast<size_t>((me + 1) % kUsers)],
                                                     BidBody(copiesOf[static_cast<size_t>((me + 1) % kUsers)][random() % 12])));
                        break;
                    case 4: {
                        if (lastTrade.empty()) break;
                        auto trade = check("details", client.Json("GET", "/trade/v1/trade/" + lastTrade, token));
                        if (trade.Status() != 200) break;
                        const Json& data = trade.json["data"];
                        if (data["bids"].empty()) break;
                        const std::string owner = data["user_info"]["user_id"];
                        // The trade names its owner by user id while the run knows only tokens, so
                        // each token is looked up until the ids match. These lookups bypass check
                        // and are not counted.
                        for (const std::string& other : users) {
                            // Accepted by whoever owns it, if that is a user of the run.
                            SignedClient::Reply who = client.Json("GET", "/users/v2/user", other);
                            if (who.Status() == 200 && who.json["data"]["user_id"] == owner)
                                check("accept", client.Json("PUT", "/trade/v2/new_trade/" + lastTrade + "/bid/" +
                                                                           data["bids"][0]["_id"].get<std::string>() + "/accept",
                                                            other));
                        }
                        break;
                    }
                    case 5: {
                        auto claim = check("bonus", client.Json("POST", "/purchase/user/rewards", token,
                                                                {{"attributes", {{"timeZone", "00:00:00"}}}}));
                        if (claim.Status() == 200) {
                            // Several threads can claim for the same user, so the count needs the
                            // lock.
                            std::lock_guard lock(mutex);
                            ++bonusClaims[static_cast<size_t>(me)];
                        }
                        break;
                    }
                }
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_TRUE(failures.empty()) << failures.size() << " failed, the first: " << (failures.empty() ? "" : failures[0]);
    EXPECT_GT(requests.load(), 200);

    // One daily bonus per user within the day, paid once; every trade whole.
    Json memory;
    // Taken after all threads have joined. The reads below must leave the state unchanged, or the
    // comparison at the end would fail.
    server_->WithState([&](backend::BackendState& state) { memory = state.ToJson(); });
    SignedClient client = ClientOn(server_->port(), [this] { return now_.load(); });
    for (int i = 0; i < kUsers; ++i) {
        // Zero is allowed, as chance may never draw a claim for a user.
        EXPECT_LE(bonusClaims[static_cast<size_t>(i)], 1);
        SignedClient::Reply user = client.Json("GET", "/users/v2/user", users[static_cast<size_t>(i)]);
        // A user starts with 500 coins and a bonus adds 100, so one claim gives 600. A bonus paid
        // twice but answered once would show here as 700.
        EXPECT_EQ(user.json["data"]["score"]["coins"], 500 + 100 * bonusClaims[static_cast<size_t>(i)]);
    }
    for (const Json& trade : memory["trades"]) ExpectWhole(trade);
    server_->WithState([&](backend::BackendState& state) { ExpectEveryCopyOnce(state, copies); });

    StartServer(folder);  // and the disk holds exactly what memory did
    Json reloaded;
    server_->WithState([&](backend::BackendState& state) { reloaded = state.ToJson(); });
    EXPECT_EQ(reloaded, memory);
}

}  // namespace
}  // namespace backendtest
