/*
 * Checks the JSON form of the records behind the card screens: cards with their copies, the filter
 * and lookup bodies, teams, collections and the card back. Replies are read with ReadJson and
 * checked field by field, while bodies that are sent are compared as exact text, so key order and
 * default values are part of what is fixed. Two tests also cover values that depend on more than
 * one call: the cached team name and the team list after a round trip.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/cards/Card.h"
#include "model/cards/CardBackDetail.h"
#include "model/cards/CollectionRecords.h"
#include "model/cards/FilterBody.h"
#include "model/cards/TeamDetailsModel.h"
#include "platform/json/JsonRecord.h"

namespace {

TEST(CardRecord, ReadsCopyListsAndGroupedCopies) {
    const char* text = R"({"_id":"r","c_id":"c1","cmId":"m1","plyrPos":"forward","tmId":12,"added_on":1700000000123,)"
                       R"("haveIt":true,"c_ids":["c1","c2"],"bookmarked_c_ids":["c2"],)"
                       R"("locked_c_ids":[{"c_id":"c1","src_typ":"trade","src_id":"t9"}],)"
                       R"("sameCards":[{"c_id":"c1","nm":"A"},{"c_id":"c2","nm":"B"}]})";
    Card card;
    ASSERT_TRUE(platform::ReadJson(text, card));
    EXPECT_EQ(card.c_id, "c1");
    EXPECT_EQ(card.tmId, 12);
    // The value needs more than 32 bits; a narrower field could not hold these milliseconds.
    EXPECT_EQ(card.added_on, 1700000000123);
    EXPECT_TRUE(card.haveIt);
    ASSERT_EQ(card.c_ids.size(), 2u);
    ASSERT_EQ(card.locked_c_ids.size(), 1u);
    EXPECT_EQ(card.locked_c_ids[0].src_id, "t9");
    // The copies are read from the reply as they stand; no grouping call is needed to fill them.
    ASSERT_EQ(card.sameCards.size(), 2u);
    EXPECT_EQ(card.sameCards[1].nm, "B");
}

TEST(CardRecord, MissingListsReadAsEmptyAndWriteAsEmpty) {
    Card card;
    ASSERT_TRUE(platform::ReadJson(R"({"c_id":"x"})", card));
    EXPECT_TRUE(card.c_ids.empty());
    EXPECT_TRUE(card.locked_c_ids.empty());
    std::string text = platform::ToJson(card);
    // Empty lists are written as [] rather than null or left out. The closing brace in the
    // searched text also fixes them as the last keys.
    EXPECT_NE(text.find(R"("sameCards":[],"isFullEnergy":false,"c_ids":[],"bookmarked_c_ids":[],"locked_c_ids":[]})"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.rfind(R"({"id":"","_id":"","c_id":"x",)", 0), 0u) << text;
}

TEST(CardRecord, CopiesLookupBodyAlwaysHasAttributes) {
    UserCardMetaBody body;
    body.attributes.card_meta_id = "m7";
    EXPECT_EQ(platform::ToJson(body), R"({"attributes":{"card_meta_id":"m7"}})");
    // The inner record is held by value, so the wrapper is sent even when nobody has set an id.
    EXPECT_EQ(platform::ToJson(UserCardMetaBody{}), R"({"attributes":{"card_meta_id":""}})");
}

TEST(FilterBodyRecord, NewBodyHasTheDocumentedWireForm) {
    // Not all defaults are zero: sortOrder starts at 1 and is_L_N at true, so clearing a body
    // field by field is not the same as making a new one.
    EXPECT_EQ(platform::ToJson(FilterBody{}),
              R"({"attributes":{"level":0,"keyword":"","teams":[],"collections":"","groups":[],"positions":[],)"
              R"("sortBy":0,"sortOrder":1,"filter_card_type":0,"is_featured":false,"is_L_N":true,"lock_type":[],)"
              R"("src_typ":"","from_trade":false}})");
}

TEST(TeamRecord, FullTeamNameUpperCasesOnceAndIsNeverWritten) {
    TeamDetailsModel team;
    ASSERT_TRUE(platform::ReadJson(R"({"id":7,"name":"Bayern München","hideInFil":true})", team));
    EXPECT_TRUE(team.hideInFil);
    // Upper-casing has to handle ü as a character; a byte-wise ASCII conversion would leave it
    // small.
    EXPECT_EQ(team.FullTeamName(), "BAYERN MÜNCHEN");
    team.name = "changed";
    // The first call fixes the display name, so set name before asking for it.
    EXPECT_EQ(team.FullTeamName(), "BAYERN MÜNCHEN") << "the display name is cached";
    EXPECT_EQ(platform::ToJson(team).find("fullTeamName"), std::string::npos);
}

TEST(TeamRecord, TeamsFileRoundTripsTheWholeList) {
    TeamsZipModel model;
    model.zip_url = "http://h/logos.zip";
    model.zip_last_modified_time = "1700";
    // Adds two default teams; only the fields set below differ from a new record.
    model.list.resize(2);
    model.list[0].id = 1;
    model.list[1].id = 2;
    model.list[1].hideInOb = true;
    TeamsZipModel back;
    ASSERT_TRUE(platform::ReadJson(platform::ToJson(model), back));
    // Comparing the two texts stands in for comparing each team field by field.
    EXPECT_EQ(platform::ToJson(back), platform::ToJson(model));
    EXPECT_EQ(back.list[1].hideInOb, true);
}

TEST(CollectionRecords, GroupReplyCarriesGroupsAndSubCollections) {
    SubSubCollectionResponse reply;
    ASSERT_TRUE(platform::ReadJson(R"({"status":200,"message":"ok","data":{"collections":[{"_id":"s","stage":2}],)"
                                   R"("groups":[{"_id":"g1","nm":"G","user_group_count":3}]}})",
                                   reply));
    // Stops before the index below if the list was not read.
    ASSERT_EQ(reply.data.groups.size(), 1u);
    EXPECT_EQ(reply.data.groups[0].user_group_count, 3);
    ASSERT_EQ(reply.data.collections.size(), 1u);
    EXPECT_EQ(reply.data.collections[0].stage, 2);
}

TEST(CardBackRecords, ReadsNestedFiguresAndMilliseconds) {
    CardBackDetailResponse reply;
    // GP sits between two nested objects, so the reader has to return to the outer level after
    // season and again enter next_game. The small timestamp and the two larger millisecond values
    // are checked unscaled.
    ASSERT_TRUE(platform::ReadJson(R"({"status":200,"timestamp":1700000000,"data":{"lastGameTime":1700000000123,)"
                                   R"("season":{"goals":3.5,"gameStatus":"closed"},"GP":1.25,)"
                                   R"("next_game":{"home_team_name":"H","scheduled":1700000000999}}})",
                                   reply));
    EXPECT_EQ(reply.timestamp, 1700000000);
    EXPECT_EQ(reply.data.lastGameTime, 1700000000123);
    EXPECT_DOUBLE_EQ(reply.data.season.goals, 3.5);
    EXPECT_EQ(reply.data.season.gameStatus, "closed");
    EXPECT_EQ(reply.data.next_game.scheduled, 1700000000999);
}

}  // namespace
