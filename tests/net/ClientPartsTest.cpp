// The transport's network alert, the request queues, the session and internet
// checks, the Base64 forms of the encryptor, the picture cache, the download
// records and the waited download: parts of the client no feature calls yet.

#include <atomic>
#include <thread>
#include <vector>

#include "NetFixture.h"
#include "engine/Object.h"
#include "net/CacheController.h"
#include "net/FileDataCollectionManager.h"
#include "net/FileEncryptor.h"
#include "net/HttpWebRequestDataQueue.h"
#include "net/InternetChecker.h"
#include "net/NetworkAlert.h"
#include "net/NetworkCheck.h"
#include "net/RequestQueue.h"
#include "net/WWWRequest.h"
#include "platform/Files.h"
#include "platform/crypto/Base64.h"
#include "platform/json/Json.h"

namespace {

using platform::HttpError;
using test::FakeReply;

class ClientPartsTest : public NetFixture {};

TEST_F(ClientPartsTest, TheNetworkAlertShowsOnceAndAnswersEveryWaitingCallbackOnce) {
    API::NetworkAlert& alert = API::NetworkAlert::Instance();
    std::vector<std::string> answers;
    // The callbacks note who answered and with what, so the list shows order, value and repeats in
    // one comparison.
    alert.CreateAlert(HttpError::Timeout, [&](bool ok) { answers.push_back(ok ? "first:true" : "first:false"); });
    alert.CreateAlert(HttpError::ConnectFailed, [&](bool ok) { answers.push_back(ok ? "second:true" : "second:false"); });
    ASSERT_EQ(alerts.size(), 1u);  // the second waits on the alert on show
    EXPECT_EQ(alerts[0].path, "Prefabs/Alerts/NetworkAlertView");
    EXPECT_EQ(alerts[0].title, "NETWORK");
    EXPECT_EQ(alerts[0].buttonTitles, std::vector<std::string>{"OK"});
    // The text belongs to the timeout that opened the alert; the later connection failure does not
    // change it.
    EXPECT_EQ(alerts[0].description, API::NetworkAlert::GetMessage(HttpError::Timeout));

    // One tap passes the same answer to both waiting callbacks, in the order they were added, and
    // empties the list.
    alerts[0].buttonTapped(true);
    EXPECT_EQ(answers, (std::vector<std::string>{"first:true", "second:true"}));
    EXPECT_TRUE(alert.callbacks.empty());
    alerts[0].buttonTapped(true);  // a second tap answers no one again
    EXPECT_EQ(answers.size(), 2u);

    // The earlier alert has been answered, so a new error opens a second alert with its own text
    // instead of joining the first.
    alert.CreateAlert(HttpError::NameResolution, [&](bool ok) { answers.push_back(ok ? "third:true" : "third:false"); });
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1].description, API::NetworkAlert::GetMessage(HttpError::NameResolution));
}

TEST(NetworkAlertMessage, NamesTheConnectionErrorOrABusyServer) {
    const std::string connection = "CONNECTION ERROR HAS OCCURRED. PLEASE CHECK YOUR NETWORK CONNECTIVITY AND TRY AGAIN";
    const std::string busy =
        "Either you have lost network connectivity or our server is too busy at this moment.\nplease retry after a while.";
    // Only a failed name lookup or a refused connection gets the connection text; a timeout, a TLS
    // error and other transport errors share the busy text.
    const std::pair<HttpError, std::string> cases[] = {{HttpError::NameResolution, connection},
                                                       {HttpError::ConnectFailed, connection},
                                                       {HttpError::Timeout, busy},
                                                       {HttpError::Tls, busy},
                                                       {HttpError::Transport, busy}};
    for (const auto& [kind, text] : cases) EXPECT_EQ(API::NetworkAlert::GetMessage(kind), text);
}

TEST(RequestQueues, TheDataQueueIsFirstInFirstOutAndTheRequestQueueKeepsNothing) {
    HttpWebRequestDataQueue& data = HttpWebRequestDataQueue::Instance();
    // The queue is one shared instance and may hold entries left by other code, which would upset
    // the counts below.
    data.ClearQueue();
    // Peek and Dequeue on an empty queue give an empty result, which a caller must test before
    // reading it.
    EXPECT_FALSE(data.Peek());
    EXPECT_FALSE(data.Dequeue());
    data.Enqueue({{"url", "a"}});
    data.Enqueue({{"url", "b"}});
    // Peek leaves the entry in place, so Dequeue returns the same "a" and one entry remains.
    EXPECT_EQ(data.Peek()->at("url"), "a");
    EXPECT_EQ(data.Dequeue()->at("url"), "a");
    EXPECT_EQ(data.Count(), 1u);
    data.Flush();
    EXPECT_EQ(data.Count(), 0u);

    RequestQueue& requests = RequestQueue::Instance();
    int ran = 0;
    // The action is neither stored nor run: Peek and Dequeue find nothing, and after Flush the
    // counter is still 0.
    requests.Enqueue([&ran] { ++ran; });
    EXPECT_FALSE(requests.Peek());
    EXPECT_FALSE(requests.Dequeue());
    requests.Flush();
    EXPECT_EQ(ran, 0);
}

// IsValidSession answers false before and after the fixture's sign-in, so it cannot tell whether a
// user is signed in.
TEST_F(ClientPartsTest, NoSessionOfTheOlderSignInIsValidAlsoWhenSignedIn) {
    EXPECT_FALSE(api->IsValidSession());
    SignIn();
    EXPECT_FALSE(api->IsValidSession());
}

TEST(InternetCheckEvent, HandlersAddedFromManyThreadsAtOnceAreAllKept) {
    NetworkCheck::InternetCheckEvent& event = NetworkCheck::OnInternetCheck;
    // The event is static and may already have handlers, so the test compares against this count
    // and not against zero.
    const size_t before = event.Count();
    std::atomic<int> raised{0};
    // One list for each thread, all made before the threads start. Each thread writes only to its
    // own list, so the lists need no lock and just the event itself is put under contention.
    std::vector<std::vector<int>> handles(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) handles[t].push_back(event.Add([&raised](bool) { ++raised; }));
        });
    // All threads must be done before the count is read: 8 threads with 100 handlers each make
    // 800.
    for (auto& th : threads) th.join();
    EXPECT_EQ(event.Count(), before + 800);
    event.Raise(true);
    EXPECT_EQ(raised.load(), 800);
    // The joined threads are finished, so the vector can be emptied and used again for the
    // removals.
    threads.clear();
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int h : handles[t]) event.Remove(h);
        });
    // The handlers hold a reference to the local counter, so every one has to be off the static
    // event before this test returns.
    for (auto& th : threads) th.join();
    EXPECT_EQ(event.Count(), before);
}

TEST_F(ClientPartsTest, TheInternetCheckWantsWiFiAndAPingThatAlreadyAnswered) {
    struct Case {
        const char* name;
        platform::NetworkReachability network;
        // Empty means the ping is still under way, -1 that it failed, and 12 that it was answered.
        std::optional<int> ping;
        bool expected;
        // How many pings the check should send. It is 0 without Wi-Fi even though an answer of 12
        // is ready, which shows that the network kind is tested before any ping goes out.
        size_t pings;
    };
    const Case cases[] = {
        {"no network", platform::NetworkReachability::NotReachable, 12, false, 0},
        {"carrier data", platform::NetworkReachability::ReachableViaCarrierDataNetwork, 12, false, 0},
        {"Wi-Fi, ping under way", platform::NetworkReachability::ReachableViaLocalAreaNetwork, std::nullopt, false, 1},
        {"Wi-Fi, ping failed", platform::NetworkReachability::ReachableViaLocalAreaNetwork, -1, false, 1},
        {"Wi-Fi, ping answered", platform::NetworkReachability::ReachableViaLocalAreaNetwork, 12, true, 1},
    };
    auto& sandbox = platform::Services::Sandbox().connectivity;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sandbox's list of pings grows over the cases, so each case checks only what it
        // added.
        const size_t before = sandbox.Pinged().size();
        sandbox.SetReachability(c.network);
        // The answer is set before the check, because CheckInternet reads it at once and does not
        // wait: a ping under way counts as no internet.
        sandbox.SetPingAnswer(c.ping);
        EXPECT_EQ(InternetChecker::CheckInternet(), c.expected);
        ASSERT_EQ(sandbox.Pinged().size(), before + c.pings);
        // Without a ping from this case the list may be empty, and back() on an empty list is
        // undefined.
        if (c.pings) {
            EXPECT_EQ(sandbox.Pinged().back(), InternetChecker::kPingAddress);
        }
    }
    EXPECT_FLOAT_EQ(InternetChecker::waitingTime, 2.0f);
}

TEST_F(ClientPartsTest, TheEncryptorsBase64FormsRoundTrip) {
    EXPECT_EQ(platform::Base64::Encode("Man"), "TWFu");
    EXPECT_EQ(platform::Base64::Encode("Ma"), "TWE=");
    EXPECT_EQ(platform::Base64::Decode("TWE="), std::string("Ma"));
    // The decoder is strict: it refuses missing padding, padding in the middle, a character
    // outside the alphabet and a trailing line break.
    for (const char* bad : {"TWE", "TW=u", "T@Fu", "TWFu\n"}) EXPECT_FALSE(platform::Base64::Decode(bad)) << bad;

    auto cipher = FileEncryptor::EncryptPlainTextToCipherText("{\"token\":\"t\"}");
    ASSERT_TRUE(cipher);
    // The cipher text is the Base64 form of the encrypted bytes. Comparing it with a second
    // encryption works because the same text gives the same bytes each time.
    EXPECT_EQ(platform::Base64::Decode(*cipher), FileEncryptor::EncryptPlainTextToBytes("{\"token\":\"t\"}"));
    EXPECT_EQ(FileEncryptor::DecryptCipherTextToPlainText(*cipher), std::string("{\"token\":\"t\"}"));
    // Empty input decrypts to an empty text, whereas input that is not Base64 gives no value at
    // all, so callers can tell the two apart.
    EXPECT_EQ(FileEncryptor::DecryptCipherTextToPlainText(""), std::string());
    EXPECT_FALSE(FileEncryptor::DecryptCipherTextToPlainText("not base64!"));
    // The length 2 is needed because the first byte is zero and a plain literal would end there.
    // The bytes 00 FF come out as "AP8=", so this form only encodes them and does not encrypt.
    EXPECT_EQ(FileEncryptor::EncryptBytesToCipherText(std::string("\x00\xff", 2)), "AP8=");
}

TEST_F(ClientPartsTest, ThePictureCacheKeepsTheNewestPastItsCount) {
    auto* cache = engine::Object::Create("CacheController")->AddComponent<CacheController>();
    // Gives each picture a name of its own, so a lookup can show which one was kept.
    auto picture = [](int i) {
        auto s = std::make_shared<engine::Sprite>();
        s->name = "p" + std::to_string(i);
        return std::shared_ptr<const engine::Sprite>(s);
    };
    for (int i = 0; i < 40; ++i) cache->Add("k" + std::to_string(i), picture(i));
    // It drops the oldest only once it holds more than CacheCount: 31 stay.
    EXPECT_EQ(cache->keys.size(), 31u);
    // Of the 40 pictures the nine oldest, k0 to k8, are dropped, so k9 is now the oldest.
    EXPECT_EQ(cache->keys.front(), "k9");
    EXPECT_EQ(cache->ValueForKey("k39")->name, "p39");
    EXPECT_EQ(cache->ValueForKey("k8"), nullptr);
    cache->Add("k39", picture(99));  // a key already there stays as it was
    EXPECT_EQ(cache->ValueForKey("k39")->name, "p39");
    cache->Remove("k20");
    EXPECT_EQ(cache->ValueForKey("k20"), nullptr);
    // Keys and pictures are held in two containers that must stay the same size, so a removal has
    // to update both.
    EXPECT_EQ(cache->keys.size(), cache->images.size());
    cache->ClearCache();
    EXPECT_TRUE(cache->keys.empty());
}

TEST_F(ClientPartsTest, DownloadRecordsAreKeptInTheirJsonFile) {
    FileDataCollectionManager manager;
    // Deletes a file left by an earlier run; the next check needs it to be absent, because loading
    // without a file reports false.
    platform::Files::Remove(FileDataCollectionManager::FilePath());
    EXPECT_FALSE(manager.LoadFromFile());
    ASSERT_TRUE(manager.UpdateToFile({"teams", "/data/teams.zip", false, "launch"}));
    ASSERT_TRUE(manager.UpdateToFile({"banner", "/data/0", true, ""}));
    // A record with a known name replaces the old one in place, so "teams" keeps its first
    // position and only its status changes.
    ASSERT_TRUE(manager.UpdateToFile({"teams", "/data/teams.zip", true, "launch"}));
    platform::Json file;
    ASSERT_TRUE(platform::ParseJson(*platform::Files::ReadAll(FileDataCollectionManager::FilePath()), file));
    // Compares the exact text, so key names and their order are part of the file's format. The
    // status is written before the path, although the record lists the path first.
    EXPECT_EQ(file.dump(), R"({"FileDataArray":[{"Name":"teams","Status":true,"Path":"/data/teams.zip","Tag":"launch"},)"
                           R"({"Name":"banner","Status":true,"Path":"/data/0","Tag":""}]})");

    // A fresh manager starts without records, so what it holds after loading can only have come
    // from the file.
    FileDataCollectionManager again;
    ASSERT_TRUE(again.LoadFromFile());
    ASSERT_EQ(again.fileDataList.size(), 2u);
    EXPECT_TRUE(again.fileDataList[0].IsDone);
    // The record is found by name alone: path, flag and tag here differ from the stored ones. The
    // removal is also written to the file, as the third manager shows.
    ASSERT_TRUE(again.RemoveFile({"teams", "", false, ""}));
    FileDataCollectionManager third;
    ASSERT_TRUE(third.LoadFromFile());
    ASSERT_EQ(third.fileDataList.size(), 1u);
    EXPECT_EQ(third.fileDataList[0].Name, "banner");

    // An empty file leaves the list; a broken one is refused and leaves it too.
    ASSERT_TRUE(platform::Files::WriteAtomic(FileDataCollectionManager::FilePath(), ""));
    EXPECT_TRUE(third.LoadFromFile());
    EXPECT_EQ(third.fileDataList.size(), 1u);
    // The status is text where a boolean belongs, so the whole load is refused and "banner" stays
    // in the list.
    ASSERT_TRUE(platform::Files::WriteAtomic(FileDataCollectionManager::FilePath(), R"({"FileDataArray":[{"Status":"x"}]})"));
    EXPECT_FALSE(third.LoadFromFile());
    EXPECT_EQ(third.fileDataList.size(), 1u);
}

TEST_F(ClientPartsTest, AWaitedDownloadGivesItsTextOrTimesOut) {
    backend.On("GET", "/legacy/ok", FakeReply::Raw(200, R"({"status":"success"})", "application/json"));
    backend.On("GET", "/legacy/no", FakeReply::Raw(200, R"({"status":"failed"})", "application/json"));
    FakeReply slow = FakeReply::Raw(200, R"({"status":"success"})", "application/json");
    // Well past the 0.2 second limit used below, so the timeout is sure to come before the reply.
    slow.delaySeconds = 1.5;
    backend.On("GET", "/legacy/slow", slow);

    WWWRequest ok(backend.Url("/legacy/ok"), 5);
    // KeepWaiting turns false once the download has ended, in whatever way; the results are read
    // only after that.
    ASSERT_TRUE(Await([&] { return !ok.KeepWaiting(); }));
    EXPECT_EQ(ok.Error(), "");
    EXPECT_TRUE(ok.IsSuccess());
    EXPECT_EQ(ok.Texture(), nullptr);  // the text is no picture

    // The reply is HTTP 200 here too. Success is decided by the "status" word in the body, so
    // "failed" makes IsSuccess false.
    WWWRequest no(backend.Url("/legacy/no"), 5);
    ASSERT_TRUE(Await([&] { return !no.KeepWaiting(); }));
    EXPECT_FALSE(no.IsSuccess());

    WWWRequest late(backend.Url("/legacy/slow"), 0.2f);
    ASSERT_TRUE(Await([&] { return !late.KeepWaiting(); }));
    EXPECT_EQ(late.Error(), "Timeout");
    // A download that timed out has no text at all, which differs from an empty reply.
    EXPECT_FALSE(late.Text());
    EXPECT_FALSE(late.IsSuccess());
}

}  // namespace
