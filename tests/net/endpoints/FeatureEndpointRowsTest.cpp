// The store, trade, contest, card-hunt and pack-battle endpoints as rows of
// the endpoint table: the request as sent and signed, and what the caller and
// the user see for a 200, a 400, a 401, a 426 without an update link, an empty
// reply and an unreadable one, with the server clock.

#include <optional>
#include <string>
#include <vector>

#include "EndpointFixture.h"
#include "model/battle/BattleRecords.h"
#include "model/cards/FilterBody.h"
#include "model/contest/ContestRecords.h"
#include "model/hunt/HuntRecords.h"
#include "model/account/LevelRecords.h"
#include "model/store/RewardRecords.h"
#include "model/store/StoreRecords.h"
#include "model/trade/TradeRecords.h"

namespace {

using Json = platform::Json;

template <class List>
std::string First(const List& list) {
    // The empty check has to come first, because front() on an empty container is undefined and
    // the failure results do deliver empty lists. The dash keeps a visible word in the text, so
    // "false 400 0 -" has as many parts as "true 200 1 p1".
    return list.empty() ? std::string("-") : list.front()._id;
}

// ---- Store and rewards ----

INSTANTIATE_TEST_SUITE_P(
    Store, EndpointTable,
    ::testing::Values(
        EndpointCase{"GetAllBrands", "GET", "/store/brands", "/store/brands?t=0&l=10",
                     EHeaderType::Generic, "", Stamp::Number, Clock::Always,
                     kLocalized, Members(R"({"data":{"brands":[{"_id":"b1"}],"pack_brand_ids":["b1"]}})"),
                     [](API::APIHandler& api, Report report) {
                         // The texts at the end of a row are the expected results in order: a good
                         // reply, a 400, a reply that can't be used, a 401 and a 426. This
                         // callback passes the status on, so the five differ: 200, 400, 0, 401 and
                         // 426. Rows whose callback hides the status can stop after the third
                         // text. The two strings go out as t=0 and l=10.
                         api.GetAllBrands(false, "0", "10", [report](bool ok, int32_t status, const BrandData& data) {
                             // Only the size of brands enters the text. The pack_brand_ids member
                             // of the reply is there to be decoded along with it, but a change in
                             // its content would not alter "true 200 1".
                             report(Said(Flag(ok), status, data.brands.size()));
                         });
                     },
                     "true 200 1", "false 400 0", "false 0 0", "false 401 0", "false 426 0"},
        EndpointCase{"GetPacksEscapesItsArguments", "GET", "/store/packMeta",
                     "/store/packMeta?t=0&brandId=b%26x&l=100&vip=true",
                     EHeaderType::Generic, "", Stamp::Number, Clock::Always, kLocalized,
                     Members(R"({"data":[{"_id":"p1"}],"count":4})"),
                     [](API::APIHandler& api, Report report) {
                         // The ampersand in "b&x" is the point of the row. It must reach the URL
                         // as b%26x; sent raw, it would end brandId at "b" and start a new
                         // parameter named x. The other arguments need no escaping and appear
                         // unchanged as t, l and vip.
                         api.GetPacks(false, "0", "b&x", "100", "true",
                                      [report](bool ok, int32_t status, const std::vector<PackDetail>& packs) {
                                          // The reply's count of 4 is deliberately unlike the one
                                          // pack in data. The expected 1 therefore shows that the
                                          // number comes from the decoded list and not from count.
                                          report(Said(Flag(ok), status, packs.size(), First(packs)));
                                      });
                     },
                     "true 200 1 p1", "false 400 0 -", "false 0 0 -", "false 401 0 -", "false 426 0 -"},
        EndpointCase{"GetBoxList", "GET", "/catalog/v2/box", "/catalog/v2/box?t=0&brandId=b1&l=100&vip=false",
                     EHeaderType::Generic, "",
                     Stamp::Number, Clock::Always, kLocalized, Members(R"({"data":[{"_id":"x1","tot_packs":"5"}]})"),
                     [](API::APIHandler& api, Report report) {
                         // The brand, limit and vip strings map to brandId, l and vip as in
                         // GetPacks, but the path is the catalog one. The callback has no status
                         // argument, so a 400 and an unusable reply both read "false 0 -".
                         api.GetBoxList(false, "0", "b1", "100", "false",
                                        [report](bool ok, const std::vector<BoxData>& boxes) {
                                            // The box in the reply carries tot_packs as the text
                                            // "5", not as a number. The box must still decode for
                                            // its id x1 to appear here.
                                            report(Said(Flag(ok), boxes.size(), First(boxes)));
                                        });
                     },
                     "true 1 x1", "false 0 -", "false 0 -"},
        EndpointCase{"GetStoreCoinsList", "GET", "/catalog/v2/coinBundle", "/catalog/v2/coinBundle",
                     EHeaderType::Generic, "", Stamp::Text,
                     Clock::Always, kLocalized, Members(R"({"data":[{"_id":"c1","no_of_coins":500}]})"),
                     [](API::APIHandler& api, Report report) {
                         // No paging arguments exist here, so path and URL are the same string.
                         // The reply's timestamp is text in this row, while the brand and pack
                         // rows above use a number.
                         api.GetStoreCoinsList(false,
                                               [report](bool ok, int32_t status, const std::vector<CoinsBundle>& coins) {
                                                   // Because the status is passed on, a 401 and a 426
                                                   // can be told from a 400 here even though the coin
                                                   // list is empty in those cases.
                                                   report(Said(Flag(ok), status, coins.size(), First(coins)));
                                               });
                     },
                     "true 200 1 c1", "false 400 0 -", "false 0 0 -", "false 401 0 -", "false 426 0 -"},
        EndpointCase{"GetAllStoreItems", "GET", "/catalog/v2/store", "/catalog/v2/store",
                     EHeaderType::Generic, "", Stamp::Number, Clock::Always,
                     kLocalized,
                     Members(R"({"data":{"packs":[{"_id":"p1"}],"boxes":[{"_id":"x1"},{"_id":"x2"}],"coin_bundles":[]}})"),
                     [](API::APIHandler& api, Report report) {
                         // One reply feeds three lists, taken from packs, boxes and coin_bundles
                         // under data.
                         api.GetAllStoreItems(false, [report](bool ok, const std::vector<PackDetail>& packs,
                                                              const std::vector<BoxData>& boxes,
                                                              const std::vector<CoinsBundle>& coins) {
                             // The sizes 1, 2 and 0 differ on purpose: if two lists were handed
                             // over in the wrong order, the text would change. The zero also shows
                             // that an empty coin_bundles array still counts as success.
                             report(Said(Flag(ok), packs.size(), boxes.size(), coins.size()));
                         });
                     },
                     "true 1 2 0", "false 0 0 0", "false 0 0 0"},
        EndpointCase{"GetOnboardingStoreItems", "GET", "/catalog/v2/store", "/catalog/v2/store?type=5",
                     EHeaderType::Generic, "", Stamp::Number,
                     Clock::Always, kLocalized,
                     Members(R"({"data":{"packs":[{"_id":"p1"}],"coin_bundles":[{"_id":"c1"},{"_id":"c2"}]}})"),
                     [](API::APIHandler& api, Report report) {
                         // Same path as GetAllStoreItems, but the method adds type=5 to the query
                         // itself; no argument here supplies it. The reply has no boxes member and
                         // still has to succeed.
                         api.GetOnboardingStoreItems(
                             false, [report](bool ok, const std::vector<PackDetail>& packs,
                                             const std::vector<CoinsBundle>& coins) {
                                 // One pack and two bundles give "true 1 2", so exchanged lists
                                 // would read "true 2 1" and fail the row.
                                 report(Said(Flag(ok), packs.size(), coins.size()));
                             });
                     },
                     "true 1 2", "false 0 0", "false 0 0"},
        EndpointCase{"GetOnboardingCoinBundle", "GET", "/catalog/v2/store", "/catalog/v2/store?type=5",
                     EHeaderType::Generic, "", Stamp::Number,
                     Clock::Always, kLocalized, Members(R"({"data":{"packs":[{"_id":"p1"}],"coin_bundles":[{"_id":"c1"}]}})"),
                     [](API::APIHandler& api, Report report) {
                         // Sends the same request as GetOnboardingStoreItems but hands over the
                         // coin bundles alone. The pack in the reply has id p1 and the bundle c1,
                         // so the reported id shows which of the two lists was delivered.
                         api.GetOnboardingCoinBundle(false, [report](bool ok, const std::vector<CoinsBundle>& coins) {
                             report(Said(Flag(ok), coins.size(), First(coins)));
                         });
                     },
                     "true 1 c1", "false 0 -", "false 0 -"},
        EndpointCase{"GetChaseCardPacksOfACollection", "GET", "/store/packMeta",
                     "/store/packMeta?t=0&col_id=col1&l=100&vip=false",
                     EHeaderType::Generic, "", Stamp::Number, Clock::Always, kLocalized,
                     Members(R"({"data":[{"_id":"p1"}]})"),
                     [](API::APIHandler& api, Report report) {
                         // With the last flag true, the id "col1" travels as col_id, where
                         // GetPacks sends its id as brandId on the same path. The rest of the
                         // query keeps the t, l and vip names.
                         api.GetChaseCardPacks(false, "0", "col1", "100", "false", true,
                                               [report](bool ok, const std::vector<PackDetail>& packs) {
                                                   // Unlike GetPacks, this callback leaves out the
                                                   // status, so failures on the same path are reduced
                                                   // to "false 0 -".
                                                   report(Said(Flag(ok), packs.size(), First(packs)));
                                               });
                     },
                     "true 1 p1", "false 0 -", "false 0 -"},
        EndpointCase{"GetAllIAPItemsLeavesTheClock", "GET", "/catalog/v3/appBundle", "/catalog/v3/appBundle",
                     EHeaderType::Generic, "",
                     Stamp::Number, Clock::Never, kLocalized,
                     Members(R"({"data":[{"item_id":"i1","app_bundle":"com.qorv.coins"}]})"),
                     [](API::APIHandler& api, Report report) {
                         // This is the one row of the store suite with Clock::Never: its reply
                         // carries a timestamp like the others, yet the server clock is expected
                         // to stay as it was. Keep that in mind before moving the method onto code
                         // shared with the other store calls.
                         api.GetAllIAPItems(false, [report](bool ok, const std::vector<IAPBundle>& items) {
                             // The empty check protects items[0], which would be undefined on the
                             // empty list that a failure delivers. Both branches end up as
                             // std::string, since the literal converts to the type of item_id.
                             report(Said(Flag(ok), items.size(), items.empty() ? "-" : items[0].item_id));
                         });
                     },
                     "true 1 i1", "false 0 -", "false 0 -"},
        EndpointCase{"PurchasePackWithCoins", "POST", "/inventory/v3/buy/with/coin", "/inventory/v3/buy/with/coin",
                     EHeaderType::Generic,
                     R"({"attributes":{"item_id":"p1","type":"pack","quantity":2}})", Stamp::Text, Clock::Always,
                     kLocalized, Members(R"({"data":{"pack_ids":["a","b"]}})"),
                     [](API::APIHandler& api, Report report) {
                         // The caller builds the whole JSON body and the method sends it as given,
                         // so this string and the one in the row must stay identical. Changing the
                         // quantity in one place alone breaks the comparison.
                         api.PurchasePackWithCoins(R"({"attributes":{"item_id":"p1","type":"pack","quantity":2}})",
                                                   [report](bool ok, const std::optional<PackPurchaseResponse>& reply) {
                                                       // A 400 still hands over a reply object, with no
                                                       // pack ids in it, while an unusable reply and a 401
                                                       // hand over nothing. That is why this row lists a
                                                       // fourth text: "false reply 0" for a 400 against
                                                       // "false none 0" for a 401. The second test of reply
                                                       // is needed because reading through an empty
                                                       // optional is undefined.
                                                       report(Said(Flag(ok), reply ? "reply" : "none",
                                                                   reply ? reply->data.pack_ids.size() : 0));
                                                   });
                     },
                     "true reply 2", "false reply 0", "false none 0", "false none 0"},
        EndpointCase{"PurchaseBoxWithCoins", "POST", "/inventory/v3/buy/with/coin", "/inventory/v3/buy/with/coin",
                     EHeaderType::Generic,
                     R"({"attributes":{"item_id":"x1","type":"box","quantity":1}})", Stamp::Text, Clock::Always,
                     kLocalized, Members(R"({"data":{"pack_info":[{"_id":"p1"},{"_id":"p2"}]}})"),
                     [](API::APIHandler& api, Report report) {
                         // Posts to the same path as PurchasePackWithCoins; what makes it a box
                         // purchase is the type in the body, which again comes ready-made from the
                         // caller.
                         api.PurchaseBoxWithCoins(
                             false, R"({"attributes":{"item_id":"x1","type":"box","quantity":1}})",
                             [report](bool ok, const std::vector<PackDetail>& packs,
                                      const std::optional<BoxPurchaseResponse>& reply) {
                                 // The optional works the other way round from the pack purchase.
                                 // Success delivers the two packs of pack_info and no reply
                                 // object, whereas a 400 delivers a reply and no packs. A caller
                                 // can't use the presence of the reply as a sign of success.
                                 report(Said(Flag(ok), packs.size(), reply ? "reply" : "none"));
                             });
                     },
                     "true 2 none", "false 0 reply", "false 0 none", "false 0 none"},
        EndpointCase{"PurchaseWithIAPHandsOnTheRawReply", "POST", "/iap/purchase", "/iap/purchase",
                     EHeaderType::Generic,
                     R"({"data":{},"signature":"s","attributes":{"purchase_mode":"cash"}})", Stamp::Text, Clock::Always,
                     kLocalized, Members(R"({"data":{"granted":1}})"),
                     [](API::APIHandler& api, Report report) {
                         // The callback receives the reply as text, so the caller has to decode
                         // it. The body is passed through as written, including the signature
                         // member beside data and attributes.
                         api.PurchaseWithIAP(false, R"({"data":{},"signature":"s","attributes":{"purchase_mode":"cash"}})",
                                             [report](bool ok, const std::string& text) {
                                                 // Parsing and dumping again makes the comparison
                                                 // independent of spacing in the raw text. It still
                                                 // depends on member order: status, message and
                                                 // timestamp come before the row's own data member,
                                                 // as the expected string shows.
                                                 auto reply = platform::FromJson<Json>(text);
                                                 // Text that doesn't parse is printed in brackets
                                                 // instead of being dropped. The failure results are
                                                 // "[]", so the caller gets an empty string there and
                                                 // never the body of the 400 reply.
                                                 report(Said(Flag(ok), reply ? reply->dump() : Bracket(text)));
                                             });
                     },
                     R"(true {"status":200,"message":"OK","timestamp":"1700000123","data":{"granted":1}})", "false []",
                     "false []"},
        EndpointCase{"UpdatePackStatusForPackId", "PUT", "/inventory/v3/user/packs", "/inventory/v3/user/packs",
                     EHeaderType::Generic,
                     R"({"attributes":{"is_opened":1,"pack_ids":["o1","o2"]}})", Stamp::Text, Clock::Always, kLocalized,
                     Members(R"({"data":[{"c_id":"c1"},{"c_id":"c2"},{"c_id":"c3"}]})"),
                     [](API::APIHandler& api, Report report) {
                         // The arguments are folded into the body by the method: 1 becomes
                         // is_opened and the two ids become pack_ids, in the order given.
                         api.UpdatePackStatusForPackId(false, 1, {"o1", "o2"}, [report](bool ok, const std::vector<Card>& cards) {
                             // Two pack ids go out and three cards come back, so the result is one
                             // flat card list with no fixed relation to the number of packs.
                             report(Said(Flag(ok), cards.size()));
                         });
                     },
                     "true 3", "false 0", "false 0"},
        EndpointCase{"GetUserPacks", "GET", "/inventory/v2/user/packs", "/inventory/v2/user/packs?t=0&l=100",
                     EHeaderType::Generic, "",
                     Stamp::Number, Clock::Always, kLocalized, Members(R"({"data":[{"_id":"p1","pId":"o1"}],"count":7})"),
                     [](API::APIHandler& api, Report report) {
                         // Both paging values are strings and go out as t=0 and l=100.
                         api.GetUserPacks(false, "0", "100",
                                          [report](bool ok, const std::vector<PackDetail>& packs, int32_t count) {
                                              // The count of 7 is reported next to a list of one
                                              // pack. It comes from the reply's own count member,
                                              // so a caller must not take it for the size of the
                                              // list it was handed. On failure both are 0.
                                              report(Said(Flag(ok), packs.size(), count));
                                          });
                     },
                     "true 1 7", "false 0 0", "false 0 0"},
        EndpointCase{"GetUserVIPStatus", "GET", "/inventory/user_role", "/inventory/user_role",
                     EHeaderType::Generic, "", Stamp::Text,
                     Clock::Always, kLocalized, Members(R"({"data":[{"exp_at":1700003723},{"exp_at":5}]})"),
                     [](API::APIHandler& api, Report report) {
                         // The reply's data is an array, but the callback takes a single
                         // UserVIPResponseData.
                         api.GetUserVIPStatus(false, [report](bool ok, const UserVIPResponseData& vip) {
                             // The first entry wins: 1700003723 is reported and the second entry's
                             // 5 is ignored. On failure the value is 0, so a caller has to check
                             // the flag before treating it as an expiry time.
                             report(Said(Flag(ok), vip.exp_at));
                         });
                     },
                     "true 1700003723", "false 0", "false 0"},
        EndpointCase{"GetDailyRewardsRemainingTime", "GET", "/inventory/v2/user/rewards", "/inventory/v2/user/rewards",
                     EHeaderType::Generic,
                     "", Stamp::Text, Clock::Always, kLocalized,
                     Members(R"({"data":{"exp_at":1700003848,"rwrd":50,"typ":"coins"}})"),
                     [](API::APIHandler& api, Report report) {
                         // The callback gets the time left and not the expiry itself. The reply's
                         // exp_at is 1700003848 and its timestamp 1700000123; the difference is
                         // 3725 seconds, which is 3600 + 120 + 5, hence "1 2 5" for h, m and s.
                         api.GetDailyRewardsRemainingTime(
                             [report](bool ok, const RemainingHours& left, int32_t reward, const std::string& type) {
                                 // The reward and its type follow the time, read from rwrd and
                                 // typ. The brackets around the type keep an empty one visible as
                                 // "[]" in the failure texts.
                                 report(Said(Flag(ok), left.h, left.m, left.s, reward, Bracket(type)));
                             });
                     },
                     "true 1 2 5 50 [coins]", "false 0 0 0 0 []", "false 0 0 0 0 []"},
        EndpointCase{"UpdateDailyRewards", "POST", "/inventory/user/rewards", "/inventory/user/rewards",
                     EHeaderType::Generic, std::nullopt,
                     Stamp::Text, Clock::Always, kLocalized, Members(R"({"data":{"exp_at":1700003848,"rwrd":50}})"),
                     [](API::APIHandler& api, Report report) {
                         // Uses the same exp_at as the row before, so the same 3725 seconds have
                         // to split into 1, 2 and 5. The reply here has no typ member and the
                         // callback takes none.
                         api.UpdateDailyRewards(false, [report](bool ok, const RemainingHours& left, int32_t reward) {
                             // On failure the hours, minutes and seconds are all zero, which reads
                             // the same as a reward whose time has just run out. The flag is what
                             // tells the two apart.
                             report(Said(Flag(ok), left.h, left.m, left.s, reward));
                         });
                     },
                     "true 1 2 5 50", "false 0 0 0 0", "false 0 0 0 0"},
        EndpointCase{"GetLevelsInfo", "GET", "/catalog/v2/levels", "/catalog/v2/levels",
                     EHeaderType::Generic, "", Stamp::Text, Clock::Always,
                     kLocalized, Members(R"({"data":[{"num":1,"end_xp":100},{"num":2,"end_xp":300}]})"),
                     [](API::APIHandler& api, Report report) {
                         // Takes no arguments that reach the request; the URL is the bare path.
                         // The callback gets the levels as one list.
                         api.GetLevelsInfo(false, [report](bool ok, const std::vector<LevelsDetail>& levels) {
                             // Only the number of levels is checked, so the num and end_xp values
                             // could change without touching the expected text.
                             report(Said(Flag(ok), levels.size()));
                         });
                     },
                     "true 2", "false 0", "false 0"},
        EndpointCase{"ClaimTapJoyCurrency", "GET", "/offers/claim", "/offers/claim",
                     EHeaderType::Generic, "", Stamp::Text, Clock::Always,
                     kLocalized, Members(R"({"data":{"level_updated":true,"score":{"coins":900}}})"),
                     [](API::APIHandler& api, Report report) {
                         // A GET, although it claims something. The callback receives the score
                         // object out of data; the level_updated flag beside it is not passed to
                         // the caller.
                         api.ClaimTapJoyCurrency(false, [report](bool ok, const Score& score) {
                             // Reads 900 from data.score.coins. The 0 on failure comes with a
                             // false flag and must not be shown as a balance.
                             report(Said(Flag(ok), score.coins));
                         });
                     },
                     "true 900", "false 0", "false 0"}),
    NameOf);

// ---- Trade ----

FilterBody Query(const std::string& keyword) {
    // Starts from a default FilterBody, so the rows that use this as the expected body follow any
    // change to its default members without an edit here.
    FilterBody body;
    // The keyword belongs to the nested attributes object, which is where the expected request
    // body has it.
    body.attributes.keyword = keyword;
    return body;
}

// Builds the call of the GetTradesList row for a given sub tab, so the tab is chosen in the table
// and the rest of the call stays here.
auto Trades = [](ETradeSubTabType subTab) {
    // subTab is captured by value because the returned lambda runs after this one has ended; a
    // reference to the parameter would dangle by then.
    return [subTab](API::APIHandler& api, Report report) {
        // The body goes in without a keyword on purpose. The expected request is Query("ana"), so
        // GetTradesList itself has to place its keyword argument in the body it sends.
        FilterBody body;
        // All, 0 and 20 become type=all, t=0 and l=20 in the URL, while "ana" travels in the body.
        // The sub tab appears in neither and simply comes back through the callback.
        api.GetTradesList(ETradeCellType::All, 0, 20, "ana", body, subTab,
                          [report](bool ok, const std::optional<std::vector<TradeResponse>>& trades,
                                   ETradeSubTabType tab, const std::string& stamp) {
                              // The optional separates an empty list from no list. A 400 gives
                              // "0", a present but empty vector; an unusable reply and a 401 give
                              // "null". The stamp differs as well: it is "[0]" when nothing could
                              // be read, but a 401 still carries 1700000123. The check before
                              // size() is needed because the optional may be empty.
                              report(Said(Flag(ok), trades ? std::to_string(trades->size()) : "null",
                                          static_cast<int>(tab), Bracket(stamp)));
                          });
    };
};

// Makes a card that has both its own id and a list of copy ids, the two values the bid methods
// choose between.
Card WithCopies(std::string id, std::vector<std::string> copies) {
    Card card;
    // Both parameters are taken by value and moved, so neither may be read again after these
    // assignments.
    card.c_id = std::move(id);
    card.c_ids = std::move(copies);
    return card;
}

// Covers both cases of a bid. The first card has no copies, so its own c_id, c1, is sent. The
// second has copies c2 and c3, so its first copy goes out in place of c9. The bodies of CreateBid
// and CreateOnboardBid are therefore ["c1","c2"]; neither c9 nor c3 may appear.
const std::vector<Card> kOffered = {WithCopies("c1", {}), WithCopies("c9", {"c2", "c3"})};

// Must match the body spelled out in the CreateTrade row value by value. The model has no line for
// is_featured, yet the request carries it as false, so a member left at its default is still
// written out.
DirectTradeCreateModel DirectTrade() {
    DirectTradeCreateModel model;
    model.user_level = 4;
    model.offered_cards = {"c1"};
    model.preferred_cards = {"m7"};
    // Goes out as the plain number 24; the method adds no conversion between the model and the
    // body.
    model.expiry_time = 24;
    model.trade_message = "hi";
    // The friend's id is part of the body like the other members; the path is the same
    // /trade/v1/trade with or without it.
    model.friend_id = "f1";
    return model;
}

// These rows expect a text timestamp and an updated server clock throughout. The FlagOnly rows
// report nothing but success, so their reply needs no members of its own. Watch the near-equal
// paths: CreateBid, AcceptBid and RejectBid go through new_trade, with v1 for creating and v2 for
// answering, while DeleteBid uses v1 and trade. AcceptOnboardBid also uses v1 and trade, and adds
// type=5.
INSTANTIATE_TEST_SUITE_P(
    Trade, EndpointTable,
    ::testing::Values(
        EndpointCase{"GetTradesList", "PUT", "/trade/v1/trade", "/trade/v1/trade?t=0&l=20&type=all",
                     EHeaderType::Generic,
                     platform::ToJson(Query("ana")), Stamp::Text, Clock::Always, kLocalized,
                     Members(R"({"data":[{"_id":"t1"}]})"), Trades(ETradeSubTabType::Got),
                     "true 1 1 [1700000123]", "false 0 1 [1700000123]", "false null 1 [0]", "false null 1 [1700000123]"},
        EndpointCase{"GetMyTrades", "GET", "/trade/v2/myTrades/rejected", "/trade/v2/myTrades/rejected?t=5&l=20",
                     EHeaderType::Generic, "",
                     Stamp::Text, Clock::Always, kLocalized, Members(R"({"data":[{"_id":"t1"},{"_id":"t2"}]})"),
                     [](API::APIHandler& api, Report report) {
                         // The Need tab selects the last path segment, rejected, and is not sent
                         // in any other form. The numbers 5 and 20 become t and l; the non-zero
                         // start shows that the offset really is passed on.
                         api.GetMyTrades(ETradeSubTabType::Need, 5, 20,
                                         [report](bool ok, const std::optional<std::vector<TradeResponse>>& trades,
                                                  ETradeSubTabType tab, const std::string& stamp) {
                                             // The tab is 2 in each of the four results, failures
                                             // included, so a caller can tell which list an answer
                                             // belongs to even when it holds nothing. Null and
                                             // zero have the same meaning as in GetTradesList.
                                             report(Said(Flag(ok), trades ? std::to_string(trades->size()) : "null",
                                                         static_cast<int>(tab), Bracket(stamp)));
                                         });
                     },
                     "true 2 2 [1700000123]", "false 0 2 [1700000123]", "false null 2 [0]", "false null 2 [1700000123]"},
        EndpointCase{"CreateTrade", "POST", "/trade/v1/trade", "/trade/v1/trade", EHeaderType::Generic,
                     R"({"attributes":{"user_level":4,"offered_cards":["c1"],"preferred_cards":["m7"],"expiry_time":24,)"
                     R"("is_featured":false,"trade_message":"hi","friend_id":"f1"}})",
                     Stamp::Text, Clock::Always, kLocalized, Members(R"({"data":{"_id":"t9"}})"),
                     [](API::APIHandler& api, Report report) {
                         // DirectTrade() is turned into the request body inside the method,
                         // wrapped in an attributes object. Unlike the purchase calls, the caller
                         // hands over a model and not finished JSON.
                         api.CreateTrade(DirectTrade(), [report](bool ok, const TradeResponse& trade) {
                             // The id t9 exists only in the reply, so seeing it shows that the
                             // created trade was decoded and not copied from the model sent.
                             report(Said(Flag(ok), Bracket(trade._id)));
                         });
                     },
                     "true [t9]", "false []", "false []"},
        EndpointCase{"GetTradeDetails", "GET", "/trade/v1/trade/t1", "/trade/v1/trade/t1?type=alert",
                     EHeaderType::Generic, "", Stamp::Text,
                     Clock::Always, kLocalized, Members(R"({"data":{"_id":"t1","status":"pending"}})"),
                     [](API::APIHandler& api, Report report) {
                         // The state pending is translated for the URL and goes out as type=alert,
                         // not under its own name. The trade id becomes part of the path.
                         api.GetTradeDetails("t1", ETradeState::pending,
                                             [report](bool ok, const TradeResponse& trade, const std::string& stamp) {
                                                 // The stamp stays 1700000123 for a 400, because that
                                                 // reply could still be read, and falls to "0" for an
                                                 // unusable one. The trade itself is a default object
                                                 // with an empty id in both cases.
                                                 report(Said(Flag(ok), Bracket(trade._id), Bracket(stamp)));
                                             });
                     },
                     "true [t1] [1700000123]", "false [] [1700000123]", "false [] [0]"},
        EndpointCase{"RejectTrade", "DELETE", "/trade/v1/trade/t1/delete", "/trade/v1/trade/t1/delete",
                     EHeaderType::Generic, "", Stamp::Text,
                     Clock::Always, kLocalized, Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.RejectTrade("t1", cb); }), "true", "false", "false"},
        EndpointCase{"CreateBidSendsTheCopyIds", "POST", "/trade/v1/new_trade/t1/bid", "/trade/v1/new_trade/t1/bid",
                     EHeaderType::Generic,
                     R"({"attributes":{"proposed_cards":["c1","c2"]}})", Stamp::Text, Clock::Always, kLocalized,
                     Members("{}"), FlagOnly([](API::APIHandler& api, auto cb) { api.CreateBid("t1", kOffered, cb); }),
                     "true", "false", "false"},
        EndpointCase{"AcceptBid", "PUT", "/trade/v2/new_trade/t1/bid/b1/accept", "/trade/v2/new_trade/t1/bid/b1/accept",
                     EHeaderType::Generic,
                     "", Stamp::Text, Clock::Always, kLocalized, Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.AcceptBid("t1", "b1", cb); }), "true", "false",
                     "false"},
        EndpointCase{"RejectBid", "PUT", "/trade/v2/new_trade/t1/bid/b1/reject", "/trade/v2/new_trade/t1/bid/b1/reject",
                     EHeaderType::Generic,
                     "", Stamp::Text, Clock::Always, kLocalized, Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.RejectBid("t1", "b1", cb); }), "true", "false",
                     "false"},
        EndpointCase{"DeleteBid", "DELETE", "/trade/v1/trade/t1/bid/b1/delete", "/trade/v1/trade/t1/bid/b1/delete",
                     EHeaderType::Generic, "",
                     Stamp::Text, Clock::Always, kLocalized, Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.DeleteBid("t1", "b1", cb); }), "true", "false",
                     "false"},
        EndpointCase{"CreateBotTrade", "POST", "/onboarding/trade", "/onboarding/trade",
                     EHeaderType::Generic, "", Stamp::Text, Clock::Always,
                     kLocalized, Members(R"({"data":{"_id":"bot1"}})"),
                     [](API::APIHandler& api, Report report) {
                         // A POST with nothing of the caller's in it: the trade that comes back,
                         // bot1, is made by the server.
                         api.CreateBotTrade(false, [report](bool ok, const TradeResponse& trade) {
                             report(Said(Flag(ok), Bracket(trade._id)));
                         });
                     },
                     "true [bot1]", "false []", "false []"},
        EndpointCase{"CreateOnboardBid", "POST", "/trade/v1/onboarding/t1/bid", "/trade/v1/onboarding/t1/bid",
                     EHeaderType::Generic,
                     R"({"attributes":{"proposed_cards":["c1","c2"]}})", Stamp::Text, Clock::Always, kLocalized,
                     Members(R"({"data":{"bids":[{"_id":"bid1"},{"_id":"bid2"}]}})"),
                     [](API::APIHandler& api, Report report) {
                         // Chooses the card ids the same way as CreateBid but posts to the
                         // onboarding path, with the trade id in the middle.
                         api.CreateOnboardBid("t1", kOffered, false, [report](bool ok, const std::string& bid) {
                             // The reply holds a whole trade with two bids and the callback gets
                             // one id, bid1, the first in the list. That string is what a later
                             // accept call needs as its bid id.
                             report(Said(Flag(ok), Bracket(bid)));
                         });
                     },
                     "true [bid1]", "false []", "false []"},
        EndpointCase{"AcceptOnboardBid", "PUT", "/trade/v1/trade/t1/bid/b1/accept", "/trade/v1/trade/t1/bid/b1/accept?type=5",
                     EHeaderType::Generic,
                     "", Stamp::Text, Clock::Always, kLocalized, Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.AcceptOnboardBid("t1", "b1", false, cb); }), "true",
                     "false", "false"}),
    NameOf);

// ---- Contest ----

Json TeamModel() { return Json::parse(R"({"gk":{"c_id":"c1"},"contest_id":"w1","vip":false})"); }

// No row here touches the server clock, though each reply carries a numeric timestamp. The
// schedule calls hand that stamp to their callback instead, so a caller that needs the server time
// has to take it from there. The leaderboard rows and getcreatedTeam are marked kSilent, unlike
// the rows around them.
INSTANTIATE_TEST_SUITE_P(
    Contest, EndpointTable,
    ::testing::Values(
        EndpointCase{"getMultiContestData", "GET", "/contests/all-contests", "/contests/all-contests?entry_mode=REGULAR",
                     EHeaderType::Generic,
                     "", Stamp::Number, Clock::Never, kFixedNoReply,
                     Members(R"({"data":{"contest_schedules":[{"season_id":"s1"}]}})"),
                     [](API::APIHandler& api, Report report) {
                         // The two enum values end up in different places: ALL in the path as
                         // all-contests, REGULAR in the query as entry_mode.
                         api.getMultiContestData(false, EContestType::ALL,
                                                 EContestSubType::REGULAR,
                                                 [report](bool ok, EContestSubType type,
                                                          const std::vector<ContestData>& contests, double stamp) {
                                                     // The sub type comes back as 1 in the failure texts
                                                     // too, while the list and the stamp drop to 0. The
                                                     // stamp is a double and is cast so that it prints as
                                                     // whole digits; 1700000123 is far below 2^53, so the
                                                     // double holds it exactly.
                                                     report(Said(Flag(ok), static_cast<int>(type), contests.size(),
                                                                 static_cast<int64_t>(stamp)));
                                                 });
                     },
                     "true 1 1 1700000123", "false 1 0 0", "false 1 0 0"},
        EndpointCase{"getCurrentSeasonMatches", "GET", "/contests/season/s1/games", "/contests/season/s1/games",
                     EHeaderType::Generic, "",
                     Stamp::Number, Clock::Never, kFixedNoReply,
                     Members(R"({"data":{"contest_schedules":[{"contest_id":"w1"}],)"
                             R"("season_schedules":[{"season_id":"s1"},{"season_id":"s2"}]}})"),
                     [](API::APIHandler& api, Report report) {
                         // The season id forms part of the path, between season and games.
                         api.getCurrentSeasonMatches(false, "s1",
                                                     [report](bool ok, const std::vector<ContestSchedule>& weeks,
                                                              const std::vector<SeasonSchedule>& seasons, double stamp) {
                                                         // Weeks come from contest_schedules and seasons from
                                                         // season_schedules. Their sizes, 1 and 2, differ so
                                                         // that swapped lists would show.
                                                         report(Said(Flag(ok), weeks.size(), seasons.size(),
                                                                     static_cast<int64_t>(stamp)));
                                                     });
                     },
                     "true 1 2 1700000123", "false 0 0 0", "false 0 0 0"},
        EndpointCase{"getScheduledMatches", "GET", "/contests/contests/list", "/contests/contests/list",
                     EHeaderType::Generic, "", Stamp::Number,
                     Clock::Never, kLocalizedNoReply, Members(R"({"data":{"season_name":"Spring"}})"),
                     [](API::APIHandler& api, Report report) {
                         // Here data is a single object, decoded into MobileContent as a whole,
                         // and the stamp is handed over beside it.
                         api.getScheduledMatches(false, [report](bool ok, const MobileContent& content, double stamp) {
                             // A failure leaves the name empty and the stamp 0. The brackets make
                             // the empty name show up as "[]" instead of vanishing between two
                             // spaces.
                             report(Said(Flag(ok), Bracket(content.season_name), static_cast<int64_t>(stamp)));
                         });
                     },
                     "true [Spring] 1700000123", "false [] 0", "false [] 0"},
        EndpointCase{"getHomePanelSchedules", "GET", "/contests/home-list", "/contests/home-list",
                     EHeaderType::Generic, "", Stamp::Number,
                     Clock::Never, kFixedNoReply, Members(R"({"data":{"contest_id":"w1"}})"),
                     [](API::APIHandler& api, Report report) {
                         // The reply's data is one contest and not a list, so the callback takes a
                         // single ContestSchedule. On failure that object is a default one with an
                         // empty contest_id.
                         api.getHomePanelSchedules(false, [report](bool ok, const ContestSchedule& week, double stamp) {
                             report(Said(Flag(ok), Bracket(week.contest_id), static_cast<int64_t>(stamp)));
                         });
                     },
                     "true [w1] 1700000123", "false [] 0", "false [] 0"},
        EndpointCase{"ReserveContest", "PUT", "/contests/season/s1/reserve", "/contests/season/s1/reserve?vip=False",
                     EHeaderType::Generic, "",
                     Stamp::Number, Clock::Never, kFixedNoReply, Members(R"({"data":"seat"})"),
                     [](API::APIHandler& api, Report report) {
                         // The query writes vip=False with a capital F, whereas the store rows
                         // write vip=false, so the two can't share one formatting step. In the
                         // row's last values the two empty braces keep the 401 and 426 texts at
                         // their defaults, which lets "Alert" land in the field after them.
                         api.ReserveContest(false, "s1", "", [report](bool ok, const ContestReserverResponce& reply) {
                             // The reply's data is a bare string here and not an object, so the
                             // response type is read with data as text.
                             report(Said(Flag(ok), Bracket(reply.data)));
                         });
                     },
                     "true [seat]", "false []", "false []", {}, {}, "Alert"},
        EndpointCase{"UnReserveContest", "DELETE", "/contests/season/s1/unreserve", "/contests/season/s1/unreserve",
                     EHeaderType::Generic, "",
                     Stamp::Number, Clock::Never, kFixedNoReply, Members(R"({"data":"free"})"),
                     [](API::APIHandler& api, Report report) {
                         // The id comes first and the flag second, the reverse of ReserveContest.
                         // No vip parameter is sent on this path.
                         api.UnReserveContest("s1", false, [report](bool ok, const ContestReserverResponce& reply) {
                             report(Said(Flag(ok), Bracket(reply.data)));
                         });
                     },
                     "true [free]", "false []", "false []"},
        EndpointCase{"ContestPayment", "PUT", "/contests/season/s1/coin-payment", "/contests/season/s1/coin-payment",
                     EHeaderType::Generic, "",
                     Stamp::Number, Clock::Never, kFixedNoReply, Members(R"({"data":"paid"})"),
                     [](API::APIHandler& api, Report report) {
                         // The season id is the last argument before the callback and the only one
                         // that shows in the request; the URL has no query and the body is empty.
                         api.ContestPayment("", false, false, "s1", [report](bool ok, const ContestPaymentResponse& reply) {
                             // data is optional in this response, unlike in the two reservation
                             // calls. value_or keeps an absent value apart from an empty string:
                             // failures read "[none]" here, where ReserveContest reads "[]".
                             report(Said(Flag(ok), Bracket(reply.data.value_or("none"))));
                         });
                     },
                     "true [paid]", "false [none]", "false [none]"},
        EndpointCase{"GetUserReward", "GET", "/contests/rewards/s1", "/contests/rewards/s1",
                     EHeaderType::Generic, "", Stamp::Number,
                     Clock::Never, kFixedNoReply, Members(R"({"data":{"contest_rewards":[{"name":"w1","rank":3}]}})"),
                     [](API::APIHandler& api, Report report) {
                         // The id s1 closes the path. The callback gets the data object with its
                         // contest_rewards list inside, not the bare list.
                         api.GetUserReward(false, "s1", [report](bool ok, const UserRewardsData& rewards) {
                             report(Said(Flag(ok), rewards.contest_rewards.size()));
                         });
                     },
                     "true 1", "false 0", "false 0"},
        EndpointCase{"createTeam", "POST", "/contests/team", "/contests/team",
                     EHeaderType::Generic, platform::DumpJson(TeamModel()),
                     Stamp::Number, Clock::Never, kLocalizedNoReply, Members(R"({"data":{"team_id":"tm1"}})"),
                     [](API::APIHandler& api, Report report) {
                         // TeamModel() is built once for the row and again for this call, and both
                         // must give the same JSON for the body to match. In the row's tail,
                         // nullptr skips the field where ReserveContest has "Alert", so "Erfolg",
                         // German for success, fills the one after it.
                         api.createTeam(TeamModel(), false, [report](bool ok, const createTeamID& team) {
                             // Only the new team's id is taken from the reply; the line-up itself
                             // doesn't come back.
                             report(Said(Flag(ok), Bracket(team.team_id)));
                         });
                     },
                     "true [tm1]", "false []", "false []", {}, {}, nullptr, "Erfolg"},
        EndpointCase{"getcreatedTeamAsksForTheStoredContest", "GET", "/contests/team", "/contests/team?contest_id=w1",
                     EHeaderType::Generic, "",
                     Stamp::Number, Clock::Never, kSilent, Members(R"({"data":{"team_id":"tm1"}})"),
                     [](API::APIHandler& api, Report report) {
                         // Has to be set before the call, because getcreatedTeam reads the contest
                         // id from the stored preferences. It is this w1 that appears as
                         // contest_id in the URL.
                         platform::PlayerPrefs::SetString("contest_id", "w1");
                         // The string argument is named for what happens to it: it shows up
                         // nowhere in the expected request. Changing it would not change which
                         // team is asked for.
                         api.getcreatedTeam(false, "team-id-not-sent", [report](bool ok, const ContestTeam& team) {
                             // The id tm1 comes from the reply, so it also proves that the
                             // argument above was not simply handed back.
                             report(Said(Flag(ok), Bracket(team.team_id)));
                         });
                     },
                     "true [tm1]", "false []", "false []"},
        EndpointCase{"getAllEligibleCardsNew", "POST", "/eligible",
                     "/eligible?team_position=midfielder%7Cforward&contest_id=w1&page=2&limit=20", EHeaderType::Generic,
                     platform::ToJson(Query("")), Stamp::Number, Clock::Never, kLocalizedNoReply,
                     Members(R"({"data":[{"c_id":"c1"}]})"),
                     [](API::APIHandler& api, Report report) {
                         // The bar between the two positions must be escaped as %7C in
                         // team_position. The numbers 2 and 20 go out as page and limit, after the
                         // contest id although they come before it in the call. The filter still
                         // travels as the body, with its keyword left blank.
                         api.getAllEligibleCardsNew(Query(""), false, "midfielder|forward", 2, 20, "w1",
                                                    [report](bool ok, const std::vector<Card>& cards) {
                                                        // The callback gets the cards of this one page and
                                                        // no total, so a caller can't learn from it how many
                                                        // pages there are.
                                                        report(Said(Flag(ok), cards.size()));
                                                    });
                     },
                     "true 1", "false 0", "false 0"},
        EndpointCase{"getLeaderboadContesuserwiseponits", "GET", "/contests/leaderboard/contest/w1",
                     "/contests/leaderboard/contest/w1?user_id=u1&range_from=1&range_to=50",
                     EHeaderType::Generic, "", Stamp::Number,
                     Clock::Never, kSilent, Members(R"({"data":{"other_users":[{"user_id":"u2"}],"maxRank":9}})"),
                     [](API::APIHandler& api, Report report) {
                         // The user id u1 in the URL is not among these arguments, so the method
                         // supplies it. In the two card rows that follow, the caller passes u2
                         // instead. The range 1 to 50 becomes range_from and range_to.
                         api.getLeaderboadContesuserwiseponits(false, 1, 50, false, "w1",
                                                               [report](bool ok, const LeaderBoardData& board) {
                                                                   // maxRank is 9 with a single entry in other_users,
                                                                   // so the rank is read from its own member and not
                                                                   // derived from the list. Both fall to 0 on failure.
                                                                   report(Said(Flag(ok), board.other_users.size(),
                                                                               board.maxRank));
                                                               });
                     },
                     "true 1 9", "false 0 0", "false 0 0"},
        EndpointCase{"getCardWiseWeeklyPoints", "GET", "/contests/leaderboard/contest/w1/cards",
                     "/contests/leaderboard/contest/w1/cards?user_id=u2&range_from=1&range_to=50",
                     EHeaderType::Generic, "", Stamp::Number,
                     Clock::Never, kSilent, Members(R"({"data":{"cards_points":[{"c_id":"c1"}],"maxRank":3}})"),
                     [](API::APIHandler& api, Report report) {
                         // Here the user is passed in, so the cards of somebody else can be asked
                         // for. The contest id goes into the path and the range keeps the names of
                         // the leaderboard call.
                         api.getCardWiseWeeklyPoints(false, 1, 50, "u2", true, "w1", [report](bool ok, const usersData& data) {
                             report(Said(Flag(ok), data.cards_points.size(), data.maxRank));
                         });
                     },
                     "true 1 3", "false 0 0", "false 0 0"},
        EndpointCase{"getCardWiseWSeasonPoints", "GET", "/contests/leaderboard/season/s1/cards",
                     "/contests/leaderboard/season/s1/cards?user_id=u2&range_from=1&range_to=50",
                     EHeaderType::Generic, "", Stamp::Number,
                     Clock::Never, kSilent, Members(R"({"data":{"cards_points":[{"c_id":"c1"}],"maxRank":3}})"),
                     [](API::APIHandler& api, Report report) {
                         // The season counterpart of the call above: same query, same reply shape,
                         // but the path has season and s1. The flag after the user id is false
                         // here and true there, and the queries are still alike.
                         api.getCardWiseWSeasonPoints(false, 1, 50, "u2", false, "s1",
                                                      [report](bool ok, const usersData& data) {
                                                          // Decodes into the same usersData type as the weekly
                                                          // call, so a change to that type affects both rows.
                                                          report(Said(Flag(ok), data.cards_points.size(), data.maxRank));
                                                      });
                     },
                     "true 1 3", "false 0 0", "false 0 0"}),
    NameOf);

// ---- Card hunt ----

constexpr engine::Vector2 kSpot{28.5f, 77.25f};
// The text expected in the LockCard row. It is the English word as it stands, not the German one
// used for the translated rows.
constexpr AlertKind kInformationNoReply{"Information", false};
// The German counterpart for ReduceCoversToUser, whose text goes through translation. "Hinweis"
// means notice.
constexpr AlertKind kLocalizedInformation{"Hinweis", true};

// The clock differs from row to row here: settings, covers, claims and purchases update it, while
// the venue, lock, capture and store calls leave it alone. CaptureCard puts the venue id before
// the card id in its path and reports success alone; the "captured" text in the reply is not
// passed on.
INSTANTIATE_TEST_SUITE_P(
    CardHunt, EndpointTable,
    ::testing::Values(
        EndpointCase{"GetCardHunterSettings", "GET", "/hunt/settings", "/hunt/settings",
                     EHeaderType::Generic, "", Stamp::Number, Clock::Always,
                     kSilent, Members(R"({"data":{"key":"K","style":"S"}})"),
                     [](API::APIHandler& api, Report report) {
                         // The callback takes the whole reply, with its data member, and not just
                         // the inner object.
                         api.GetCardHunterSettings([report](bool ok, const CardhunterSettings& settings) {
                             // The two one-letter values differ, so an exchange of key and style
                             // would show in the text.
                             report(Said(Flag(ok), Bracket(settings.data.key), Bracket(settings.data.style)));
                         });
                     },
                     "true [K] [S]", "false [] []", "false [] []"},
        EndpointCase{"GetFeaturePoints", "GET", "/hunt/venues/28.5/77.25", "/hunt/venues/28.5/77.25",
                     EHeaderType::Generic, "", Stamp::Number,
                     Clock::Never, kLocalized, Members(R"({"data":[{"id":"v1","geometry":{"coordinates":[48.1,11.5]}}]})"),
                     [](API::APIHandler& api, Report report) {
                         // The coordinates are path segments, x before y. Both 28.5 and 77.25 have
                         // an exact binary form, so the float prints without stray digits; a value
                         // such as 28.6 could put a rounding tail into the path and break the
                         // comparison.
                         api.GetFeaturePoints(kSpot, [report](bool ok, bool more, const std::vector<CardHunterPoints>& venues) {
                             // The second flag is false in the success case too, so a caller can't
                             // read it as another sign of success.
                             report(Said(Flag(ok), Flag(more), venues.size()));
                         });
                     },
                     "true false 1", "false false 0", "false false 0"},
        EndpointCase{"GetUserInstantCardVenu", "GET", "/hunt/instant/28.5/77.25", "/hunt/instant/28.5/77.25",
                     EHeaderType::Generic, "",
                     Stamp::Number, Clock::Never, kFixed, Members(R"({"data":[{"id":"v1"},{"id":"v2"}]})"),
                     [](API::APIHandler& api, Report report) {
                         // Takes the same spot as GetFeaturePoints and decodes the same element
                         // type, but the path says instant and the callback has no second flag.
                         api.GetUserInstantCardVenu(kSpot, [report](bool ok, const std::vector<CardHunterPoints>& venues) {
                             report(Said(Flag(ok), venues.size()));
                         });
                     },
                     "true 2", "false 0", "false 0"},
        EndpointCase{"LockCard", "GET", "/hunt/lock/v1/card", "/hunt/lock/v1/card",
                     EHeaderType::Generic, "", Stamp::Number, Clock::Never,
                     kInformationNoReply, Members(R"({"data":{"c_id":"c1","typ":1}})"),
                     [](API::APIHandler& api, Report report) {
                         // The venue id stands in the middle of the path, followed by card. The
                         // card to lock is not named by the caller; it comes back in the reply.
                         api.LockCard("v1", [report](bool ok, const LockedCardResponseModel& reply) {
                             // This c_id is what CaptureCard takes as its second argument, next to
                             // the venue id. On failure it is empty.
                             report(Said(Flag(ok), Bracket(reply.data.c_id)));
                         });
                     },
                     "true [c1]", "false []", "false []"},
        EndpointCase{"CaptureCard", "POST", "/hunt/capture/v1/card/c1/capture", "/hunt/capture/v1/card/c1/capture",
                     EHeaderType::Generic, "",
                     Stamp::Number, Clock::Never, kSilent, Members(R"({"data":"captured"})"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.CaptureCard("v1", "c1", cb); }), "true", "false",
                     "false"},
        EndpointCase{"ReduceCoversToUserUsesASleeve", "POST", "/hunt/reduce", "/hunt/reduce", EHeaderType::Generic,
                     R"({"attributes":{"i_cvrs":0,"b_cvrs":1}})", Stamp::Number, Clock::Always, kLocalizedInformation,
                     Members(R"({"data":[{"_id":"p1"}],"count":2})"),
                     [](API::APIHandler& api, Report report) {
                         // The argument picks which of the two counters is used up by one. With 0
                         // the body has b_cvrs at 1 and i_cvrs at 0; both members are sent,
                         // including the zero.
                         api.ReduceCoversToUser(0, [report](bool ok, const PackResponse& reply) {
                             // The size comes from data, one pack, and not from the count of 2 in
                             // the same reply.
                             report(Said(Flag(ok), reply.data.size()));
                         });
                     },
                     "true 1", "false 0", "false 0"},
        EndpointCase{"GetUserCovers", "GET", "/hunt/covers", "/hunt/covers",
                     EHeaderType::Generic, "", Stamp::Number, Clock::Always, kLocalized,
                     Members(R"({"ts":1700000123000,"data":{"b_cvrs":3,"i_cvrs":4}})"),
                     [](API::APIHandler& api, Report report) {
                         // The reply brings its own ts of 1700000123000 on top of the usual
                         // timestamp. It is the same moment in milliseconds, a thousand times the
                         // 1700000123 of the other rows, so the units must not be mixed up.
                         api.GetUserCovers([report](bool ok, const CoversDetails& covers) {
                             // The values 3 and 4 differ so that the two counters can't be
                             // exchanged unnoticed.
                             report(Said(Flag(ok), covers.b_cvrs, covers.i_cvrs));
                         });
                     },
                     "true 3 4", "false 0 0", "false 0 0"},
        EndpointCase{"GetUserDetailsOfTheCovers", "GET", "/hunt/consumables", "/hunt/consumables",
                     EHeaderType::Generic, "", Stamp::Number,
                     Clock::Always, kLocalized, Members(R"({"data":{"user_id":"u1","combo":{"b_cvrs":5,"i_cvrs":6}}})"),
                     [](API::APIHandler& api, Report report) {
                         // The method is GetUserDetails, under a longer row name. It unwraps one
                         // level more than GetUserCovers: the counters sit in data.combo, and the
                         // user_id beside them is not passed on.
                         api.GetUserDetails([report](bool ok, const Combo& combo) {
                             report(Said(Flag(ok), combo.b_cvrs, combo.i_cvrs));
                         });
                     },
                     "true 5 6", "false 0 0", "false 0 0"},
        EndpointCase{"ClaimCovers", "GET", "/hunt/claim", "/hunt/claim",
                     EHeaderType::Generic, "", Stamp::Text, Clock::Always, kLocalized,
                     Members(R"({"data":{"b_cvrs":1,"i_cvrs":2}})"),
                     [](API::APIHandler& api, Report report) {
                         // The one row of this suite whose timestamp is text. It is also a GET
                         // although it grants something, so sending it twice is not the same as
                         // reading twice.
                         api.ClaimCovers([report](bool ok, const ClaimCoverResponseData& granted) {
                             // These are the amounts granted by the claim, read straight from
                             // data.
                             report(Said(Flag(ok), granted.b_cvrs, granted.i_cvrs));
                         });
                     },
                     "true 1 2", "false 0 0", "false 0 0"},
        EndpointCase{"PurchaseCover", "POST", "/hunt/purchase", "/hunt/purchase", EHeaderType::Generic,
                     R"({"attributes":{"item_id":"p1","type":"combo","purchase_type":"coins","quantity":3}})",
                     Stamp::Number, Clock::Always, kLocalized, Members(R"({"ts":5})"),
                     [](API::APIHandler& api, Report report) {
                         // The caller gives an id and a quantity; the method fills in the type
                         // combo and the purchase type coins itself.
                         api.PurchaseCover("p1", 3, [report](bool ok, const CoverPurchaseResponse& reply) {
                             // The callback gets the reply object with its own status, 200, and
                             // ts, 5. After a 400 the status reads 0 and not 400, since a default
                             // object is handed over, so the flag is the thing to test.
                             report(Said(Flag(ok), reply.status, reply.ts));
                         });
                     },
                     "true 200 5", "false 0 0", "false 0 0"},
        EndpointCase{"GetStoreForCoversSendsOnlyThePage", "GET", "/hunt/store", "/hunt/store?p=0&l=5&type=covers",
                     EHeaderType::Generic, "",
                     Stamp::Number, Clock::Never, kSilent,
                     Members(R"({"data":{"freeTime":60000,"combo":[{"_id":"k1","b_cvrs":5}]}})"),
                     [](API::APIHandler& api, Report report) {
                         // Of the four strings the page alone is sent, as p=0. The limit of 100
                         // has no effect: the URL has l=5 and type=covers, both set by the method.
                         api.GetStoreForCovers(false, "0", "", "100", "false",
                                               [report](bool ok, int32_t stamp, int32_t freeTime,
                                                        const std::vector<PackDetail>& packs) {
                                                   // The stamp is an int32_t here, where other
                                                   // callbacks use a double, an int64_t or a string.
                                                   // 1700000123 still fits below the limit of
                                                   // 2147483647. The packs are read from the combo
                                                   // array in data, and freeTime is passed on as the
                                                   // 60000 it came as.
                                                   report(Said(Flag(ok), stamp, freeTime, packs.size()));
                                               });
                     },
                     "true 1700000123 60000 1", "false 0 0 0", "false 0 0 0"}),
    NameOf);

// ---- Pack battle ----

Json BotBattle() {
    // Parsed anew on each call, so the row's expected body and the object given to CreateBattle
    // are equal but separate. Member order matters if the dumped texts are compared.
    return Json::parse(R"({"attributes":{"uopid":"p1","uoid":"u1","pmid":"m1","bot":1,"m_id":"u1"}})");
}

// Used both as the expected body and as the argument of Exchangecards, so the two can't drift
// apart. Being a constant at namespace scope, it can be used in the lambda without a capture.
constexpr const char* kRound = R"({"attributes":{"uocid":"c1","round":1,"bstatus":"cards_distributed"}})";

// FreeBattlePack is the exception in this suite: it alone has a text timestamp and updates the
// server clock. The rest use a number and leave the clock as it is. Exchangecards reports success
// alone and has the battle id in its path, not in its body.
INSTANTIATE_TEST_SUITE_P(
    PackBattle, EndpointTable,
    ::testing::Values(
        EndpointCase{"CreateBattle", "POST", "/packwar/create", "/packwar/create",
                     EHeaderType::Generic, platform::DumpJson(BotBattle()),
                     Stamp::Number, Clock::Never, kLocalizedNoReply, Members(R"({"data":{"battle_info":{"_id":"B1"}}})"),
                     [](API::APIHandler& api, Report report) {
                         // The caller's JSON object is sent as it is, already wrapped in
                         // attributes.
                         api.CreateBattle(BotBattle(), [report](bool ok, const BattleCreatedInfo& info) {
                             // The id lies three levels down, in data.battle_info. It is the value
                             // the cards, exchange and summary calls put at the end of their
                             // paths.
                             report(Said(Flag(ok), Bracket(info.data.battle_info._id)));
                         });
                     },
                     "true [B1]", "false []", "false []"},
        EndpointCase{"FetchCardsInBattle", "GET", "/packwar/cards/B1", "/packwar/cards/B1",
                     EHeaderType::Generic, "", Stamp::Number,
                     Clock::Never, kLocalizedNoReply,
                     Members(R"({"data":{"cards":{"user_one_cards":[{"c_id":"c1"}],"user_two_cards":[]}}})"),
                     [](API::APIHandler& api, Report report) {
                         // The whole reply is handed over, so the two sides are found under
                         // data.cards.
                         api.FetchCardsInBattle("B1", [report](bool ok, const BattleCards& cards) {
                             // One card against none makes the sides distinguishable, and shows
                             // that an empty hand is still a success.
                             report(Said(Flag(ok), cards.data.cards.user_one_cards.size(),
                                         cards.data.cards.user_two_cards.size()));
                         });
                     },
                     "true 1 0", "false 0 0", "false 0 0"},
        EndpointCase{"Exchangecards", "PUT", "/packwar/exchange/B1", "/packwar/exchange/B1",
                     EHeaderType::Generic, kRound, Stamp::Number,
                     Clock::Never, kLocalized, Members("{}"),
                     FlagOnly([](API::APIHandler& api, auto cb) { api.Exchangecards("B1", kRound, cb); }), "true", "false",
                     "false"},
        EndpointCase{"FetchPendingBattleInfo", "GET", "/packwar/pending", "/packwar/pending",
                     EHeaderType::Generic, "", Stamp::Number,
                     Clock::Never, kLocalizedNoReply, Members(R"({"count":3,"data":{"_id":"B1","status":"ended"}})"),
                     [](API::APIHandler& api, Report report) {
                         // No battle id is passed; the server decides which battle is pending.
                         api.FetchPendingBattleInfo([report](bool ok, const InfoBattle& info) {
                             // count sits beside data at the top of the reply, while this status
                             // is the battle's own text, "ended", inside data. It is not the
                             // numeric status of the reply, which has the same name one level up.
                             report(Said(Flag(ok), info.count, Bracket(info.data.status)));
                         });
                     },
                     "true 3 [ended]", "false 0 []", "false 0 []"},
        EndpointCase{"BattleSummary", "GET", "/packwar/summary/B1", "/packwar/summary/B1",
                     EHeaderType::Generic, "", Stamp::Number,
                     Clock::Never, kLocalizedNoReply, Members(R"({"data":{"cards_distributed":[{"wid":"0"}]}})"),
                     [](API::APIHandler& api, Report report) {
                         // Decodes into the same InfoBattle type as the pending call but looks at
                         // the rounds in cards_distributed. A change to that type has to suit both
                         // replies.
                         api.BattleSummary("B1", [report](bool ok, const InfoBattle& info) {
                             report(Said(Flag(ok), info.data.cards_distributed.size()));
                         });
                     },
                     "true 1", "false 0", "false 0"},
        EndpointCase{"UserBattlesHistory", "GET", "/packwar/history", "/packwar/history",
                     EHeaderType::Generic, "", Stamp::Number,
                     Clock::Never, kLocalizedNoReply, Members(R"({"data":{"battle":{"wins":4}}})"),
                     [](API::APIHandler& api, Report report) {
                         // Like the pending call it takes only a callback, and the result is read
                         // through data.battle.
                         api.UserBattlesHistory([report](bool ok, const BattleHistory& history) {
                             report(Said(Flag(ok), history.data.battle.wins));
                         });
                     },
                     "true 4", "false 0", "false 0"},
        EndpointCase{"ListingPackWarInStore", "GET", "/packwar/store", "/packwar/store?t=0&l=30&vip=false&type=2",
                     EHeaderType::Generic, "",
                     Stamp::Number, Clock::Never, kLocalized, Members(R"({"data":[{"_id":"p1"}]})"),
                     [](API::APIHandler& api, Report report) {
                         // The caller chooses nothing: t=0, l=30, vip=false and type=2 are set by
                         // the method. The list can therefore not be paged from outside.
                         api.ListingPackWarInStore([report](bool ok, int64_t stamp, const std::vector<PackDetail>& packs) {
                             // The stamp is an int64_t and is 0 on failure, together with an empty
                             // list.
                             report(Said(Flag(ok), stamp, packs.size()));
                         });
                     },
                     "true 1700000123 1", "false 0 0", "false 0 0"},
        EndpointCase{"ListingPackWarInInventoryAppendsToTheQuestionMark", "GET", "/packwar/inventory",
                     "/packwar/inventory?t=0&l=100&type=2",
                     EHeaderType::Generic, "", Stamp::Number, Clock::Never, kLocalized,
                     Members(R"({"data":[{"_id":"p1"}],"count":5})"),
                     [](API::APIHandler& api, Report report) {
                         // The two strings become t and l, and the method adds type=2 after them.
                         // The row's name points at the join: the first parameter follows the
                         // question mark directly, with no ampersand between them.
                         api.ListingPackWarInInventory("0", "100",
                                                       [report](bool ok, const std::vector<PackDetail>& packs, int32_t count) {
                                                           // The count of 5 comes from the reply and not from
                                                           // the single pack in the list, as in GetUserPacks.
                                                           report(Said(Flag(ok), packs.size(), count));
                                                       });
                     },
                     "true 1 5", "false 0 0", "false 0 0"},
        EndpointCase{"FreeBattlePack", "POST", "/packwar/free", "/packwar/free", EHeaderType::Generic,
                     R"({"attributes":{"item_id":"p1","type":"pack","quantity":1}})", Stamp::Text, Clock::Always,
                     kLocalized, Members(R"({"data":{"cards":[{"c_id":"c1"}],"pack_info":{"_id":"p1"}}})"),
                     [](API::APIHandler& api, Report report) {
                         // Takes a finished JSON body like PurchasePackWithCoins, and the string
                         // must again equal the one in the row.
                         api.FreeBattlePack(R"({"attributes":{"item_id":"p1","type":"pack","quantity":1}})",
                                            [report](bool ok, const std::vector<Card>& cards, const PackDetail& pack,
                                                     const std::optional<PackPurchaseResponse>& reply) {
                                                // Here success delivers the reply object as well as
                                                // the cards and the pack taken from it. A 400
                                                // delivers the reply with empty cards and a default
                                                // pack; an unusable reply and a 401 deliver none.
                                                // Hence the fourth text in the row, and again the
                                                // reply's presence says nothing about success.
                                                report(Said(Flag(ok), cards.size(), Bracket(pack._id),
                                                            reply ? "reply" : "none"));
                                            });
                     },
                     "true 1 [p1] reply", "false 0 [] reply", "false 0 [] none", "false 0 [] none"},
        EndpointCase{"LeaderBoardBP", "GET", "/packwar/leaders", "/packwar/leaders?p=1&l=50",
                     EHeaderType::Generic, "", Stamp::Number,
                     Clock::Never, kLocalized, Members(R"({"data":[{"user_id":"u2","battle":{"rnk":1}}]})"),
                     [](API::APIHandler& api, Report report) {
                         // Page and limit go out unchanged as p=1 and l=50.
                         api.LeaderBoardBP(1, 50, [report](bool ok, const LeaderBoardBP& board) {
                             report(Said(Flag(ok), board.data.size()));
                         });
                     },
                     "true 1", "false 0", "false 0"},
        EndpointCase{"WinperLeaderBoard", "GET", "/packwar/winpercent", "/packwar/winpercent?p=0&l=50",
                     EHeaderType::Generic, "", Stamp::Number,
                     Clock::Never, kLocalized, Members(R"({"data":[{"user_id":"u2","battle":{"w_p":33}}]})"),
                     [](API::APIHandler& api, Report report) {
                         // Page 0 is sent as p=0 and page 1 in the row before as p=1, so neither
                         // method shifts the page number. Both share the LeaderBoardBP type; this
                         // one's entries carry w_p where the other's carry rnk.
                         api.WinperLeaderBoard(0, 50, [report](bool ok, const LeaderBoardBP& board) {
                             report(Said(Flag(ok), board.data.size()));
                         });
                     },
                     "true 1", "false 0", "false 0"}),
    NameOf);

}  // namespace
