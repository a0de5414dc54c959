// Every endpoint method of the families the local backend serves, called
// through the app's client against the running backend with a real session:
// each callback reports success with what its caller needs, and every request
// passed the backend's header, nonce and signature checks.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "InteropFixture.h"
#include "model/cards/TeamDetailsModel.h"
#include "engine/Texture.h"
#include "net/LaunchDownloads.h"
#include "net/NetworkCheck.h"
#include "model/account/AccountRecords.h"
#include "model/home/HomeRecords.h"
#include "model/account/LevelRecords.h"
#include "model/account/UserDetailsForm.h"
#include "model/account/UserRecords.h"
#include "platform/Device.h"
#include "platform/crypto/Uuid.h"
#include "model/store/RewardRecords.h"
#include "model/store/StoreRecords.h"

namespace interop {
namespace {

using backend::HeaderSet;

// Drives the app's client against a live local backend and checks both ends: what each callback
// hands over, and what the server's log says about the request behind it. A test signs in where a
// session is needed, starts a call, waits with Await until the callback has stored its result, and
// then compares. SetOfLast looks at the latest request to a path, and ExpectAllAccepted closes
// most flows by going over the log. The parameterized refusals reuse the same fixture but expect a
// failure flag together with one alert.
class ClientEndpoints : public InteropFixture {
protected:
    // The signed-in user's record as the client reads it.
    UserDetailsResponseModel FetchUser() {
        // The optional tells "no reply yet" apart from "a reply that reports failure"; a plain
        // pair starting with false could not.
        std::optional<std::pair<bool, UserDetailsResponseModel>> got;
        api->GetUserDetails([&](bool ok, const UserDetailsResponseModel& user) { got = {ok, user}; });
        EXPECT_TRUE(Await([&] { return got.has_value(); }));
        EXPECT_TRUE(got && got->first);
        // An empty record stands in when no reply came, so the caller's own expectations fail in
        // the usual way and no empty optional is dereferenced.
        return got ? got->second : UserDetailsResponseModel{};
    }

    // A picture of the backend through the client's image download.
    std::shared_ptr<engine::Sprite> Picture(const std::string& url, const std::string& fileName) {
        // A flag of its own is needed because a null sprite is also a possible answer: waiting for
        // the pointer would treat a failed download as one still running.
        bool called = false;
        std::shared_ptr<engine::Sprite> sprite;
        api->StartRoutine(api->DownloadImage(url, platform::Files::TemporaryCachePath() + "/Pictures", fileName,
                                             [&](std::shared_ptr<engine::Sprite> s) {
                                                 called = true;
                                                 sprite = std::move(s);
                                             }));
        EXPECT_TRUE(Await([&] { return called; })) << url;
        return sprite;
    }
};

// ---- Time-stamp service ----

TEST_F(ClientEndpoints, TimeStampServiceAnchorsTheClockAndAnswersTheProbe) {
    ASSERT_TRUE(LogInAsDemo());
    std::optional<std::pair<bool, int64_t>> stamp;
    api->GetServerTimeStamp([&](bool ok, int64_t ts) { stamp = {ok, ts}; });
    ASSERT_TRUE(Await([&] { return stamp.has_value(); }));
    EXPECT_TRUE(stamp->first);
    EXPECT_EQ(stamp->second, kNow * 1000) << "handed on as received";
    // The callback gets milliseconds while currentTimestamp holds seconds: a reply of
    // 1700000000000 leaves the client's clock at 1700000000.
    EXPECT_EQ(api->currentTimestamp, kNow);
    // Has to be checked before the connectivity probe, which asks the same path with another
    // header set and then becomes the latest request.
    EXPECT_EQ(SetOfLast("GET", "/timestamp"), HeaderSet::Generic);

    std::optional<bool> reachable;
    NetworkCheck::CheckConnectivity([&](bool up) { reachable = up; });
    ASSERT_TRUE(Await([&] { return reachable.has_value(); }));
    EXPECT_TRUE(*reachable);
    EXPECT_EQ(SetOfLast("GET", "/timestamp"), HeaderSet::Headerless);
    ExpectAllAccepted();
}

// ---- Login, register, forgot password ----

TEST_F(ClientEndpoints, EmailLoginHandsOverASessionThatReadsTheUserRecord) {
    auto session = LogInAsDemo();
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->token.empty());
    EXPECT_FALSE(session->refreshToken.empty());
    EXPECT_EQ(session->firstName, "Dana");
    EXPECT_EQ(session->lastName, "Moss");
    EXPECT_EQ(SetOfLast("POST", "/auth/login"), HeaderSet::Login);
    // Must come before FetchUser, whose reply sets this clock. The zero here and kNow below show
    // together which of the two replies moved it.
    EXPECT_EQ(api->currentTimestamp, 0) << "a login reply leaves the server clock alone";

    UserDetailsResponseModel user = FetchUser();
    EXPECT_EQ(api->currentTimestamp, kNow) << "the user record's text time stamp, in seconds";
    EXPECT_EQ(user.user_id, kDemoUserId);
    EXPECT_EQ(user.nick_name, "DemoStriker");
    EXPECT_EQ(user.email_id, kDemoEmail);
    EXPECT_EQ(user.score.coins, 12500);
    EXPECT_EQ(user.on_boarding, 1);
    EXPECT_TRUE(alerts.empty());
    ExpectAllAccepted();
}

TEST_F(ClientEndpoints, GuestLoginMakesAGuestWhoseRecordSaysSo) {
    // Made here and not inside the login helper, because the second login below has to send the
    // very same id.
    const std::string guestId = platform::Uuid::NewV4();
    auto session = LogInAsNewGuest(guestId);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->guestId, guestId);
    UserDetailsResponseModel user = FetchUser();
    EXPECT_EQ(user.type, "GUEST");
    EXPECT_EQ(user.source, "Guest");
    EXPECT_FALSE(user.user_id.empty());

    // The same guest id signs in to the same account.
    auto again = LogInAsNewGuest(guestId);
    ASSERT_TRUE(again);
    EXPECT_EQ(FetchUser().user_id, user.user_id);
    ExpectAllAccepted();
}

TEST_F(ClientEndpoints, SocialSignInOfEachProviderMakesOneAccount) {
    for (const char* provider : {API::APIHandler::FB_SOCIAL_PROVIDER_NAME, API::APIHandler::GPLUS_SOCIAL_PROVIDER_NAME,
                                 API::APIHandler::APPLE_SOCIAL_PROVIDER_NAME}) {
        SCOPED_TRACE(provider);
        API::SocialLoginModel model;
        // The id differs for each provider, so the three rounds sign in as three separate people,
        // and the second login of a round repeats its id exactly.
        model.socialNetworkId = std::string("net-") + provider;
        model.oAuthProvider = provider;
        model.username = std::string(provider) + "@social.example";
        model.firstName = "Sam";
        model.lastName = provider;
        model.at = "access-token";
        auto session = LogIn(model, API::ELoginType::Social);
        ASSERT_TRUE(session);
        EXPECT_FALSE(session->token.empty());
        UserDetailsResponseModel user = FetchUser();
        EXPECT_EQ(user.source, "Social");
        EXPECT_EQ(user.first_name, "Sam");
        EXPECT_EQ(user.last_name, provider);

        auto again = LogIn(model, API::ELoginType::Social);
        ASSERT_TRUE(again);
        // Tokens are not compared, since a second login may hand out a new one; the user id is
        // what must stay the same.
        EXPECT_EQ(FetchUser().user_id, user.user_id);
    }
    ExpectAllAccepted();
}

TEST_F(ClientEndpoints, RegisteredAccountSignsInAndCanAskForItsPassword) {
    // An address with "+" must reach the backend unchanged.
    const std::string email = "new.player+qorv@example.com";
    API::RegisterModel model;
    model.firstName = "Nia";
    model.secondName = "Park";
    model.email = email;
    model.password = "s3cret!";
    std::optional<bool> registered;
    api->RegisterUser(model, false, [&](bool ok) { registered = ok; });
    ASSERT_TRUE(Await([&] { return registered.has_value(); }));
    EXPECT_TRUE(*registered);
    // The alert list keeps growing through the test, so one entry is expected here and two after
    // the password request, where alerts[1] is the newer one.
    ASSERT_EQ(alerts.size(), 1u) << "success is confirmed with an alert";
    EXPECT_FALSE(alerts[0].description.empty());
    EXPECT_EQ(SetOfLast("POST", "/auth/register"), HeaderSet::Login);

    API::EmailLoginModel login;
    login.username = email;
    login.password = "s3cret!";
    auto session = LogIn(login, API::ELoginType::Email);
    ASSERT_TRUE(session);
    UserDetailsResponseModel user = FetchUser();
    EXPECT_EQ(user.email_id, email);
    EXPECT_EQ(user.first_name, "Nia");
    EXPECT_EQ(user.last_name, "Park");

    std::optional<bool> reset;
    api->ForgotPassword(email, [&](bool ok) { reset = ok; });
    ASSERT_TRUE(Await([&] { return reset.has_value(); }));
    EXPECT_TRUE(*reset);
    ASSERT_EQ(alerts.size(), 2u);
    // The address travels in a query here. An unescaped "+" is read as a space in form decoding,
    // which would turn "new.player+qorv" into "new.player qorv" and fail this search.
    EXPECT_NE(alerts[1].description.find(email), std::string::npos) << alerts[1].description;
    EXPECT_EQ(SetOfLast("GET", "/auth/forgot-pwd"), HeaderSet::Login);
    ExpectAllAccepted();
}

// ---- User record: GET, POST and PUT with the "attributes" form ----

TEST_F(ClientEndpoints, UserDetailsFormsOfEverySenderAreStoredAndReadBack) {
    ASSERT_TRUE(LogInAsNewGuest(platform::Uuid::NewV4()));
    UserDetailsResponseModel fresh = FetchUser();
    EXPECT_EQ(fresh.team_id, "");

    // A guest's favourite-team choice creates the details.
    std::optional<bool> created;
    api->AddUserDetails(UserDetailsForm::FavouriteTeam("REDHAVEN CITY", 103, "Guest").Fields(), "", "", "",
                        [&](bool ok) { created = ok; });
    ASSERT_TRUE(Await([&] { return created.has_value(); }));
    EXPECT_TRUE(*created);
    EXPECT_EQ(SetOfLast("POST", "/users/v2/user"), HeaderSet::Generic);
    UserDetailsResponseModel user = FetchUser();
    EXPECT_EQ(user.team_id, "103");
    EXPECT_EQ(user.fav_team, "REDHAVEN CITY");
    EXPECT_EQ(user.on_boarding_stage, 1);
    // Taken after the details exist and before the first update, so every later comparison is
    // against balances the server itself has set.
    const int coins = user.score.coins, xp = user.score.xp_points, packs = user.score.packs;

    struct Update {
        const char* sender;
        UserDetailsForm form;
    };
    // These figures go out in the score push, and the record read back afterwards must still show
    // the earlier coins, experience points and packs.
    UserScoreDataModel score;
    score.score.level = 2;
    score.score.xp_points = 900;
    score.score.coins = 777;
    score.score.packs = 4;
    score.score.box = 2;
    score.source = "Guest";
    // All forms go to one account in this order, and the record is read only once at the end. The
    // checks therefore also show that a later form leaves alone what an earlier one stored.
    const std::vector<Update> updates = {
        {"tour progress", UserDetailsForm::TourProgress(0, 2, 3, "Guest")},
        {"store tour step", UserDetailsForm::StoreTourStep(5, "Guest")},
        {"avatar choice", UserDetailsForm::AvatarChoice(server->BaseUrl() + "/images/avatars/avatar_2.jpg", "Guest")},
        {"push token", UserDetailsForm::PushToken("Guest", "device-token-1")},
        {"score push", UserDetailsForm::ScorePush(score)},
        {"general", UserDetailsForm::General({{"nick_name", "Zoë \"Z\" Ünal"}}, "Guest")},
    };
    for (const Update& u : updates) {
        SCOPED_TRACE(u.sender);
        // Declared inside the loop so that every round starts empty; a value left from the round
        // before would satisfy Await at once.
        std::optional<bool> updated;
        api->UpdateUserDetails(u.form.Fields(), "", "", "", [&](bool ok) { updated = ok; });
        ASSERT_TRUE(Await([&] { return updated.has_value(); }));
        EXPECT_TRUE(*updated);
        EXPECT_EQ(SetOfLast("PUT", "/users/v2/user"), HeaderSet::Generic);
    }
    user = FetchUser();
    EXPECT_EQ(user.on_boarding_stage, 2);
    EXPECT_EQ(user.on_boarding_step_count, 5);
    EXPECT_EQ(user.profile_picture, server->BaseUrl() + "/images/avatars/avatar_2.jpg");
    // The score push is accepted, but balances are the server's.
    EXPECT_EQ(user.score.coins, coins);
    EXPECT_EQ(user.score.xp_points, xp);
    EXPECT_EQ(user.score.packs, packs);
    // The quotes need escaping inside the JSON attributes and the accented letters take several
    // bytes in UTF-8, so the name matches only if no layer on the way alters it.
    EXPECT_EQ(user.nick_name, "Zoë \"Z\" Ünal");

    // The nickname step after sign-up, and the tour skip.
    std::optional<bool> named;
    api->UpdateUserDetails(UserDetailsForm::NicknameAfterSocial("Sammy", "Sam", "Lee", "", 0, 1, 0, "", "").Fields(),
                           "", "", "", [&](bool ok) { named = ok; });
    ASSERT_TRUE(Await([&] { return named.has_value(); }));
    EXPECT_TRUE(*named);
    std::optional<bool> skipped;
    api->UpdateUserDetails(UserDetailsForm::TourSkip(4, 0, "Social", 1500).Fields(), "", "", "",
                           [&](bool ok) { skipped = ok; });
    ASSERT_TRUE(Await([&] { return skipped.has_value(); }));
    EXPECT_TRUE(*skipped);
    user = FetchUser();
    // Replaces the name stored by the general form, and the tour skip sent after it must not have
    // touched it.
    EXPECT_EQ(user.nick_name, "Sammy");
    // The forms name a source, but the account signs in as a guest and stays one.
    EXPECT_EQ(user.source, "Guest");
    EXPECT_EQ(user.on_boarding, 1);
    EXPECT_EQ(user.score.coins, coins);
    EXPECT_TRUE(alerts.empty());
    ExpectAllAccepted();
}

TEST_F(ClientEndpoints, NicknameStepAfterEmailLoginLinksTheGuestsProgress) {
    // The guest's session is kept because its token is needed later, when the client is already
    // signed in under the e-mail account.
    auto guest = LogInAsNewGuest(platform::Uuid::NewV4());
    ASSERT_TRUE(guest);
    std::optional<bool> done;
    api->AddUserDetails(UserDetailsForm::FavouriteTeam("NORTHBRIDGE ROVERS", 101, "Guest").Fields(), "", "", "",
                        [&](bool ok) { done = ok; });
    ASSERT_TRUE(Await([&] { return done.has_value(); }));
    ASSERT_TRUE(*done);

    API::EmailLoginModel login;
    login.username = "fresh@qorv.app";
    login.password = "fresh1234";
    ASSERT_TRUE(LogIn(login, API::ELoginType::Email));
    // Without the reset, Await would see the answer of the guest's own request and return before
    // this update had been sent back.
    done.reset();
    // The last argument is the guest's token. It is the only link to the guest, as the request
    // itself runs in the e-mail account's session.
    api->UpdateUserDetails(UserDetailsForm::NicknameAfterEmailLogin("FreshOne", "Fay", "Reed", "fresh@qorv.app", 0,
                                                                    1, 0, 500, "DemoStriker", guest->token)
                               .Fields(),
                           "", "", "", [&](bool ok) { done = ok; });
    ASSERT_TRUE(Await([&] { return done.has_value(); }));
    EXPECT_TRUE(*done);
    UserDetailsResponseModel user = FetchUser();
    EXPECT_EQ(user.nick_name, "FreshOne");
    // Team 101 was chosen only in the guest's session, so finding it here shows that the progress
    // was carried over to this account.
    EXPECT_EQ(user.team_id, "101") << "the guest's team comes along";
    ExpectAllAccepted();
}

// ---- Avatars, achievements and claims ----

TEST_F(ClientEndpoints, AvatarSettingsNameWhereThePicturesAre) {
    ASSERT_TRUE(LogInAsDemo());
    std::optional<std::pair<bool, AvatarDataResponseModel>> got;
    api->GetProfilePics([&](bool ok, const AvatarDataResponseModel& data) { got = {ok, data}; });
    ASSERT_TRUE(Await([&] { return got.has_value(); }));
    ASSERT_TRUE(got->first);
    // The address ends in a slash, so a picture's file name can be appended directly, as is done
    // below for avatar_4.jpg.
    EXPECT_EQ(got->second.avtr_cloud_url, server->BaseUrl() + "/images/avatars/");
    EXPECT_EQ(got->second.feature_trade_cost, 50);
    ASSERT_EQ(got->second.coin.size(), 2u);
    EXPECT_EQ(got->second.coin[1].role, "VIP");

    // An avatar picture from that address.
    auto sprite = Picture(got->second.avtr_cloud_url + "avatar_4.jpg", "avatar_4.jpg");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture->width, 256);
    ExpectAllAccepted();
}

TEST_F(ClientEndpoints, AchievementsListAndAClaimThatTheListThenShows) {
    ASSERT_TRUE(LogInAsDemo());
    auto list = [&] {
        // Two layers with different meanings: the outer one is filled when the callback has run,
        // the inner one when it brought a list. A null list therefore still ends the wait, and
        // both cases come back as an empty vector.
        std::optional<std::optional<std::vector<AchievementCellData>>> got;
        api->GetAchievementsList([&](const std::optional<std::vector<AchievementCellData>>& data) { got = data; });
        EXPECT_TRUE(Await([&] { return got.has_value(); }));
        return got.value_or(std::nullopt).value_or(std::vector<AchievementCellData>{});
    };
    // Finds one step of an achievement by its key and its count, and gives back a copy, or nothing
    // when there is no such step. Being a copy, it stays usable after the list it came from is
    // gone.
    auto rule = [](const std::vector<AchievementCellData>& all, const std::string& key, int count) {
        for (const auto& a : all)
            if (a.activity_key == key)
                for (const auto& r : a.rules)
                    if (r.count == count) return std::optional<AchievementSubCellData>(r);
        return std::optional<AchievementSubCellData>();
    };
    auto before = list();
    ASSERT_FALSE(before.empty());
    auto packs = std::find_if(before.begin(), before.end(), [](const auto& a) { return a.activity_key == "open_pack"; });
    ASSERT_NE(packs, before.end());
    // With 12 packs opened, the step at 10 is reached and can be claimed, while the step at 50 is
    // not; the refusal AchievementNotReached relies on the same figure.
    EXPECT_EQ(packs->current_count, 12);
    auto ten = rule(before, "open_pack", 10);
    ASSERT_TRUE(ten);
    EXPECT_TRUE(ten->can_claim);
    EXPECT_FALSE(ten->achieved);
    ASSERT_FALSE(ten->reward.empty());
    // Read just before the claim, so that the only thing between the two readings that may add
    // coins is the reward.
    const int coinsBefore = FetchUser().score.coins;

    std::optional<bool> claimed;
    api->UpdateAchivementClaimDetails(10, "open_pack", [&](bool ok) { claimed = ok; });
    ASSERT_TRUE(Await([&] { return claimed.has_value(); }));
    EXPECT_TRUE(*claimed);

    // The list is fetched again, so the change is seen in the server's next answer and not in data
    // the client already held.
    auto after = rule(list(), "open_pack", 10);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->achieved);
    EXPECT_FALSE(after->can_claim);
    EXPECT_EQ(FetchUser().score.coins, coinsBefore + 200);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(spinnerStops, 0) << "no list reply was unreadable";
    ExpectAllAccepted();
}

// ---- Levels, in-app products, VIP status, daily bonus ----

TEST_F(ClientEndpoints, LevelTableAndInAppProducts) {
    ASSERT_TRUE(LogInAsDemo());
    std::optional<std::pair<bool, std::vector<LevelsDetail>>> levels;
    api->GetLevelsInfo(false, [&](bool ok, const std::vector<LevelsDetail>& data) { levels = {ok, data}; });
    ASSERT_TRUE(Await([&] { return levels.has_value(); }));
    ASSERT_TRUE(levels->first);
    ASSERT_GE(levels->second.size(), 2u);
    EXPECT_EQ(levels->second[0].num, 1);
    // Levels follow each other without a gap or an overlap: if level 1 ends at 99, level 2 starts
    // at 100.
    EXPECT_EQ(levels->second[1].start_xp, levels->second[0].end_xp + 1);

    std::optional<std::pair<bool, std::vector<IAPBundle>>> products;
    api->GetAllIAPItems(false, [&](bool ok, const std::vector<IAPBundle>& data) { products = {ok, data}; });
    ASSERT_TRUE(Await([&] { return products.has_value(); }));
    ASSERT_TRUE(products->first);
    ASSERT_FALSE(products->second.empty());
    EXPECT_EQ(products->second[0].item_id, "cb_small");
    EXPECT_EQ(products->second[0].app_bundle, "com.qorv.coins.small");
    EXPECT_DOUBLE_EQ(products->second[0].price, 0.99);
    ExpectAllAccepted();
}

TEST_F(ClientEndpoints, VipStatusOfAVipAndOfANewGuest) {
    ASSERT_TRUE(LogInAsDemo());
    std::optional<std::pair<bool, UserVIPResponseData>> vip;
    api->GetUserVIPStatus(false, [&](bool ok, const UserVIPResponseData& data) { vip = {ok, data}; });
    ASSERT_TRUE(Await([&] { return vip.has_value(); }));
    EXPECT_TRUE(vip->first);
    // 259200 seconds are three days of 86400, counted from the fixed server time kNow.
    EXPECT_EQ(vip->second.exp_at, kNow + 259200);

    // This login replaces the demo session, so the same call now asks about an account that has
    // never had VIP.
    ASSERT_TRUE(LogInAsNewGuest(platform::Uuid::NewV4()));
    // Emptied because the demo user's answer is still in it and would end the next wait
    // immediately.
    vip.reset();
    api->GetUserVIPStatus(false, [&](bool ok, const UserVIPResponseData& data) { vip = {ok, data}; });
    ASSERT_TRUE(Await([&] { return vip.has_value(); }));
    EXPECT_TRUE(vip->first) << "no VIP window is still a success";
    // Zero stands for "no VIP window", so success alone does not mean that the user is a VIP; the
    // caller has to look at exp_at too.
    EXPECT_EQ(vip->second.exp_at, 0);
    ExpectAllAccepted();
}

TEST_F(ClientEndpoints, DailyBonusIsDueThenClaimedThenCountsDown) {
    ASSERT_TRUE(LogInAsNewGuest(platform::Uuid::NewV4()));
    const int coinsBefore = FetchUser().score.coins;
    using Status = std::tuple<bool, RemainingHours, int32_t, std::string>;
    std::optional<Status> status;
    api->GetDailyRewardsRemainingTime([&](bool ok, const RemainingHours& left, int32_t reward, const std::string& type) {
        status = Status{ok, left, reward, type};
    });
    ASSERT_TRUE(Await([&] { return status.has_value(); }));
    ASSERT_TRUE(std::get<0>(*status));
    // Hours, minutes and seconds all at zero mean that the bonus can be claimed now.
    EXPECT_EQ(std::get<1>(*status).h, 0);
    EXPECT_EQ(std::get<1>(*status).m, 0);
    EXPECT_EQ(std::get<1>(*status).s, 0);
    EXPECT_EQ(std::get<2>(*status), 100);
    EXPECT_EQ(std::get<3>(*status), "coins");

    std::optional<std::tuple<bool, RemainingHours, int32_t>> claim;
    api->UpdateDailyRewards(false, [&](bool ok, const RemainingHours& left, int32_t reward) {
        claim = std::tuple{ok, left, reward};
    });
    ASSERT_TRUE(Await([&] { return claim.has_value(); }));
    ASSERT_TRUE(std::get<0>(*claim));
    // Exactly 24 holds only if no second passes on the server clock between the claim and the
    // countdown; one second later it would read 23 hours, 59 minutes and 59 seconds.
    EXPECT_EQ(std::get<1>(*claim).h, 24);
    EXPECT_EQ(std::get<2>(*claim), 100);
    // The same 100 appears three times: announced by the status, confirmed by the claim, and here
    // really added to the balance.
    EXPECT_EQ(FetchUser().score.coins, coinsBefore + 100);
    EXPECT_TRUE(alerts.empty());
    ExpectAllAccepted();
}

// ---- Teams list, logo archive and login banners (the launch downloads) ----

TEST_F(ClientEndpoints, LaunchDownloadsBringTeamsLogosAndLoginBannersWithoutASession) {
    // No login comes before this call or anywhere else in the test, so all requests have to
    // succeed with the weaker header sets checked below.
    std::optional<std::pair<bool, TeamsZipModel>> teams;
    api->GetTeamsList([&](bool ok, const TeamsZipModel& data) { teams = {ok, data}; });
    ASSERT_TRUE(Await([&] { return teams.has_value(); }));
    ASSERT_TRUE(teams->first);
    ASSERT_FALSE(teams->second.list.empty());
    EXPECT_EQ(teams->second.list[0].id, 101);
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix: the archive must lie on this same server.
    EXPECT_EQ(teams->second.zip_url.rfind(server->BaseUrl(), 0), 0u) << teams->second.zip_url;
    EXPECT_FALSE(teams->second.zip_last_modified_time.empty());
    EXPECT_EQ(SetOfLast("GET", "/teams/mobile/teams"), HeaderSet::Headerless);

    auto stamps = TimeStamps::Read();
    // Game time here runs far ahead of the backend's real time: every download is waited for.
    stamps->cosmeticDeadlineSeconds = 600;
    std::vector<TeamDetailsModel> allTeams;
    TimeStamps::RootServices root;
    root.apiHandler = api;
    // Runs during the launch download and takes the list over; allTeams is declared ahead of root
    // so that it outlives the callback that writes to it.
    root.setAllTeams = [&](std::vector<TeamDetailsModel> list) { allTeams = std::move(list); };
    stamps->GetLatestTimeStamps(root);
    AppConfig& config = Config();
    const std::string logoOf101 = config.LogoImagesPath() + "/101_logo.png";
    // Both conditions are needed: the finished flag alone does not show that the logo archive has
    // been unpacked, so one known file is waited for as well.
    ASSERT_TRUE(Await([&] { return stamps->IsLaunchDownloadFinished && platform::Files::Exists(logoOf101); }));
    EXPECT_FALSE(allTeams.empty());

    // Every team has its logo and icon in the logo folder.
    for (const auto& team : teams->second.list) {
        const std::string stem = config.LogoImagesPath() + "/" + std::to_string(team.id);
        EXPECT_TRUE(platform::Files::Exists(stem + "_logo.png")) << team.id;
        EXPECT_TRUE(platform::Files::Exists(stem + "_icon.png")) << team.id;
    }
    // The login banners, one file each, named by position.
    std::optional<std::pair<bool, std::vector<BannerDetailsModel>>> banners;
    // Asked for again only to learn what the launch should have stored: how many banners there are
    // and the date of the first one.
    api->GetBannersData("login", [&](bool ok, const std::vector<BannerDetailsModel>& list) { banners = {ok, list}; });
    ASSERT_TRUE(Await([&] { return banners.has_value(); }));
    ASSERT_TRUE(banners->first);
    ASSERT_FALSE(banners->second.empty());
    const std::string bannerFolder = config.LaunchBannersCachePath() + "/";
    for (size_t i = 0; i < banners->second.size(); ++i)
        EXPECT_TRUE(platform::Files::Exists(bannerFolder + std::to_string(i))) << i;
    // No file may follow the last banner: with two banners the files "0" and "1" exist and "2"
    // must not.
    EXPECT_FALSE(platform::Files::Exists(bannerFolder + std::to_string(banners->second.size())));
    // Goes through a new Read instead of the stamps object held above, to compare what a later
    // launch would find.
    EXPECT_EQ(TimeStamps::Read()->teams, teams->second.zip_last_modified_time);
    EXPECT_EQ(TimeStamps::Read()->loginBanners, banners->second[0].c_dt);
    EXPECT_EQ(SetOfLast("GET", "/banners?type=login"), HeaderSet::Basic);
    EXPECT_TRUE(alerts.empty());
    ExpectAllAccepted();
}

// ---- Banners, module status, notifications, latest inserts ----

TEST_F(ClientEndpoints, HomeBannersAndTheirPictures) {
    ASSERT_TRUE(LogInAsDemo());
    std::optional<std::pair<bool, std::vector<BannerDetailsModel>>> ads;
    api->GetBannersData("ads", [&](bool ok, const std::vector<BannerDetailsModel>& list) { ads = {ok, list}; });
    ASSERT_TRUE(Await([&] { return ads.has_value(); }));
    ASSERT_TRUE(ads->first);
    ASSERT_FALSE(ads->second.empty());
    EXPECT_EQ(ads->second[0].typ, "ads");
    // The same endpoint uses another header set depending on the type: ads are asked for with the
    // session's set, login banners with the basic one, as they come before any login.
    EXPECT_EQ(SetOfLast("GET", "/banners?type=ads"), HeaderSet::Generic);
    // The login leaves this clock at zero, so the value has to come from the banner reply.
    EXPECT_EQ(api->currentTimestamp, kNow);

    auto sprite = Picture(ads->second[0].a_img, "ad0.png");
    ASSERT_NE(sprite, nullptr);
    // Width and height are read from the decoded texture, so the reply must be a real picture of
    // the expected size and not just any bytes with status 200.
    EXPECT_EQ(sprite->texture->width, 1024);
    EXPECT_EQ(sprite->texture->height, 400);
    ExpectAllAccepted();
}

TEST_F(ClientEndpoints, ModuleStatusListsTheSideMenusModules) {
    ASSERT_TRUE(LogInAsDemo());
    std::optional<std::tuple<bool, std::vector<Modules>, std::vector<UnlockedModule>>> got;
    api->GetUnlockedModules([&](bool ok, const std::vector<Modules>& modules, const std::vector<UnlockedModule>& open) {
        got = std::tuple{ok, modules, open};
    });
    ASSERT_TRUE(Await([&] { return got.has_value(); }));
    ASSERT_TRUE(std::get<0>(*got));
    ASSERT_EQ(std::get<1>(*got).size(), 3u);
    EXPECT_EQ(std::get<1>(*got)[2].nm, "SETTINGS");
    // Fewer entries than modules: three are listed and two come with an unlock status, so the two
    // lists cannot be paired by position without checking their sizes.
    ASSERT_EQ(std::get<2>(*got).size(), 2u);
    EXPECT_EQ(std::get<2>(*got)[0].status, 1);
    ExpectAllAccepted();
}

TEST_F(ClientEndpoints, NotificationsOfTheUserAndOneMarkedRead) {
    ASSERT_TRUE(LogInAsDemo());
    auto page = [&] {
        std::optional<std::pair<bool, std::vector<Notification>>> got;
        api->GetAllUnreadNotifications(false, kDemoUserId, 0,
                                       [&](bool ok, const std::vector<Notification>& list) { got = {ok, list}; });
        EXPECT_TRUE(Await([&] { return got.has_value(); }));
        EXPECT_TRUE(got && got->first);
        return got ? got->second : std::vector<Notification>{};
    };
    auto first = page();
    ASSERT_FALSE(first.empty());
    // Newest first. The comparison is strict, so two notifications sent at the same time may stand
    // in either order.
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end(),
                               [](const auto& a, const auto& b) { return a.sent_time > b.sent_time; }));
    auto unread = std::find_if(first.begin(), first.end(), [](const Notification& n) { return !n.is_read; });
    ASSERT_NE(unread, first.end());
    EXPECT_FALSE(unread->others.t.empty());
    // Copied out because the page is fetched again below, and the entry has to be found there by
    // id, whatever its position.
    const std::string id = unread->id;

    std::optional<bool> marked;
    api->UpdateNotificationDetails(false, id, kDemoUserId, [&](bool ok) { marked = ok; });
    ASSERT_TRUE(Await([&] { return marked.has_value(); }));
    EXPECT_TRUE(*marked);
    auto again = page();
    auto same = std::find_if(again.begin(), again.end(), [&](const Notification& n) { return n.id == id; });
    ASSERT_NE(same, again.end());
    EXPECT_TRUE(same->is_read);

    // The sender's picture.
    ASSERT_FALSE(first[0].alert_object.profile_picture.empty());
    EXPECT_NE(Picture(first[0].alert_object.profile_picture, "sender.jpg"), nullptr);
    ExpectAllAccepted();
}

TEST_F(ClientEndpoints, LatestInsertsWithTheirCardPictures) {
    ASSERT_TRUE(LogInAsDemo());
    std::optional<std::pair<bool, std::vector<HomeInsertCardModel>>> got;
    api->GetLatestInsertCards([&](bool ok, const std::vector<HomeInsertCardModel>& list) { got = {ok, list}; });
    ASSERT_TRUE(Await([&] { return got.has_value(); }));
    ASSERT_TRUE(got->first);
    ASSERT_FALSE(got->second.empty());
    EXPECT_EQ(got->second[0].src, "Store");
    EXPECT_GT(got->second[0].cdt, 0);
    // The thumbnail address is taken from the reply itself, which checks that the address the
    // server gives out can really be downloaded.
    auto sprite = Picture(got->second[0].cthumb, "thumb.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture->width, 256);
    EXPECT_EQ(sprite->texture->height, 360);
    ExpectAllAccepted();
}

// ---- Refusals: the backend's reply reaches the caller as the status alert and a failure ----

struct RefusalCase {
    // Also becomes the ending of the test's name, so it must be unique and consist of letters,
    // digits or underscores, as GoogleTest requires.
    const char* name;
    bool asDemo;  // else a new guest
    // Sends the refused request; done gets the callback's flag.
    void (*send)(API::APIHandler& api, std::function<void(bool)> done);
    // The status the server's log must show for the refused request; the client's callback reports
    // only true or false.
    int status;
    // Compared word for word with the alert, so a change of the server's text has to be made here
    // as well.
    const char* message;
};

// Adds a parameter to the existing fixture, so each case gets the same server, client and alert
// list as the plain tests.
class Refusals : public ClientEndpoints, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, ShowTheBackendsMessageAndReportFailure) {
    const RefusalCase& c = GetParam();
    ASSERT_TRUE(c.asDemo ? LogInAsDemo() : LogInAsNewGuest(platform::Uuid::NewV4()));
    // Taken after the login, so that the login's own log entries do not count towards the refused
    // request.
    const size_t from = LogSize();
    std::optional<bool> flag;
    c.send(*api, [&](bool ok) { flag = ok; });
    // Waits for the callback and for the alert, because the test does not depend on which of the
    // two comes first.
    ASSERT_TRUE(Await([&] { return flag.has_value() && !alerts.empty(); }));
    EXPECT_FALSE(*flag);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Warning");
    EXPECT_EQ(alerts[0].description, c.message);
    auto log = server->Log();
    // Exactly one new entry: the client must not repeat a refused request or send another one
    // along with it.
    ASSERT_EQ(log.size(), from + 1);
    // An empty refusal means that headers, nonce and signature were accepted, so the status comes
    // from the route's own rules and not from a badly signed request.
    EXPECT_TRUE(log.back().refusal.empty()) << "the request itself passed the checks: " << log.back().refusal;
    EXPECT_EQ(log.back().status, c.status);
}

// The lambdas capture nothing, which is what lets them turn into the plain function pointer of
// RefusalCase. Everything they need comes in through api and done.
INSTANTIATE_TEST_SUITE_P(
    Families, Refusals,
    ::testing::Values(
        RefusalCase{"WrongPassword", false,
                    [](API::APIHandler& api, std::function<void(bool)> done) {
                        API::EmailLoginModel model;
                        model.username = InteropFixture::kDemoEmail;
                        model.password = "not-it";
                        // The inner callback drops the token model and passes on the flag alone.
                        // It holds done by value, since send returns before the reply arrives and
                        // its parameter is gone by then.
                        api.UserLogin(API::ELoginType::Email, model, false,
                                      [done](bool ok, const API::TokenModel&) { done(ok); });
                    },
                    400, "The e-mail address or the password is wrong."},
        RefusalCase{"RegisteredAddress", false,
                    [](API::APIHandler& api, std::function<void(bool)> done) {
                        API::RegisterModel model;
                        model.email = "Demo@Qorv.App";
                        model.password = "whatever1";
                        api.RegisterUser(model, false, done);
                    },
                    400, "An account with this e-mail address already exists."},
        RefusalCase{"MalformedAddress", false,
                    [](API::APIHandler& api, std::function<void(bool)> done) {
                        // The text has no "@", so the request is signed correctly and is refused
                        // for the form of the address alone.
                        api.ForgotPassword("nobody-at-qorv.local", done);
                    },
                    400, "Please enter a valid e-mail address."},
        RefusalCase{"TakenNickname", false,
                    [](API::APIHandler& api, std::function<void(bool)> done) {
                        // The demo user is called "DemoStriker"; the lower-case spelling must
                        // count as the same name, so the comparison ignores case.
                        api.UpdateUserDetails(UserDetailsForm::General({{"nick_name", "demostriker"}}, "Guest").Fields(),
                                              "", "", "", done);
                    },
                    400, "This nickname is already taken."},
        RefusalCase{"AchievementNotReached", true,
                    [](API::APIHandler& api, std::function<void(bool)> done) {
                        api.UpdateAchivementClaimDetails(50, "open_pack", done);
                    },
                    400, "This achievement cannot be claimed."},
        RefusalCase{"AnotherUsersNotifications", false,
                    [](API::APIHandler& api, std::function<void(bool)> done) {
                        // The session belongs to a new guest while the argument names the demo
                        // user, so the server has to compare the two and not trust the id in the
                        // request.
                        api.GetAllUnreadNotifications(false, InteropFixture::kDemoUserId, 0,
                                                      [done](bool ok, const std::vector<Notification>&) { done(ok); });
                    },
                    403, "These notifications belong to another user."},
        RefusalCase{"AnotherUsersNotification", false,
                    [](API::APIHandler& api, std::function<void(bool)> done) {
                        // Refused with 403 because the user id named is not the session's own.
                        api.UpdateNotificationDetails(false, "n000", InteropFixture::kDemoUserId, done);
                    },
                    403, "This notification belongs to another user."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(ClientEndpoints, ASecondDailyBonusClaimIsRefusedUntilItIsDue) {
    // Starts from the present device record and changes only the offset. It is set before the
    // login, so every request of this test is made with the new zone.
    platform::DeviceInfo device = platform::Device::Info();
    device.utcOffsetMinutes = -210;  // a half-hour zone west of UTC
    platform::Device::Set(device);
    auto session = LogInAsNewGuest(platform::Uuid::NewV4());
    ASSERT_TRUE(session);
    std::vector<bool> claims;
    for (int i = 0; i < 2; ++i) {
        // The wait is for one more entry than before. Waiting for a list that is merely not empty
        // would let the second round pass on the first answer.
        const size_t before = claims.size();
        api->UpdateDailyRewards(false, [&](bool ok, const RemainingHours&, int32_t) { claims.push_back(ok); });
        ASSERT_TRUE(Await([&] { return claims.size() > before; }));
    }
    EXPECT_EQ(claims, (std::vector<bool>{true, false}));
    // One alert for two claims: the accepted claim shows none, so this one belongs to the refusal.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].description, "Your daily bonus is not available yet.");
    std::string zone;
    server->WithState([&](backend::BackendState& state) {
        // Stays empty if the token has no user or the bonus no zone, and the comparison below then
        // fails with a readable difference.
        if (backend::UserAccount* user = state.UserForToken(session->token)) zone = user->dailyBonus.value("time_zn", "");
    });
    // 210 minutes are 3 hours and 30 minutes, and the sign applies to both parts. Rounding -3.5
    // hours down would give -04, so hours and minutes have to be split from the amount without its
    // sign.
    EXPECT_EQ(zone, "-03:30:00");
}

}  // namespace
}  // namespace interop
