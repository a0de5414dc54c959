// The account, social, home and collection endpoints as rows of the endpoint
// table: the request as sent and signed, and what the callback gets for a 200,
// a refusal, a 401, an empty reply and an unreadable one, with the clock.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EndpointFixture.h"
#include "model/cards/Card.h"
#include "model/cards/CardBackDetail.h"
#include "model/cards/CollectionRecords.h"
#include "model/cards/FilterBody.h"
#include "model/cards/TeamDetailsModel.h"
#include "model/account/AccountRecords.h"
#include "model/home/HomeRecords.h"
#include "model/account/LoginRecords.h"
#include "model/account/UserDetailsForm.h"
#include "platform/json/JsonRecord.h"
#include "model/store/StoreRecords.h"

namespace {

using Json = platform::Json;

std::string FilterText(const std::string& keyword) {
    FilterBody body;
    body.attributes.keyword = keyword;
    return platform::ToJson(body);
}

FilterBody Filter(const std::string& keyword) {
    FilterBody body;
    body.attributes.keyword = keyword;
    return body;
}

std::string CardsSummary(bool ok, const std::vector<Card>& cards) {
    return Said(Flag(ok), cards.size());
}

Json Cards() { return Json::parse(R"([{"c_id":"c1","cmId":"m1"}])"); }

// ---- Account and session ----

API::EmailLoginModel EmailLogin() {
    API::EmailLoginModel model;
    model.username = "a@b.c";
    model.password = "pw";
    return model;
}

API::RegisterModel Registration() {
    API::RegisterModel model;
    model.firstName = "Ana";
    model.secondName = "Lima";
    model.email = "a@b.c";
    model.password = "pw";
    return model;
}

const std::vector<std::pair<std::string, std::string>> kForm = {
    {"attributes", R"({"profile_picture":"p.png","source":"Email"})"}};

auto Removal = [](bool deactivate) {
    return [deactivate](API::APIHandler& api, Report report) {
        auto cb = [report](bool ok, const UserAccountDeleteDeactivateModel& reply, bool noReply) {
            report(Said(Flag(ok), reply.status, Flag(noReply)));
        };
        if (deactivate) api.DeactivateUserAccount(cb);
        else api.DeleteUserDetails(cb);
    };
};

INSTANTIATE_TEST_SUITE_P(
    Account, EndpointTable,
    ::testing::Values(
        EndpointCase{"UserLogin", "POST", "/auth/login", "/auth/login", EHeaderType::Login,
                     R"({"loginType":"byUserName","username":"a@b.c","password":"pw","guestId":""})", Stamp::Number, Clock::Never,
                     kLocalized, Members(R"({"data":{"token":"T","refreshToken":"R"}})"),
                     [](API::APIHandler& api, Report report) {
                         api.UserLogin(API::ELoginType::Email, EmailLogin(), false,
                                       [report](bool ok, const API::TokenModel& session) {
                                           report(Said(Flag(ok), "[" + session.token + "]", "[" + session.refreshToken + "]"));
                                       });
                     },
                     "true [T] [R]", "false [] []", "false [] []"},
        EndpointCase{"RegisterUser", "POST", "/auth/register", "/auth/register",
                     EHeaderType::Login, platform::ToJson(Registration()), Stamp::Number, Clock::Never,
                     kLocalized, Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.RegisterUser(Registration(), false, cb); }), "true",
                     "false", "false", {}, {}, nullptr, "Erfolg", true},
        EndpointCase{"ForgotPasswordEscapesTheAddress", "GET", "/auth/forgot-pwd",
                     "/auth/forgot-pwd?q=a%2Bb%40c.de", EHeaderType::Login, "", Stamp::Number, Clock::Never,
                     kLocalized, Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.ForgotPassword("a+b@c.de", cb); }), "true", "false",
                     "false", {}, {}, nullptr, "Erfolg", true},
        EndpointCase{"UpdatePassword", "POST", "/auth/updatePassword",
                     "/auth/updatePassword", EHeaderType::Generic, R"({"oldPassword":"o","newPassword":"n"})",
                     Stamp::Number, Clock::Never, kLocalized, Members("{}"),
                     [](API::APIHandler& api, Report report) {
                         api.UpdatePassword(API::UpdatePasswordModel{"o", "n"},
                                            [report](bool ok, const std::string& message) {
                                                report(Said(Flag(ok), "[" + message + "]"));
                                            });
                     },
                     "true [OK]", "false [nope]", "false []"},
        EndpointCase{"GetUserDetails", "GET", "/users/v2/user", "/users/v2/user",
                     EHeaderType::Generic, "", Stamp::Text, Clock::Always, kLocalized,
                     Members(R"({"data":{"user_id":"u1","score":{"coins":5}}})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetUserDetails([report](bool ok, const UserDetailsResponseModel& user) {
                             report(Said(Flag(ok), user.user_id, user.score.coins));
                         });
                     },
                     "true u1 5", "false  0", "false  0"},
        EndpointCase{"AddUserDetails", "POST", "/users/v2/user", "/users/v2/user",
                     EHeaderType::Generic, std::nullopt, Stamp::Text, Clock::Always, kLocalized,
                     Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.AddUserDetails(kForm, "", "", "", cb); }), "true",
                     "false", "false", {}, {}, nullptr, nullptr, false, kForm},
        EndpointCase{"UpdateUserDetails", "PUT", "/users/v2/user",
                     "/users/v2/user", EHeaderType::Generic, std::nullopt, Stamp::Text, Clock::Always,
                     kLocalized, Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.UpdateUserDetails(kForm, "", "", "", cb); }),
                     "true", "false", "false", {}, {}, nullptr, nullptr, false, kForm},
        EndpointCase{"DeleteUserDetails", "DELETE",
                     "/auth/api/auth/delete-user-account", "/auth/api/auth/delete-user-account",
                     EHeaderType::Generic, "", Stamp::Text, Clock::Never, kSilent, Members("{}"),
                     Removal(false), "true 200 false", "false 0 false", "false 0 true"},
        EndpointCase{"DeactivateUserAccount", "DELETE",
                     "/auth/api/auth/deactivate-user-account", "/auth/api/auth/deactivate-user-account",
                     EHeaderType::Generic, "", Stamp::Text, Clock::Never, kSilent, Members("{}"),
                     Removal(true), "true 200 false", "false 0 false", "false 0 true"},
        EndpointCase{"UpdateLogOutDetails", "POST", "/logout", "/logout",
                     EHeaderType::Generic, "", Stamp::Number, Clock::Always, kLocalized, Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.UpdateLogOutDetails(false, cb); }), "true",
                     "false", "false"},
        EndpointCase{"UpdateContactTokenDetailsAcceptsAnyReadableReply",
                     "POST", "/users/contact/email", "/users/contact/email", EHeaderType::Generic, std::nullopt,
                     Stamp::Text, Clock::Never, kSilent, Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) {
                         api.UpdateContactTokenDetails("u1", "Ana Lima", "ana", 3, "a@b.c", 2, "123", "help", cb);
                     }),
                     "true", "true", "false"},
        EndpointCase{"ClaimPromoCodeRewards", "POST", "/promo", "/promo",
                     EHeaderType::Generic, R"({"promo_code":"P1","nick_name":"ana"})", Stamp::Text, Clock::Always,
                     kLocalized, Members("{}"),
                     [](API::APIHandler& api, Report report) {
                         api.ClaimPromoCodeRewards(false, "P1", "ana", [report](bool ok, const std::string& message) {
                             report(Said(Flag(ok), "[" + message + "]"));
                         });
                     },
                     "true [OK]", "false []", "false []"},
        EndpointCase{"GetReferralSettings", "GET", "/users/v4/dashboard/referral",
                     "/users/v4/dashboard/referral", EHeaderType::Generic, "", Stamp::Text, Clock::OnSuccess,
                     kFixed,
                     Members(R"({"data":[{"price_from":4.5,"bonus":[{"ref_coins":30},{"ref_coins":60}]},)"
                             R"({"price_from":9,"bonus":[{"ref_coins":90}]}]})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetReferralSettings([report](bool ok, const ReferralBonus& bonus, double priceFrom) {
                             report(Said(Flag(ok), bonus.ref_coins, priceFrom));
                         });
                     },
                     "true 30 4.5", "false 0 0", "false 0 0"},
        EndpointCase{"GetUserReferralCode", "GET", "/users/v4/addUserReferralLink",
                     "/users/v4/addUserReferralLink", EHeaderType::Generic, "", Stamp::Text, Clock::OnSuccess,
                     kFixed, Members(R"({"data":{"user_id":"u1","referral_code":"RC"}})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetUserReferralCode([report](bool ok, const std::string& code, bool noReply) {
                             report(Said(Flag(ok), "[" + code + "]", Flag(noReply)));
                         });
                     },
                     "true [RC] false", "false [] false", "false [] true"},
        EndpointCase{"GetProfilePics", "GET", "/avatars", "/avatars",
                     EHeaderType::Generic, "", Stamp::Text, Clock::Always, kLocalizedNoReply,
                     Members(R"({"ts":5,"data":{"feature_trade_cost":25,"coin":[{"role":"Regular","coins":50}]}})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetProfilePics([report](bool ok, const AvatarDataResponseModel& data) {
                             report(Said(Flag(ok), data.feature_trade_cost, data.coin.size()));
                         });
                     },
                     "true 25 1", "false 0 0", "false 0 0"},
        EndpointCase{"GetAchievementsList", "GET", "/achievements",
                     "/achievements", EHeaderType::Generic, "", Stamp::Text, Clock::Never, kLocalized,
                     Members(R"({"data":[{"name":"Trader","activity_key":"trade","rules":[{"count":3}]}]})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetAchievementsList(
                             [report](const std::optional<std::vector<AchievementCellData>>& list) {
                                 if (!list) return report("none");
                                 report(Said(list->size(), list->front().activity_key, list->front().rules.size()));
                             });
                     },
                     "1 trade 1", "none", "none"},
        EndpointCase{"UpdateAchivementClaimDetails", "POST",
                     "/achievements", "/achievements", EHeaderType::Generic,
                     R"({"attributes":{"count":3,"activity_key":"trade"}})", Stamp::Number, Clock::Never,
                     kLocalized, Members(R"({"data":{"xp":10}})"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.UpdateAchivementClaimDetails(3, "trade", cb); }),
                     "true", "false", "false"}),
    NameOf);

// ---- Social ----

auto UserList = [](auto method, std::string page, std::string key) {
    return [method, page, key](API::APIHandler& api, Report report) {
        (api.*method)(false, page, "300", key,
                      [report](bool ok, const std::vector<UserDetailsResponseModel>& list, int32_t count,
                               const std::string& searchKey) {
                          report(Said(Flag(ok), list.size(), count, "[" + searchKey + "]"));
                      });
    };
};

auto UserSearch = [](auto method, std::string text, std::string page) {
    return [method, text, page](API::APIHandler& api, Report report) {
        (api.*method)(text, false, page, "100",
                      [report](bool ok, const std::vector<UserDetailsResponseModel>& list, int32_t count) {
                          report(Said(Flag(ok), list.size(), count));
                      });
    };
};

auto UserAction = [](void (API::APIHandler::*method)(const std::string&, bool, std::function<void(bool)>)) {
    return [method](API::APIHandler& api, Report report) {
        (api.*method)("u/1", false, [report](bool ok) { report(Flag(ok)); });
    };
};

const char* kPage = R"({"data":{"list":[{"user_id":"u1","created_date_time":"2024-05-01T10:00:00.000Z"}],"count":7}})";

INSTANTIATE_TEST_SUITE_P(
    Social, EndpointTable,
    ::testing::Values(
        EndpointCase{"GetAllUsersEscapesTheKeyword", "GET", "/users/v2/users",
                     "/users/v2/users?t=0&l=300&keyword=ana%20%26%20bo", EHeaderType::Generic, "", Stamp::Text,
                     Clock::Always, kLocalized, Members(kPage),
                     [](API::APIHandler& api, Report report) {
                         api.GetAllUsers("0", "300", "ana & bo",
                                         [report](bool ok, const UserCountResponseModel& page, const std::string& t,
                                                  const std::string& key) {
                                             report(Said(Flag(ok), page.list.size(), page.count, t, "[" + key + "]"));
                                         });
                     },
                     "true 1 7 1700000123 [ana & bo]", "false 0 0 0 []", "false 0 0 0 []"},
        EndpointCase{"GetAllUsersNextPageByCursor", "GET", "/users/v2/users",
                     "/users/v2/users?t=2024-05-01T10%3A00%3A00.000Z&l=300", EHeaderType::Generic, "", Stamp::Text,
                     Clock::Always, kLocalized, Members(kPage),
                     [](API::APIHandler& api, Report report) {
                         api.GetAllUsers("2024-05-01T10:00:00.000Z", "300", "",
                                         [report](bool ok, const UserCountResponseModel& page, const std::string&,
                                                  const std::string&) {
                                             report(Said(Flag(ok), page.list.size()));
                                         });
                     },
                     "true 1", "false 0", "false 0"},
        EndpointCase{"GetFriendsListWithoutKeyword", "GET", "/users/v2/user/friends",
                     "/users/v2/user/friends?p=1&l=300", EHeaderType::Generic, "", Stamp::Text, Clock::Always,
                     kLocalized, Members(kPage), UserList(&API::APIHandler::GetFriendsList, "1", ""),
                     "true 1 7 []", "false 0 0 []", "false 0 0 []"},
        EndpointCase{"GetFollowersList", "GET", "/users/v2/user/followers",
                     "/users/v2/user/followers?p=0&l=300&keyword=x", EHeaderType::Generic, "", Stamp::Text,
                     Clock::Always, kLocalized, Members(kPage),
                     UserList(&API::APIHandler::GetFollowersList, "0", "x"), "true 1 7 [x]", "false 0 0 []",
                     "false 0 0 []"},
        EndpointCase{"GetFollowingList", "GET", "/users/v2/user/followings",
                     "/users/v2/user/followings?p=0&l=300&keyword=x", EHeaderType::Generic, "", Stamp::Text,
                     Clock::Always, kLocalized, Members(kPage),
                     UserList(&API::APIHandler::GetFollowingList, "0", "x"), "true 1 7 [x]", "false 0 0 []",
                     "false 0 0 []"},
        EndpointCase{"SearchForUsersSendsAnEmptyKeyword", "GET", "/users/v2/users",
                     "/users/v2/users?t=0&l=100&keyword=", EHeaderType::Generic, "", Stamp::Text, Clock::Always,
                     kLocalized, Members(kPage), UserSearch(&API::APIHandler::SearchForUsers, "", "5"),
                     "true 1 7", "false 0 0", "false 0 0"},
        EndpointCase{"SearchForFriends", "GET", "/users/v2/user/friends",
                     "/users/v2/user/friends?p=2&l=100&keyword=a%20b", EHeaderType::Generic, "", Stamp::Text,
                     Clock::Always, kLocalized, Members(kPage),
                     UserSearch(&API::APIHandler::SearchForFriends, "a b", "2"), "true 1 7", "false 0 0",
                     "false 0 0"},
        EndpointCase{"SearchForFollowers", "GET", "/users/v2/user/followers",
                     "/users/v2/user/followers?p=0&l=100&keyword=", EHeaderType::Generic, "", Stamp::Text,
                     Clock::Always, kLocalized, Members(kPage),
                     UserSearch(&API::APIHandler::SearchForFollowers, "", "0"), "true 1 7", "false 0 0",
                     "false 0 0"},
        EndpointCase{"SearchForFollowing", "GET", "/users/v2/user/followings",
                     "/users/v2/user/followings?p=0&l=100&keyword=q", EHeaderType::Generic, "", Stamp::Text,
                     Clock::Always, kLocalized, Members(kPage),
                     UserSearch(&API::APIHandler::SearchForFollowing, "q", "0"), "true 1 7", "false 0 0",
                     "false 0 0"},
        EndpointCase{"GetUserForId", "GET", "/users/v2/user/details",
                     "/users/v2/user/details?id=u%201", EHeaderType::Generic, "", Stamp::Text, Clock::Always,
                     kLocalized, Members(R"({"data":[{"user_id":"u9","relation":1},{"user_id":"x"}]})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetUserForId("u 1", false, [report](const std::optional<UserDetailsResponseModel>& user) {
                             report(user ? user->user_id : "none");
                         });
                     },
                     "u9", "none", "none"},
        EndpointCase{"FollowUser", "POST", "/users/v3/user/u/1/follow",
                     "/users/v3/user/u%2F1/follow", EHeaderType::Generic, "", Stamp::Text, Clock::Always,
                     kLocalized, Members("{}"), UserAction(&API::APIHandler::FollowUser), "true", "false",
                     "false"},
        EndpointCase{"UnfollowUser", "PUT", "/users/v2/user/u/1/unFollow",
                     "/users/v2/user/u%2F1/unFollow", EHeaderType::Generic, "", Stamp::Text, Clock::Always,
                     kLocalized, Members("{}"), UserAction(&API::APIHandler::UnfollowUser), "true", "false",
                     "false"},
        EndpointCase{"BlockUser", "POST", "/users/v2/user/u/1/block",
                     "/users/v2/user/u%2F1/block", EHeaderType::Generic, "", Stamp::Text, Clock::Always,
                     kLocalized, Members("{}"), UserAction(&API::APIHandler::BlockUser), "true", "false",
                     "false"},
        EndpointCase{"UnBlockUser", "DELETE", "/users/v2/user/u/1/unblock",
                     "/users/v2/user/u%2F1/unblock", EHeaderType::Generic, "", Stamp::Text, Clock::Always,
                     kLocalized, Members("{}"), UserAction(&API::APIHandler::UnBlockUser), "true", "false",
                     "false", {}, {}, nullptr, "Erfolg", true},
        EndpointCase{"GetBlockedUsers", "GET", "/users/v2/user/blocked-list",
                     "/users/v2/user/blocked-list?t=&l=100&p=0", EHeaderType::Generic, "", Stamp::Text,
                     Clock::Always, kLocalized, Members(R"({"data":{"count":1,"list":[{"user_id":"b1"}]}})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetBlockedUsers("", "100", "0",
                                             [report](bool ok, const std::vector<BlockedUserDetails>& list) {
                                                 report(Said(Flag(ok), list.size()));
                                             });
                     },
                     "true 1", "false 0", "false 0"}),
    NameOf);

// ---- Home ----

auto Banners = [](std::string type) {
    return [type](API::APIHandler& api, Report report) {
        api.GetBannersData(type, [report](bool ok, const std::vector<BannerDetailsModel>& list) {
            report(Said(Flag(ok), list.size()));
        });
    };
};

INSTANTIATE_TEST_SUITE_P(
    Home, EndpointTable,
    ::testing::Values(
        EndpointCase{"GetBannersDataAds", "GET", "/banners", "/banners?type=ads",
                     EHeaderType::Generic, "", Stamp::Text, Clock::Always, kLocalized,
                     Members(R"({"data":[{"c_dt":"d1","a_img":"x"},{"c_dt":"d2"}]})"), Banners("ads"), "true 2",
                     "false 0", "false 0"},
        EndpointCase{"GetBannersDataLoginNeedsNoToken", "GET", "/banners",
                     "/banners?type=login", EHeaderType::Basic, "", Stamp::Text, Clock::Always, kLocalized,
                     Members(R"({"data":[{"c_dt":"d1"}]})"), Banners("login"), "true 1", "false 0", "false 0"},
        EndpointCase{"GetAllUnreadNotifications", "GET",
                     "/notifications/u1/page/2/limit/49", "/notifications/u1/page/2/limit/49", EHeaderType::Generic,
                     "", Stamp::Text, Clock::Always, kLocalized,
                     Members(R"({"data":[{"id":"n1","others":{"t":"trade_Bid"},"sent_time":1700000000}]})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetAllUnreadNotifications(false, "u1", 2,
                                                       [report](bool ok, const std::vector<Notification>& list) {
                                                           report(Said(Flag(ok), list.size()));
                                                       });
                     },
                     "true 1", "false 0", "false 0"},
        EndpointCase{"UpdateNotificationDetails", "POST", "/notifications/",
                     "/notifications/", EHeaderType::Generic, R"({"notification_id":"n1","user_id":"u1"})",
                     Stamp::Text, Clock::Always, kLocalized, Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.UpdateNotificationDetails(false, "n1", "u1", cb); }),
                     "true", "false", "false"},
        EndpointCase{"GetLatestInsertCards", "GET", "/inserts", "/inserts",
                     EHeaderType::Generic, "", Stamp::Text, Clock::Always, kLocalized,
                     Members(R"({"data":[{"_id":"i1","src":"Store","cnt":2}]})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetLatestInsertCards([report](bool ok, const std::vector<HomeInsertCardModel>& list) {
                             report(Said(Flag(ok), list.size()));
                         });
                     },
                     "true 1", "false 0", "false 0"},
        EndpointCase{"GetUnlockedModules", "GET", "/inventory/v3/getModulesStatus",
                     "/inventory/v3/getModulesStatus", EHeaderType::Generic, "", Stamp::Text, Clock::OnSuccess,
                     kFixed,
                     Members(R"({"ts":1,"data":{"modules":[{"mod_id":5}],"available_modules":[{"uniq_no":5},)"
                             R"({"uniq_no":6,"status":1}]}})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetUnlockedModules([report](bool ok, const std::vector<Modules>& modules,
                                                         const std::vector<UnlockedModule>& available) {
                             report(Said(Flag(ok), modules.size(), available.size()));
                         });
                     },
                     "true 1 2", "false 0 0", "false 0 0"}),
    NameOf);

// ---- Collection ----

auto CardsCall = [](std::function<void(API::APIHandler&, API::APIHandler::CardsCallback)> f) {
    return [f](API::APIHandler& api, Report report) {
        f(api, [report](bool ok, const std::vector<Card>& cards) { report(CardsSummary(ok, cards)); });
    };
};

INSTANTIATE_TEST_SUITE_P(
    Collection, EndpointTable,
    ::testing::Values(
        EndpointCase{"GetAlbums", "GET", "/catalog/v2/albums", "/catalog/v2/albums?t=&l=100",
                     EHeaderType::Generic, "", Stamp::Text, Clock::Never, kLocalized,
                     Members(R"({"data":[{"_id":"a1","nm":"A"}]})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetAlbums("", "100", [report](bool ok, const std::vector<Album>& list) {
                             report(Said(Flag(ok), list.size()));
                         });
                     },
                     "true 1", "false 0", "false 0"},
        EndpointCase{"GetAllCollectionForAlbumId", "GET",
                     "/catalog/v2/albums/all/collections", "/catalog/v2/albums/all/collections?t=&l=100",
                     EHeaderType::Generic, "", Stamp::Text, Clock::Never, kLocalized,
                     Members(R"({"data":[{"coll_id":"c1"},{"coll_id":"c2"}]})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetAllCollectionForAlbumId("all", "", "100",
                                                        [report](bool ok, const std::vector<Collection>& list) {
                                                            report(Said(Flag(ok), list.size()));
                                                        });
                     },
                     "true 2", "false 0", "false 0"},
        EndpointCase{"GetCollectionGroupForCollectionId", "GET",
                     "/catalog/v2/collections/c1", "/catalog/v2/collections/c1?t=&l=100", EHeaderType::Generic, "",
                     Stamp::Text, Clock::Never, kLocalized,
                     Members(R"({"data":{"collections":[{"_id":"s"}],"groups":[{"_id":"g1"},{"_id":"g2"}]}})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetCollectionGroupForCollectionId(
                             "c1", "", "100", [report](bool ok, const std::vector<CollectionGroup>& list) {
                                 report(Said(Flag(ok), list.size()));
                             });
                     },
                     "true 2", "false 0", "false 0"},
        EndpointCase{"GetTeamsForCollectionIdAndGroupId", "GET",
                     "/catalog/collection/g1/teams", "/catalog/collection/g1/teams?t=&l=", EHeaderType::Generic, "",
                     Stamp::Text, Clock::Never, kLocalized,
                     Members(R"({"data":{"_id":"g1","teams":[{"tmId":3}]}})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetTeamsForCollectionIdAndGroupId("g1", [report](bool ok, const CollectionTeamData& data) {
                             report(Said(Flag(ok), "[" + data._id + "]", data.teams.size()));
                         });
                     },
                     "true [g1] 1", "false [] 0", "false [] 0"},
        EndpointCase{"GetCardForCollectionIdAndGroupId", "GET",
                     "/catalog/collection/c1/g1/12/cards", "/catalog/collection/c1/g1/12/cards?t=&l=",
                     EHeaderType::Generic, "", Stamp::Text, Clock::Never, kLocalized,
                     Members(R"({"data":{"group_count":4,"cards":[{"c_id":"x"}]}})"),
                     CardsCall([](API::APIHandler& api, auto cb) {
                         api.GetCardForCollectionIdAndGroupId("c1", "g1", 12, cb);
                     }),
                     "true 1", "false 0", "false 0"},
        EndpointCase{"GetAllUserCardMetasPage2", "POST", "/cardmeta",
                     "/cardmeta?p=2&l=60", EHeaderType::Generic, FilterText("mess"), Stamp::Text, Clock::Never,
                     kFixed, Json{{"data", Cards()}, {"next_page", true}},
                     [](API::APIHandler& api, Report report) {
                         api.GetAllUserCardMetas(Filter("mess"), 2,
                                                 [report](bool ok, const std::string& keyword,
                                                          const std::vector<Card>& cards, bool next) {
                                                     report(Said(Flag(ok), "[" + keyword + "]", cards.size(), Flag(next)));
                                                 });
                     },
                     "true [mess] 1 true", "false [] 0 false", "false [] 0 false"},
        EndpointCase{"GetFriendAllCards", "POST", "/cardmeta",
                     "/cardmeta?p=0&l=60&u_id=f1", EHeaderType::Generic, FilterText("k"), Stamp::Text, Clock::Always,
                     kFixed, Json{{"data", Cards()}, {"next_page", false}},
                     [](API::APIHandler& api, Report report) {
                         api.GetFriendAllCards(Filter("k"), "f1", 0,
                                               [report](bool ok, const std::vector<Card>& cards,
                                                        const std::string& keyword, bool next) {
                                                   report(Said(Flag(ok), cards.size(), "[" + keyword + "]", Flag(next)));
                                               });
                     },
                     "true 1 [k] false", "false 0 [] false", "false 0 [] false"},
        EndpointCase{"GetUserCardIDsFromMeta", "POST",
                     "/inventory/v7/user/cards", "/inventory/v7/user/cards?p=0&u_id=u1&l=1", EHeaderType::Generic,
                     R"({"attributes":{"card_meta_id":"m1"}})", Stamp::Text, Clock::Always, kFixed,
                     Json{{"data", Cards()}},
                     [](API::APIHandler& api, Report report) {
                         api.GetUserCardIDsFromMeta(R"({"attributes":{"card_meta_id":"m1"}})", "u1", 1,
                                                    [report](bool ok, const std::vector<Card>& cards, bool timeout) {
                                                        report(Said(Flag(ok), cards.size(), Flag(timeout)));
                                                    });
                     },
                     "true 1 false", "false 0 false", "false 0 true"},
        EndpointCase{"BookMarkUserCard", "PUT", "/inventory/user/cards/bookmark/c1",
                     "/inventory/user/cards/bookmark/c1", EHeaderType::Generic, "", Stamp::Text, Clock::Never,
                     kLocalized, Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.BookMarkUserCard("c1", cb); }), "true", "false",
                     "false"},
        EndpointCase{"RemoveBookmarkUserCard", "DELETE",
                     "/inventory/user/cards/bookmark/c1", "/inventory/user/cards/bookmark/c1", EHeaderType::Generic,
                     "", Stamp::Text, Clock::Never, kLocalized, Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.RemoveBookmarkUserCard("c1", cb); }), "true",
                     "false", "false"},
        EndpointCase{"GetAllBookMarkCard", "POST",
                     "/inventory/v5/user/cards/bookmark", "/inventory/v5/user/cards/bookmark?p=0&l=300",
                     EHeaderType::Generic, FilterText(""), Stamp::Text, Clock::Never, kLocalized,
                     Json{{"data", Cards()}},
                     CardsCall([](API::APIHandler& api, auto cb) { api.GetAllBookMarkCard(Filter(""), "0", "300", cb); }),
                     "true 1", "false 0", "false 0"},
        EndpointCase{"WishlistUserCard", "POST", "/inventory/user/wishList/m1",
                     "/inventory/user/wishList/m1", EHeaderType::Generic, "", Stamp::Text, Clock::Never,
                     kLocalized, Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.WishlistUserCard("m1", cb); }), "true", "false",
                     "false"},
        EndpointCase{"RemoveWishlistUserCard", "DELETE",
                     "/inventory/user/wishList/r1", "/inventory/user/wishList/r1", EHeaderType::Generic, "",
                     Stamp::Text, Clock::Never, kLocalized, Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.RemoveWishlistUserCard("r1", cb); }), "true",
                     "false", "false"},
        EndpointCase{"GetAllWishlistCard", "GET", "/inventory/user/wishList",
                     "/inventory/user/wishList?t=&l=150", EHeaderType::Generic, "", Stamp::Text, Clock::Never,
                     kLocalized, Json{{"data", Cards()}},
                     CardsCall([](API::APIHandler& api, auto cb) { api.GetAllWishlistCard("", "150", cb); }), "true 1",
                     "false 0", "false 0"},
        EndpointCase{"GetFriendAllWishlistCards", "GET",
                     "/inventory/wishList/f1", "/inventory/wishList/f1?t=cur&l=60", EHeaderType::Generic, "",
                     Stamp::Text, Clock::Always, kLocalized, Json{{"data", Cards()}},
                     CardsCall([](API::APIHandler& api, auto cb) { api.GetFriendAllWishlistCards("f1", "cur", "60", cb); }),
                     "true 1", "false 0", "false 0"},
        EndpointCase{"ChaseCard", "GET", "/catalog/v2/chase/card/c1",
                     "/catalog/v2/chase/card/c1?t=&l=", EHeaderType::Generic, "", Stamp::Number, Clock::Always,
                     kLocalized, Members(R"({"data":[{"_id":"p1","nm":"Chase"}],"count":1})"),
                     [](API::APIHandler& api, Report report) {
                         api.ChaseCard("c1", "", "", [report](bool ok, const std::vector<PackDetail>& packs) {
                             report(Said(Flag(ok), packs.size()));
                         });
                     },
                     "true 1", "false 0", "false 0"},
        EndpointCase{"GetCardBackDetailAlertsOnlyForLogoutAndUpdate", "GET",
                     "/cardback/api/cardback/details", "/cardback/api/cardback/details?cardId=m1",
                     EHeaderType::Generic, "", Stamp::Number, Clock::Always, kOnly401And426,
                     Members(R"({"data":{"teamName":"T","season":{"goals":2}}})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetCardBackDetail(false, "m1", [report](bool ok, const CardBackDetail& detail) {
                             report(Said(Flag(ok), "[" + detail.teamName + "]"));
                         });
                     },
                     "true [T]", "false []", "false []"},
        EndpointCase{"GetNeedCards", "POST", "/store/collection/cards",
                     "/store/collection/cards?p=1&l=60", EHeaderType::Generic, FilterText(""), Stamp::Text,
                     Clock::Never, kLocalized, Json{{"data", Cards()}},
                     CardsCall([](API::APIHandler& api, auto cb) { api.GetNeedCards("1", "60", Filter(""), cb); }),
                     "true 1", "false 0", "false 0"},
        EndpointCase{"GetTeamsListCarriesNoHeader", "GET", "/teams/mobile/teams",
                     "/teams/mobile/teams", std::nullopt, "", Stamp::Text, Clock::Always, kLocalized,
                     Members(R"({"data":{"zip_url":"z","list":[{"id":1}],"zip_last_modified_time":"9"}})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetTeamsList([report](bool ok, const TeamsZipModel& model) {
                             report(Said(Flag(ok), "[" + model.zip_url + "]", model.list.size()));
                         });
                     },
                     "true [z] 1", "false [] 0", "false [] 0"},
        EndpointCase{"GetTeamDetails", "GET", "/teams/teams", "/teams/teams?teamId=7",
                     std::nullopt, "", Stamp::Text, Clock::Always, kLocalized,
                     Members(R"({"data":{"id":7,"name":"X"}})"),
                     [](API::APIHandler& api, Report report) {
                         api.GetTeamDetails(7, false, [report](bool ok, const TeamDetailsModel& team) {
                             report(Said(Flag(ok), team.id));
                         });
                     },
                     "true 7", "false 0", "false 0"}),
    NameOf);

}  // namespace
