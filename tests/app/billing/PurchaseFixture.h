/*
 * Runs the whole app against a fake backend and a billing sandbox, so that tests can buy, break
 * things and restart. SetUp scripts the backend's answers; Start then builds a run, prepares its
 * sandbox and session, loads the first scene and waits until billing and the home screen are
 * ready. The backend and the data folder outlive a run, which is how a pending purchase and
 * earlier request counts carry over a restart. Call Start before the helpers that reach into the
 * run or the store.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/alerts/AlertViewController.h"
#include "app/billing/Purchase.h"
#include "app/root/GameManager.h"
#include "app/permissions/StoragePermissionFlow.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneController.h"
#include "app/screens/UIManager.h"
#include "game/RegisterGame.h"
#include "model/AppConfig.h"
#include "net/LocalClock.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "platform/json/Json.h"
#include "platform/services/Services.h"
#include "support/FakeBackend.h"
#include "support/Harness.h"
#include "support/TestReceipts.h"
#include "support/UiDriver.h"

// The app signed in at home against a fake backend, with a billing sandbox
// that sells the catalogue below. Each Start is one run of the app on the same
// data folder, so a test can kill the app and start it again.
class PurchaseTest : public ::testing::Test {
public:
    static constexpr const char* kCoins = "com.qorv.coins.small";
    static constexpr const char* kDeal = "com.qorv.deal.starter";
    static constexpr const char* kPack = "com.qorv.pack.legends";
    static constexpr const char* kContest = "com.qorv.contest.season";
    static constexpr const char* kDelivery = "/iap/purchase";
    static constexpr const char* kSeasonDelivery = "/contests/season/season_item/iap";

    // The backend's refusal of a receipt that is not good in itself.
    static test::FakeReply ReceiptRefusal() {
        // The money tests expect a purchase to be confirmed after this reply, but to stay pending
        // after a 400 that gives another reason.
        return test::FakeReply::Raw(400, R"({"status":400,"message":"The receipt's signature is not valid.","code":"receipt_refused"})");
    }

protected:
    using Json = platform::Json;
    using FakeReply = test::FakeReply;
    using Outcome = platform::BillingSandbox::Outcome;

    // What a purchase callback received; calls is a count, so that a second answer shows up as 2
    // instead of overwriting the first unnoticed.
    struct Captured {
        int calls = 0;
        bool success = false;
        std::string first, second;
    };

    void SetUp() override {
        ASSERT_TRUE(backend.Running());
        backend.On("GET", "/time", FakeReply::Ok());
        backend.On("GET", "/teams/mobile/teams",
                   FakeReply::Ok(Json{{"zip_url", ""}, {"list", Json::array()}, {"zip_last_modified_time", "z1"}}));
        backend.On("GET", "/banners", FakeReply::Ok(Json::array()));
        backend.On("GET", "/avatars", FakeReply::Ok(Json{{"feature_trade_cost", 40}, {"m_dt", "d1"},
                                                        {"coin", Json::array({{{"role", "Regular"}, {"coins", 5000}}})}}));
        backend.On("GET", "/achievements", FakeReply::Ok(Json::array()));
        backend.On("GET", "/users/v2/user",
                   FakeReply::Ok(Json{{"user_id", "u1"}, {"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 1}}));
        // The last bundle has no store product, so only the first four ids are expected to reach
        // billing.
        backend.On("GET", "/catalog/v3/appBundle",
                   FakeReply::Ok(Json::array({Bundle("cb_small", kCoins, "coins"), Bundle("deal_starter", kDeal, "deal"),
                                              Bundle("pack_legends", kPack, "pack"),
                                              Bundle("season_item", kContest, "contest"),
                                              Bundle("pack_gold", "", "pack")})));
        backend.On("POST", kDelivery, FakeReply::Ok(Json{{"purchase_type", "coins"}}));
    }

    // The config is put back while the run still exists, and the folder is removed only after the
    // run has gone, so the app never runs on files that vanish. The error code overload keeps a
    // failed removal from throwing.
    void TearDown() override {
        if (saved_)
            if (AppConfig* config = AppConfig::Instance()) *config = *saved_;
        run_.reset();
        std::error_code ec;
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
        ShellRoot::Reset();
        API::ShellHooks::Reset();
        API::LocalClock::Reset();
    }

    static Json Bundle(const std::string& item, const std::string& product, const std::string& type) {
        return {{"item_id", item}, {"item_name", item}, {"price_type", "cash"}, {"price", 0.99},
                {"app_bundle", product}, {"product_type", type}};
    }
    static platform::BillingProduct Listed(const std::string& id) {
        platform::BillingProduct p;
        p.id = id;
        p.localizedPriceString = "$0.99";
        return p;
    }

    // A run of the app: a new engine on the test's data folder (the first one
    // makes it), its sandbox keeping its state in that folder.
    struct Run {
        explicit Run(const std::string& dataDir)
            : h(test::Harness::Options{dataDir, {}, true}), ui(h) {}
        // ui is built from h, so h has to stay declared first.
        test::Harness h;
        test::UiDriver ui;
    };

    // Starts a run; prepare scripts the sandbox before the app starts. False
    // when the app did not reach home with billing initialized.
    bool Start(const std::function<void(platform::BillingSandbox&)>& prepare = {}) {
        // The old run must be destroyed before the shared state is reset and the next one is
        // built, or two apps would share the same singletons and folder.
        run_.reset();
        ShellRoot::Reset();
        API::ShellHooks::Reset();
        API::LocalClock::Reset();
        run_ = std::make_unique<Run>(dataDir_);
        if (dataDir_.empty()) dataDir_ = run_->h.DataDir();
        AppConfig* config = AppConfig::Instance();
        if (!config) return false;
        // Saved once only: a later run could otherwise record the address already replaced on the
        // next line.
        if (!saved_) saved_ = *config;
        test::PointConfigAt(*config, backend.Url());
        platform::Sandboxes& sandbox = platform::Services::Sandbox();
        sandbox.android.SetGranted(StoragePermissionFlow::kStoragePermission, true);
        sandbox.billing.SetCatalogue({Listed(kCoins), Listed(kDeal), Listed(kPack), Listed(kContest)});
        sandbox.billing.SetReceiptIssuer(test::UncheckedReceipts());
        // Set before prepare and before the app loads, so purchases left by an earlier run are
        // there when billing starts.
        sandbox.billing.SetStateFile(dataDir_ + "/billing-sandbox.json");
        if (prepare) prepare(sandbox.billing);
        // A token from an earlier run is reused; a new one is written only when none is left.
        if (!API::TokenFiles::HasToken()) {
            API::TokenModel session;
            session.token = "tok";
            session.refreshToken = "ref";
            session.isLoggedIn = true;
            if (!API::TokenFiles::WriteToken(session)) return false;
        }
        RegisterGame(run_->h.Engine());
        run_->h.Engine().Scenes().LoadScene(static_cast<int>(SceneType::Video));
        run_->h.Frame();
        // The waits run in turn, up to 8 seconds each. When billing never initializes, the result
        // is false without a look at the home screen.
        return Await([] { return Purchase::Instance() && Purchase::Instance()->IsInitialized(); }) &&
               Await([] {
                   GameManager* root = GameManager::GetInstance();
                   UIManager* ui = UIManager::Instance();
                   return root && root->sceneController && !root->sceneController->IsSwitching() && ui &&
                          ui->GetCurrentScreenID() == ScreenId::Home;
               });
    }

    test::Harness& H() { return run_->h; }
    test::UiDriver& Ui() { return run_->ui; }
    platform::BillingSandbox& Billing() { return platform::Services::Sandbox().billing; }
    Purchase& Store() { return *Purchase::Instance(); }
    bool Await(const std::function<bool()>& pred, double seconds = 8) { return run_->h.RunUntilReal(pred, seconds); }
    // The condition is never met, so frames run for the full time; tests use this to give an
    // unwanted extra call or alert the chance to appear.
    void Settle(double seconds = 0.5) { run_->h.RunUntilReal([] { return false; }, seconds); }

    // out is captured by reference and has to outlive the answer.
    void Buy(const std::string& product, const std::string& item, Captured& out) {
        Store().PurchaseProduct(product, item, [&out](bool ok, const std::string& a, const std::string& b) {
            ++out.calls;
            out.success = ok;
            out.first = a;
            out.second = b;
        });
    }
    // Buys and waits for the answer.
    Captured Bought(const std::string& product, const std::string& item) {
        Captured out;
        Buy(product, item, out);
        EXPECT_TRUE(Await([&] { return out.calls > 0; })) << "no answer for " << product;
        return out;
    }

    // The alerts waiting or on screen, oldest first.
    std::vector<std::shared_ptr<AlertModel>> Alerts() {
        UIManager* ui = UIManager::Instance();
        if (!ui || !ui->alertViewController) return {};
        // A copy of the queue, so the list stays valid while later frames change it.
        return {ui->alertViewController->alertQueue.begin(), ui->alertViewController->alertQueue.end()};
    }
    std::shared_ptr<AlertModel> AlertTitled(const std::string& title) {
        for (auto& a : Alerts())
            if (a->title == title) return a;
        return nullptr;
    }
    // The path from its root of the first object of that name, for taps.
    static std::string PathOf(const std::string& name) { return PathOf(engine::Object::FindObjectByName(name)); }
    // Climbs to the root and puts each parent's name in front: Button in Panel in Alert grows from
    // Button to Panel/Button to Alert/Panel/Button. A null object gives an empty path.
    static std::string PathOf(engine::Object* o) {
        std::string path;
        for (; o; o = o->Parent()) path = path.empty() ? o->Name() : o->Name() + "/" + path;
        return path;
    }
    // Contest entries go by PUT to a season route and are not counted here.
    size_t Deliveries() const { return backend.CountTo("POST", kDelivery); }

public:
    test::FakeBackend backend;

private:
    std::optional<AppConfig> saved_;
    std::string dataDir_;
    std::unique_ptr<Run> run_;
};
