#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/json/JsonRecord.h"
#include "platform/services/Services.h"
#include "support/Harness.h"
#include "support/TestReceipts.h"

using namespace platform;

namespace {

class ServicesTest : public ::testing::Test {
protected:
    // Declared before the sandbox reference, since the sandboxes belong to the engine the harness
    // starts.
    test::Harness h;
    Sandboxes& sandbox = Services::Sandbox();

    // Gives queued answers time to arrive, as many callbacks are handed out by the frame loop and
    // not by the call that asked. Tests also use it to show that something does not happen.
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) h.Frame();
    }
};

// --- billing ---

class BillingTest : public ServicesTest {
protected:
    std::vector<BillingProduct> initialized;
    std::optional<BillingInitFailure> initFailure;
    std::vector<BillingProduct> reported;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
    // What processPurchase returns to the store. Pending leaves the purchase on the unconfirmed
    // list until ConfirmPendingPurchase names it; Complete settles it at once. A test that wants
    // Complete sets this before the purchase is reported.
    PurchaseProcessing answer = PurchaseProcessing::Pending;

    static BillingProduct Listed(std::string id, std::string price, std::string currency, double value) {
        BillingProduct p;
        p.id = std::move(id);
        p.localizedPriceString = std::move(price);
        p.isoCurrencyCode = std::move(currency);
        p.localizedPrice = value;
        return p;
    }

    // Gives the store two listed products and somebody to issue receipts. Both matter to later
    // tests: a product missing from the catalogue cannot be bought, and without an issuer a
    // purchase ends as a failure.
    void SetUp() override {
        sandbox.billing.SetCatalogue({Listed("com.qorv.coins100", "1,99 \xE2\x82\xAC", "EUR", 1.99),
                                      Listed("com.qorv.pack5", "$4.99", "USD", 4.99)});
        sandbox.billing.SetReceiptIssuer(test::UncheckedReceipts());
    }

    // Starts the store with callbacks that write into the fixture's fields, then runs frames so
    // the outcome is in when it returns. A state file, an unfinished purchase or a scripted
    // initialization failure must be set up before this call. The default ids include one the
    // catalogue lacks.
    void Initialize(std::vector<std::string> ids = {"com.qorv.coins100", "com.qorv.pack5", "com.qorv.unlisted"}) {
        BillingCallbacks cb;
        cb.onInitialized = [this](const std::vector<BillingProduct>& p) { initialized = p; };
        cb.onInitializeFailed = [this](BillingInitFailure f) { initFailure = f; };
        cb.processPurchase = [this](const BillingProduct& p) {
            EXPECT_TRUE(h.Engine().MainThread().IsMainThread());
            reported.push_back(p);
            return answer;
        };
        cb.onPurchaseFailed = [this](const BillingProduct& p, PurchaseFailureReason r) { failures.push_back({p.id, r}); };
        Services::Billing().Initialize(ids, cb);
        Frames();
    }
};

TEST_F(BillingTest, CatalogueWithLocalizedPrices) {
    Initialize();
    ASSERT_TRUE(Services::Billing().IsInitialized());
    ASSERT_EQ(initialized.size(), 2u) << "a product the store does not list is left out";
    EXPECT_EQ(initialized[0].localizedPriceString, "1,99 \xE2\x82\xAC");
    EXPECT_EQ(Services::Billing().Product("com.qorv.pack5")->localizedPriceString, "$4.99");
    EXPECT_FALSE(Services::Billing().Product("com.qorv.unlisted").has_value());
    // The log keeps the request as the app made it, with all three ids, although two products came
    // back.
    EXPECT_EQ(sandbox.billing.Log().Last("Initialize").args.size(), 3u);
}

TEST_F(BillingTest, InitializationCanFail) {
    sandbox.billing.FailInitialization(BillingInitFailure::PurchasingUnavailable);
    Initialize();
    // initFailure is optional, so this also proves that the callback ran.
    EXPECT_EQ(initFailure, BillingInitFailure::PurchasingUnavailable);
    EXPECT_FALSE(Services::Billing().IsInitialized());
}

TEST_F(BillingTest, PurchaseCompletesWithAReadableReceiptAndPendingUntilConfirmed) {
    Initialize();
    Services::Billing().InitiatePurchase("com.qorv.pack5");
    // No frame has run since InitiatePurchase, so an entry here would mean the store answered from
    // inside the call.
    EXPECT_TRUE(reported.empty()) << "the store answers in a later frame";
    Frames();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].id, "com.qorv.pack5");
    // The receipt is JSON nested in strings and has to be parsed three times: the outer object,
    // its Payload string, and the json string within that, which names the product. The signature
    // sits beside json in the payload.
    Json receipt;
    ASSERT_TRUE(ParseJson(reported[0].receipt, receipt));
    EXPECT_EQ(receipt["TransactionID"], reported[0].transactionId);
    Json payload;
    ASSERT_TRUE(ParseJson(receipt["Payload"].get<std::string>(), payload));
    Json record;
    ASSERT_TRUE(ParseJson(payload["json"].get<std::string>(), record));
    EXPECT_EQ(record["productId"], "com.qorv.pack5");
    EXPECT_FALSE(payload["signature"].get<std::string>().empty());

    ASSERT_EQ(sandbox.billing.UnconfirmedPurchases().size(), 1u);
    EXPECT_EQ(sandbox.billing.UnconfirmedPurchases()[0].transactionId, reported[0].transactionId);
    // The copy keeps the product id and changes just the transaction, so a store matching by
    // product would wrongly clear the purchase here.
    BillingProduct other = reported[0];
    other.transactionId = "GPA.another";
    Services::Billing().ConfirmPendingPurchase(other);
    EXPECT_EQ(sandbox.billing.UnconfirmedPurchases().size(), 1u) << "confirmation goes by transaction";
    Services::Billing().ConfirmPendingPurchase(reported[0]);
    EXPECT_TRUE(sandbox.billing.UnconfirmedPurchases().empty());
    // Both confirmations are logged, including the one that matched no purchase.
    EXPECT_EQ(sandbox.billing.Log().Count("ConfirmPendingPurchase"), 2u);
}

TEST_F(BillingTest, EachFailureReasonReachesTheApp) {
    Initialize();
    // PurchasingUnavailable is absent from this list; the test of a store that failed to
    // initialize covers it.
    const PurchaseFailureReason reasons[] = {
        PurchaseFailureReason::ExistingPurchasePending, PurchaseFailureReason::ProductUnavailable,
        PurchaseFailureReason::SignatureInvalid,        PurchaseFailureReason::UserCancelled,
        PurchaseFailureReason::PaymentDeclined,         PurchaseFailureReason::DuplicateTransaction,
        PurchaseFailureReason::Unknown,
    };
    // All seven outcomes are queued and all seven purchases started before a frame runs. The
    // comparison by index below therefore also checks that outcomes are used first in, first out
    // and that failures arrive in purchase order.
    for (auto r : reasons) {
        sandbox.billing.QueueOutcome(BillingSandbox::Outcome::Fail(r));
        Services::Billing().InitiatePurchase("com.qorv.coins100");
    }
    Frames();
    ASSERT_EQ(failures.size(), std::size(reasons));
    for (size_t i = 0; i < failures.size(); ++i) {
        EXPECT_EQ(failures[i].first, "com.qorv.coins100");
        EXPECT_EQ(failures[i].second, reasons[i]) << PurchaseFailureReasonName(reasons[i]);
    }
    EXPECT_TRUE(reported.empty());
    // No outcome is queued for this one: the refusal comes from the product not being in the
    // catalogue.
    Services::Billing().InitiatePurchase("com.qorv.unlisted");
    Frames();
    EXPECT_EQ(failures.back(), std::make_pair(std::string("com.qorv.unlisted"), PurchaseFailureReason::ProductUnavailable));
}

TEST_F(BillingTest, PurchaseWithoutAnInitializedStoreIsUnavailable) {
    sandbox.billing.FailInitialization(BillingInitFailure::AppNotKnown);
    Initialize();
    // The store remembers the callbacks although its initialization failed, so the purchase is
    // answered through onPurchaseFailed. The attempt is logged as well.
    Services::Billing().InitiatePurchase("com.qorv.pack5");
    Frames();
    EXPECT_TRUE(reported.empty());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].second, PurchaseFailureReason::PurchasingUnavailable);
    EXPECT_EQ(sandbox.billing.Log().Count("InitiatePurchase"), 1u);
}

TEST_F(BillingTest, PendingInStoreIsReportedWhenCompleted) {
    Initialize();
    // With this outcome neither callback runs, however many of the frames below pass.
    // CompletePending then finds the purchase by product id and it takes the ordinary route to
    // processPurchase.
    sandbox.billing.QueueOutcome(BillingSandbox::Outcome::StayPending());
    Services::Billing().InitiatePurchase("com.qorv.coins100");
    Frames();
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(failures.empty());
    sandbox.billing.CompletePending("com.qorv.coins100");
    Frames();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].id, "com.qorv.coins100");
}

TEST_F(BillingTest, UnfinishedPurchasesAreReportedAtStart) {
    // Added before the store starts, so the report has to come out of initialization itself; the
    // app never calls InitiatePurchase here.
    sandbox.billing.AddUnfinishedPurchase("com.qorv.pack5");
    answer = PurchaseProcessing::Complete;
    Initialize();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].id, "com.qorv.pack5");
    EXPECT_TRUE(sandbox.billing.UnconfirmedPurchases().empty()) << "answered Complete: nothing left to confirm";
}

TEST_F(BillingTest, APaidPurchaseNobodyConfirmedComesBackFromTheStateFileAtTheNextStart) {
    const std::string file = h.DataDir() + "/billing.json";
    // Must come before the purchase for it to be written down. The fixture answers Pending, so the
    // purchase is still owed when the second store opens the file.
    sandbox.billing.SetStateFile(file);
    Initialize();
    Services::Billing().InitiatePurchase("com.qorv.pack5");
    Frames();
    ASSERT_EQ(reported.size(), 1u);

    // The app is gone; a new run's store reads what the last one left.
    BillingSandbox next;
    next.SetCatalogue({Listed("com.qorv.pack5", "$4.99", "USD", 4.99)});
    next.SetStateFile(file);
    // Setting the state file is enough to load what is owed; Initialize has not been called yet.
    // It is what reports the purchase to the app.
    ASSERT_EQ(next.UnconfirmedPurchases().size(), 1u);
    std::vector<BillingProduct> again;
    BillingCallbacks cb;
    cb.processPurchase = [&](const BillingProduct& p) {
        again.push_back(p);
        return PurchaseProcessing::Pending;
    };
    next.Initialize({"com.qorv.pack5"}, cb);
    Frames();
    ASSERT_EQ(again.size(), 1u);
    // The second store was given no receipt issuer, so the same transaction and receipt can only
    // have come from the file.
    EXPECT_EQ(again[0].transactionId, reported[0].transactionId);
    EXPECT_EQ(again[0].receipt, reported[0].receipt);
    next.ConfirmPendingPurchase(again[0]);
    // Confirming must rewrite the file, not just the memory of the second store. A third one
    // reading it finds nothing; otherwise a settled purchase would be reported again at every
    // start.
    BillingSandbox third;
    third.SetStateFile(file);
    EXPECT_TRUE(third.UnconfirmedPurchases().empty()) << "a confirmation is kept too";
}

// The store holds no key: each receipt is the one its issuer charged for, and
// a purchase nobody charged for is a failure with nothing kept.
TEST_F(BillingTest, EachReceiptIsTheIssuersAndAnUnchargedPurchaseFails) {
    std::vector<std::string> asked;
    // Holds the issuer's completion so the test decides when the charge goes through. Each new
    // request overwrites it, so one purchase has to be finished before the next begins.
    std::function<void(std::optional<BillingSandbox::IssuedReceipt>)> pending;
    sandbox.billing.SetReceiptIssuer([&](const std::string& product, auto done) {
        asked.push_back(product);
        pending = std::move(done);
    });
    Initialize();
    Services::Billing().InitiatePurchase("com.qorv.pack5");
    Frames();
    ASSERT_EQ(asked, std::vector<std::string>{"com.qorv.pack5"});
    EXPECT_TRUE(reported.empty()) << "nothing is reported before the charge";
    // Finishing the charge reports the purchase straight away, with no frame in between, and the
    // issuer's transaction id and receipt pass through unchanged.
    pending(BillingSandbox::IssuedReceipt{"GPA.7", "the issuer's receipt"});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].transactionId, "GPA.7");
    EXPECT_EQ(reported[0].receipt, "the issuer's receipt");
    EXPECT_EQ(sandbox.billing.UnconfirmedPurchases().size(), 1u);

    Services::Billing().InitiatePurchase("com.qorv.coins100");
    Frames();
    // An empty result means the charge failed. The app gets the reason Unknown, again without a
    // frame, and no second purchase is reported.
    pending(std::nullopt);
    EXPECT_EQ(reported.size(), 1u);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], std::make_pair(std::string("com.qorv.coins100"), PurchaseFailureReason::Unknown));
    // The one left is the earlier pack5 purchase, which was answered Pending and has not been
    // confirmed.
    EXPECT_EQ(sandbox.billing.UnconfirmedPurchases().size(), 1u) << "no charge, nothing owed";

    // An empty function removes the issuer. The purchase then ends as a second failure and does
    // not wait for an answer that cannot come.
    sandbox.billing.SetReceiptIssuer({});
    Services::Billing().InitiatePurchase("com.qorv.coins100");
    Frames();
    EXPECT_EQ(failures.size(), 2u) << "without anybody to charge, nothing is sold";
}

TEST_F(BillingTest, TheDesktopStoreListsEveryProductAndAsksThroughItsDialog) {
    // With an empty catalogue the ids in Initialize would normally be left out. ListEveryProduct
    // accepts them all at the default price, which the dialog below checks.
    sandbox.billing.SetCatalogue({});
    sandbox.billing.ListEveryProduct(true);
    std::vector<std::function<void(BillingSandbox::Outcome)>> answers;
    sandbox.billing.SetPurchaseDialog([&](const BillingProduct& p, std::function<void(BillingSandbox::Outcome)> answer) {
        EXPECT_EQ(p.localizedPriceString, BillingSandbox::kDefaultPrice);
        // Keeps the dialog's answer callbacks so the test can play the person, later and more than
        // once.
        answers.push_back(std::move(answer));
    });
    Initialize({"com.qorv.anything", "com.qorv.else"});
    EXPECT_EQ(initialized.size(), 2u);
    Services::Billing().InitiatePurchase("com.qorv.anything");
    Frames();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(reported.empty()) << "nothing until the person answers";
    // The first answer succeeds and is charged through the issuer from SetUp. The second call of
    // the same callback must change nothing, or one press counted twice would sell the product
    // twice.
    answers[0](BillingSandbox::Outcome::Succeed());
    answers[0](BillingSandbox::Outcome::Succeed());
    EXPECT_EQ(reported.size(), 1u) << "one answer counts";
    Services::Billing().InitiatePurchase("com.qorv.else");
    Frames();
    ASSERT_EQ(answers.size(), 2u);
    answers[1](BillingSandbox::Outcome::Fail(PurchaseFailureReason::UserCancelled));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].second, PurchaseFailureReason::UserCancelled);
}

// --- sign-in ---

TEST_F(ServicesTest, SignInResultsAreWhatTheTestScripted) {
    for (SocialProvider p : {SocialProvider::Facebook, SocialProvider::Google, SocialProvider::Apple}) {
        SocialSignInSandbox& s = p == SocialProvider::Facebook ? sandbox.facebook
                                 : p == SocialProvider::Google ? sandbox.google
                                                               : sandbox.apple;
        SocialProfile profile{"u-1", "Jo", "Jo", "Doe", "jo@example.com", "https://example.com/jo.png", "tok", "", ""};
        // Outcomes are taken from the queue one per login. Three are scripted and four logins
        // follow, which leaves the last to the default profile.
        s.QueueSuccess(profile);
        s.QueueCancel();
        s.QueueFailure("network down");
        std::vector<SignInResult> got;
        bool allOnMain = true;
        for (int i = 0; i < 4; ++i) {
            // The handlers capture locals by reference, so all four answers have to be in before
            // this pass of the loop ends. The wait below sees to that by counting them.
            Services::SocialLogin(p).Login([&](const SignInResult& r) {
                // Once false this stays false, so a single answer on the wrong thread or outside a
                // frame is remembered.
                allOnMain = allOnMain && h.Engine().MainThread().IsMainThread() && h.Engine().InFrame();
                got.push_back(r);
            });
        }
        // Apple's kit hands its answers out from its owner's per-frame update.
        ASSERT_TRUE(h.RunUntilReal([&] {
            s.Update();
            return got.size() == 4;
        }, 5)) << SocialProviderName(p);
        EXPECT_TRUE(allOnMain) << SocialProviderName(p) << ": results reach the app on the main thread only";
        // Google answers from other threads, so arrival order varies: order by status, then e-mail
        // (the fourth login, with nothing scripted, gets the sandbox's default profile).
        std::sort(got.begin(), got.end(), [](const auto& a, const auto& b) {
            return a.status != b.status ? a.status < b.status : a.profile.email < b.profile.email;
        });
        // After sorting, the two successes come first, then the cancel, then the failure. This
        // relies on the order of the SignInStatus enumerators and on the default profile's e-mail
        // sorting after the scripted one.
        EXPECT_EQ(got[0].status, SignInStatus::Success);
        EXPECT_EQ(got[0].profile.email, "jo@example.com");
        EXPECT_EQ(got[2].status, SignInStatus::Cancelled);
        EXPECT_EQ(got[3].status, SignInStatus::Failed);
        EXPECT_EQ(got[3].error, "network down");
        EXPECT_TRUE(Services::SocialLogin(p).IsLoggedIn());
        Services::SocialLogin(p).Logout();
        EXPECT_FALSE(Services::SocialLogin(p).IsLoggedIn());
        // Each provider has its own sandbox and log, so the counts start from zero on every pass.
        EXPECT_EQ(s.Log().Count("Login"), 4u);
        EXPECT_EQ(s.Log().Count("Logout"), 1u);
    }
}

// --- share sheet ---

TEST_F(ServicesTest, ShareWritesWhatWasSharedToAFolder) {
    std::string image = h.CacheDir() + "/SharedImage.png";
    // The image must exist before Share is called, since its bytes are compared with the copy in
    // the share folder.
    Files::WriteAtomic(image, "png bytes");
    // Optional, to tell a callback that never ran from one that reported false.
    std::optional<bool> shared;
    Services::Sharing().Share({"Look at my card!", "Qorv", "Share via", image}, [&](bool s) { shared = s; });
    Frames();
    EXPECT_EQ(shared, true);
    std::string folder = sandbox.shareSheet.Folder();
    auto text = Files::ReadAll(folder + "/share-1.txt");
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("Look at my card!"), std::string::npos);
    EXPECT_NE(text->find("Qorv"), std::string::npos);
    EXPECT_EQ(Files::ReadAll(folder + "/share-1.png"), "png bytes");

    // A dismissed sheet reports false and writes no file, yet the request is still recorded. The
    // value was true from the first share, so reading false below proves that the callback ran
    // again.
    sandbox.shareSheet.SetDismissed(true);
    Services::Sharing().Share({"text only", "s", "", ""}, [&](bool s) { shared = s; });
    Frames();
    EXPECT_EQ(shared, false);
    EXPECT_FALSE(std::filesystem::exists(folder + "/share-2.txt"));
    EXPECT_EQ(sandbox.shareSheet.Requests().size(), 2u);
}

// --- tracking services ---

TEST_F(ServicesTest, TrackingServicesRecordEveryCall) {
    Services::Engagement().Initialize({{"appKey", "k"}});
    Services::Engagement().TrackEvent("PackOpened", {{"packId", "p1"}, {"count", 2}});
    Services::Engagement().TrackPageView("Store", "{}");
    Services::Engagement().ShowActivity("home_banner", -1);
    Services::Engagement().SetUserInfo({{"user_id", "u1"}});
    Services::InstallAttribution().Initialize("secret-dev-key", "app-1");
    Services::InstallAttribution().SetCustomerUserId("u1");
    Services::InstallAttribution().TrackEvent("af_purchase", {{"af_revenue", "4.99"}});
    Services::Crashes().Initialize({{"projectId", "qorv"}});
    Services::Crashes().RecordError("boom");
    Services::Push().Subscribe("news");

    // Names and plain values are logged as strings in args, JSON objects in payload. The -1 passed
    // to ShowActivity is therefore read back as "-1", while count stays the number 2.
    const CallLog& e = sandbox.engagement.Log();
    ASSERT_EQ(e.Count("TrackEvent"), 1u);
    EXPECT_EQ(e.Last("TrackEvent").args[0], "PackOpened");
    EXPECT_EQ(e.Last("TrackEvent").payload["count"], 2);
    EXPECT_EQ(e.Last("TrackPageView").args, (std::vector<std::string>{"Store", "{}"}));
    EXPECT_EQ(e.Last("ShowActivity").args, (std::vector<std::string>{"home_banner", "-1"}));
    EXPECT_EQ(e.Last("SetUserInfo").payload["user_id"], "u1");
    const CallLog& a = sandbox.attribution.Log();
    EXPECT_EQ(a.Last("SetCustomerUserId").args[0], "u1");
    EXPECT_EQ(a.Last("TrackEvent").payload["af_revenue"], "4.99");
    // The key was passed to Initialize, so every logged argument is searched for it, not just
    // those of one call.
    for (const auto& call : a.Calls())
        for (const auto& arg : call.args) EXPECT_EQ(arg.find("secret-dev-key"), std::string::npos);
    EXPECT_EQ(sandbox.crashReporting.Log().Last("RecordError").args[0], "boom");
    EXPECT_EQ(sandbox.push.Log().Last("Subscribe").args[0], "news");
}

TEST_F(ServicesTest, InjectedPushTokenPayloadsAndCampaignsReachTheApp) {
    // The handlers below write into these locals, and the returned subscriptions are kept in
    // variables until the test ends.
    std::string token;
    PushData message;
    Json action;
    AttributionData attribution;
    auto s1 = Services::Push().tokenReceived.Add([&](const std::string& t) { token = t; });
    auto s2 = Services::Push().messageReceived.Add([&](const PushData& d) { message = d; });
    auto s3 = Services::Engagement().campaignAction.Add([&](const Json& j) { action = j; });
    auto s4 = Services::InstallAttribution().appOpenAttribution.Add([&](const AttributionData& d) { attribution = d; });
    sandbox.push.InjectToken("fcm-token-1");
    // The value is JSON held in a string. It reaches the app as the same text, and parsing it is
    // left to the receiver.
    sandbox.push.InjectMessage({{"BK_DATA", R"({"t":"trade","tradeId":"7"})"}});
    sandbox.engagement.InjectCampaignAction({{"deepLink", R"({"t":"store"})"}});
    sandbox.attribution.InjectAppOpenAttribution({{"deep_link_value", "contest"}});
    EXPECT_TRUE(token.empty()) << "delivered by the frame loop";
    Frames();
    EXPECT_EQ(token, "fcm-token-1");
    EXPECT_EQ(message["BK_DATA"], R"({"t":"trade","tradeId":"7"})");
    EXPECT_EQ(action["deepLink"], R"({"t":"store"})");
    EXPECT_EQ(attribution["deep_link_value"], "contest");
    std::string asked;
    // An app that asks after the token has arrived gets the same one, again through a callback in
    // a later frame.
    Services::Push().GetToken([&](const std::string& t) { asked = t; });
    Frames();
    EXPECT_EQ(asked, "fcm-token-1");
}

// --- ads and offer wall ---

TEST_F(ServicesTest, AdAndOfferWallEventsOnCommand) {
    // Two services write into one list, so the final comparison also checks that events come out
    // in the order they were raised across both.
    std::vector<std::string> events;
    auto a = Services::Ads().adStarted.Add([&](const std::string& z) { events.push_back("started " + z); });
    auto b = Services::Ads().adFinished.Add(
        [&](const std::string& z, bool done) { events.push_back("finished " + z + (done ? " whole" : " skipped")); });
    auto c = Services::Ads().adFailed.Add([&](const std::string& z, const std::string& e) { events.push_back("failed " + z + " " + e); });
    auto d = Services::Offers().currencyClaimed.Add(
        [&](int n, const std::string& cur) { events.push_back("claimed " + std::to_string(n) + " " + cur); });
    auto e = Services::Offers().placementClosed.Add([&](const std::string& p) { events.push_back("closed " + p); });

    // Readiness is kept per zone, and a zone nobody has set counts as ready.
    sandbox.ads.SetReady("video", false);
    EXPECT_FALSE(Services::Ads().IsReady("video"));
    EXPECT_TRUE(Services::Ads().IsReady("other"));
    // Without a presenter Show is logged and raises nothing by itself; the started, finished and
    // failed events come from the three Raise calls.
    Services::Ads().Show("video");
    sandbox.ads.RaiseStarted("video");
    sandbox.ads.RaiseFinished("video", true);
    sandbox.ads.RaiseFailed("video", "no fill");
    Services::Offers().ShowPlacement("StoreOffers");
    sandbox.offerWall.RaisePlacementClosed("StoreOffers");
    sandbox.offerWall.SetClaimable(250, "coins");
    Services::Offers().ClaimCurrency();
    // The first claim takes all 250 coins, so this one is logged but raises no event. Paying twice
    // would add a second "claimed" line.
    Services::Offers().ClaimCurrency();  // nothing left the second time
    Frames();
    EXPECT_EQ(events, (std::vector<std::string>{"started video", "finished video whole", "failed video no fill",
                                                "closed StoreOffers", "claimed 250 coins"}));
    EXPECT_EQ(sandbox.ads.Log().Last("Show").args[0], "video");
    EXPECT_EQ(sandbox.offerWall.Log().Count("ClaimCurrency"), 2u);
}

TEST_F(ServicesTest, ContentRequestsAreAnsweredByEachPlacementsFill) {
    using Fill = OfferWallSandbox::Fill;
    std::vector<std::string> events;
    auto a = Services::Offers().requestSucceeded.Add(
        [&](const std::string& p, bool content) { events.push_back(p + (content ? " content" : " empty")); });
    auto b = Services::Offers().requestFailed.Add(
        [&](const std::string& p, const std::string& e) { events.push_back(p + " failed " + e); });
    AdSetup& setup = Services::AdsSetup();
    setup.CreatePlacement("Store");
    // Pairs each fill with the one line it should produce: success with content, success without
    // content, or failure with its reason.
    const std::pair<Fill, const char*> fills[] = {
        {Fill::Content, "Store content"}, {Fill::NoContent, "Store empty"}, {Fill::Fail, "Store failed no fill"}};
    for (const auto& [fill, said] : fills) {
        events.clear();
        sandbox.offerWall.SetFill("Store", fill);
        setup.RequestPlacementContent("Store");
        Frames();
        EXPECT_EQ(events, std::vector<std::string>{said});
    }
    events.clear();
    // Hold leaves the request unanswered, so the single event expected comes from the placement
    // that was not created. An unknown placement fails with a message and is not silently ignored.
    sandbox.offerWall.SetFill("Store", Fill::Hold);
    setup.RequestPlacementContent("Store");
    setup.RequestPlacementContent("Nowhere");  // never created
    Frames();
    EXPECT_EQ(events, std::vector<std::string>{"Nowhere failed unknown placement"});
}

TEST_F(ServicesTest, TheVideoNetworkAnswersItsConfigurationAndEachZonesRequests) {
    std::vector<std::string> events;
    auto a = Services::Ads().configurationCompleted.Add([&] { events.push_back("configured"); });
    auto b = Services::Ads().interstitialReady.Add([&](const std::string& z) { events.push_back("ready " + z); });
    auto c = Services::Ads().interstitialFailed.Add([&](const std::string& z) { events.push_back("failed " + z); });
    auto d = Services::Ads().adFinished.Add([&](const std::string& z, bool) { events.push_back("played " + z); });
    Services::AdsSetup().ConfigureVideoAds("app", {"z1", "z2"}, "u1", AdSetup::Orientation::Portrait);
    // Has to come before the requests, as it decides how z2 answers. z1 is left at its default and
    // becomes ready.
    sandbox.ads.SetReady("z2", false);
    Services::Ads().RequestInterstitial("z1");
    Services::Ads().RequestInterstitial("z2");
    Frames();
    EXPECT_EQ(events, (std::vector<std::string>{"configured", "ready z1", "failed z2"}));

    // A test picks the zone; otherwise every zone comes up.
    sandbox.ads.SetZonePick(1);
    // The pick is index 1. It fits among two zones; with a single zone it would be out of range,
    // and the result is 0.
    EXPECT_EQ(Services::Ads().PickZone(2), 1u);
    EXPECT_EQ(Services::Ads().PickZone(1), 0u);
    sandbox.ads.SetZonePick(std::nullopt);
    std::set<size_t> picked;
    // With even draws, the chance that 200 of them miss one of three zones is about 3 * (2/3)^200,
    // far too small to make the test unsteady.
    for (int i = 0; i < 200; ++i) picked.insert(Services::Ads().PickZone(3));
    EXPECT_EQ(picked, (std::set<size_t>{0, 1, 2}));

    // Shown videos go to the presenter: played to the end, or failed, after which the zone is not ready.
    std::function<void(bool)> finish;
    sandbox.ads.SetPresenter([&](const std::string&, std::function<void(bool)> done) { finish = std::move(done); });
    events.clear();
    Services::Ads().Show("z1");
    // The presenter is called from inside Show, so its completion is available without running a
    // frame.
    ASSERT_TRUE(finish);
    finish(true);
    // The second Show stores a new completion in finish. Ending it with false raises the failure
    // event and marks the zone not ready.
    Services::Ads().Show("z1");
    finish(false);
    Frames();
    EXPECT_EQ(events, (std::vector<std::string>{"played z1", "failed z1"}));
    EXPECT_FALSE(Services::Ads().IsReady("z1"));
}

TEST_F(ServicesTest, ShownWallContentIsDismissedWhenThePresenterCloses) {
    std::vector<std::string> events;
    auto a = Services::Offers().contentShown.Add([&](const std::string& p) { events.push_back("shown " + p); });
    auto b = Services::Offers().contentDismissed.Add([&](const std::string& p) { events.push_back("dismissed " + p); });
    Services::Offers().ShowContent("Store");  // no presenter: a test dismisses it
    Frames();
    // Just the shown event appears, and the content counts as open until something dismisses it.
    EXPECT_EQ(events, std::vector<std::string>{"shown Store"});
    std::function<void()> close;
    sandbox.offerWall.SetPresenter([&](const std::string&, std::function<void()> dismissed) { close = std::move(dismissed); });
    Services::Offers().ShowContent("Store");
    ASSERT_TRUE(close);
    close();
    Frames();
    // The list was not cleared, so its first entry belongs to the earlier ShowContent. The
    // dismissal comes from the presenter's callback.
    EXPECT_EQ(events, (std::vector<std::string>{"shown Store", "shown Store", "dismissed Store"}));
}

// --- Android ---

TEST_F(ServicesTest, PermissionsGrantedByDefaultAndScriptable) {
    AndroidSystem& android = Services::Android();
    const std::string camera = "android.permission.CAMERA";
    const std::string location = "android.permission.ACCESS_FINE_LOCATION";
    EXPECT_TRUE(android.IsRuntimePermissionDevice());
    EXPECT_TRUE(android.CheckSelfPermission(camera));
    EXPECT_FALSE(android.ShouldShowRequestPermissionRationale(camera));

    // Three separate settings: whether the permission is held now, whether a rationale should be
    // shown, and what the person will answer. The location permission is left alone to show the
    // default answer.
    sandbox.android.SetGranted(camera, false);
    sandbox.android.SetRationale(camera, true);
    sandbox.android.SetDialogAnswer(camera, false);
    EXPECT_FALSE(android.CheckSelfPermission(camera));
    EXPECT_TRUE(android.ShouldShowRequestPermissionRationale(camera));
    std::vector<std::string> answers;
    android.RequestPermissionWithAnswer({camera}, [&](const std::string& a) { answers.push_back(a); });
    android.RequestPermissionWithAnswer({location}, [&](const std::string& a) { answers.push_back(a); });
    Frames();
    // Answers come back in request order, and a refusal of one permission does not affect the
    // other.
    EXPECT_EQ(answers, (std::vector<std::string>{"PERMISSION_DENIED", "PERMISSION_GRANTED"}));

    sandbox.android.SetDialogAnswer(camera, true);
    android.RequestPermissions({camera});
    // No frame runs between the request and this check: the scripted answer already counts as
    // granted when RequestPermissions returns.
    EXPECT_TRUE(android.CheckSelfPermission(camera));
    android.StartActivity({"android.settings.APPLICATION_DETAILS_SETTINGS", "package:a.b", "c", 268435456});
    EXPECT_EQ(sandbox.android.Log().Last("StartActivity").args,
              (std::vector<std::string>{"android.settings.APPLICATION_DETAILS_SETTINGS", "package:a.b", "c", "268435456"}));
    EXPECT_EQ(sandbox.android.Log().Last("RequestPermissions").args, std::vector<std::string>{camera});
}

TEST_F(ServicesTest, IntentExtrasCanBeReadAndRemoved) {
    sandbox.android.SetIntentExtra("BK_DATA", R"({"t":"contest","contestId":"9"})");
    EXPECT_EQ(Services::Android().GetIntentStringExtra("BK_DATA"), R"({"t":"contest","contestId":"9"})");
    EXPECT_FALSE(Services::Android().GetIntentStringExtra("other").has_value());
    // Reading an extra leaves it in place, so it takes an explicit removal to keep the same
    // payload from being handled again.
    Services::Android().RemoveIntentExtra("BK_DATA");
    EXPECT_FALSE(Services::Android().GetIntentStringExtra("BK_DATA").has_value());
}

// --- URL opener and connectivity ---

TEST_F(ServicesTest, UrlOpenerAcceptsOnlyWebUrlsAndRecordsEveryCall) {
    // The scheme is matched without regard to case, and a space in the path is accepted. Refused
    // are a web scheme with nothing after it, other schemes, a line break inside the address, and
    // the empty string.
    const std::pair<const char*, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=com.qorv", true},
        {"HTTP://example.com/a b", true},
        {"http://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://example.com/\nsecond", false},
        {"", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(Services::Urls().OpenUrl(url), ok) << url;
    EXPECT_EQ(sandbox.urlOpener.Opened().size(), 2u);
    EXPECT_EQ(sandbox.urlOpener.Log().Count("OpenUrl"), std::size(cases));
    // Index 3 is the file address. Refused calls are logged too, with the verdict as the second
    // argument.
    EXPECT_EQ(sandbox.urlOpener.Log().Calls()[3].args[1], "refused");
}

TEST_F(ServicesTest, ConnectivityIsSettable) {
    // The starting value, before a test has set anything.
    EXPECT_EQ(Services::Network().Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    sandbox.connectivity.SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Services::Network().Reachability(), NetworkReachability::NotReachable);
}

TEST(ServicesRuns, EachEngineStartsWithFreshSandboxes) {
    {
        // The inner scope destroys the first harness before the second is built, so the two
        // engines do not overlap. Without a fresh start, the lost connection and opened address
        // would leak into whichever test ran next.
        test::Harness h;
        Services::Sandbox().connectivity.SetReachability(NetworkReachability::NotReachable);
        Services::Urls().OpenUrl("https://example.com");
    }
    test::Harness h;
    EXPECT_EQ(Services::Network().Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(Services::Sandbox().urlOpener.Opened().empty());
}

}  // namespace

// A long run keeps the latest calls only: an app that tracks an event per
// push or tap for hours holds no growing record of them.
TEST(CallLogTest, KeepsTheLatestCallsWithinItsBound) {
    platform::CallLog log;
    // Records three times the bound so that old entries must be dropped more than once. If the
    // bound were 10, calls "0" to "29" would be recorded and "29" must remain.
    for (size_t i = 0; i < 3 * platform::CallLog::kMaxCalls; ++i) log.Record("Track", {std::to_string(i)});
    // At most, not exactly: the log may drop several old calls at a time.
    EXPECT_LE(log.Calls().size(), platform::CallLog::kMaxCalls);
    EXPECT_EQ(log.Last("Track").args[0], std::to_string(3 * platform::CallLog::kMaxCalls - 1));
    EXPECT_EQ(log.Calls().back().args[0], log.Last("Track").args[0]);
}
