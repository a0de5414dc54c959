#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// The card catalogue as the backend lists it: albums, collections, groups
// (shown as sub-collections) and the teams of a group.

struct Album {
    std::string _id;
    std::string nm;
    std::string c_dt;
};
JSON_RECORD(Album, _id, nm, c_dt)

struct AlbumResponse {
    int32_t status = 0;
    std::string message;
    std::vector<Album> data;
};
JSON_RECORD(AlbumResponse, status, message, data)

struct Collection {
    std::string coll_id;
    std::string albm_id;
    std::string albm_nm;
    std::string nm;
    int32_t ord_of_listing = 0;
    std::string a_img;
    std::string c_dt;
    int32_t coll_cnt = 0;      // catalogue cards of it the user owns
    int32_t coll_tot_cnt = 0;  // cards in it
    std::string theme;         // "1" regular, "2" special; empty means "1"

    // Share of the collection owned, 0 to 1 (above 1 when the counts disagree);
    // 0 for a collection of no cards.
    float Percent() const;
};
JSON_RECORD(Collection, coll_id, albm_id, albm_nm, nm, ord_of_listing, a_img, c_dt, coll_cnt, coll_tot_cnt, theme)

struct CollectionResponse {
    int32_t status = 0;
    std::string message;
    std::vector<Collection> data;
};
JSON_RECORD(CollectionResponse, status, message, data)

struct CollectionGroup {
    std::string _id;
    std::string nm;
    int32_t cards_cnt = 0;
    std::string coll_id;
    std::string rwd_typ;
    std::string rwd_val;
    std::string status;
    std::string a_img;
    std::string c_dt;
    int32_t user_group_count = 0;
    int32_t user_group_total_count = 0;

    // user_group_count of user_group_total_count; 0 when the total is 0.
    float Share() const;
};
JSON_RECORD(CollectionGroup, _id, nm, cards_cnt, coll_id, rwd_typ, rwd_val, status, a_img, c_dt, user_group_count,
            user_group_total_count)

struct SubCollection {
    std::string _id;
    std::string parent_collection_id;
    std::string album_id;
    std::string album_name;
    std::string collection_id;
    std::string template_id;
    std::string team_id;
    std::string collection_name;
    std::string collection_abbrevation;
    int32_t collection_type = 0;
    int32_t no_of_cards = 0;
    int32_t order_of_listing = 0;
    int32_t insert_type = 0;
    std::string collection_image_url;
    std::string created_date_time;
    std::string expired_date_time;
    int32_t stage = 0;
    int32_t created_by = 0;
    std::string modified_date_time;
    std::string source_asset_bucket;
};
JSON_RECORD(SubCollection, _id, parent_collection_id, album_id, album_name, collection_id, template_id, team_id,
            collection_name, collection_abbrevation, collection_type, no_of_cards, order_of_listing, insert_type,
            collection_image_url, created_date_time, expired_date_time, stage, created_by, modified_date_time,
            source_asset_bucket)

struct SubSubCollectionData {
    std::vector<SubCollection> collections;
    std::vector<CollectionGroup> groups;
};
JSON_RECORD(SubSubCollectionData, collections, groups)

struct SubSubCollectionResponse {
    int32_t status = 0;
    std::string message;
    SubSubCollectionData data;
};
JSON_RECORD(SubSubCollectionResponse, status, message, data)

struct CollectionTeam {
    int32_t tmId = 0;
    std::string tmNm;
    std::string collId;
    std::string grpId;
    int32_t cnt = 0;     // cards of the team in the group
    int32_t u_tm_c = 0;  // of those, owned
    std::string rwd_typ;
    std::string rwd_val;
    std::string aImg;

    // u_tm_c of cnt; 0 when cnt is 0.
    float Share() const;
    // Highest share first; equal shares keep their order.
    static void SortByShare(std::vector<CollectionTeam>& teams);
};
JSON_RECORD(CollectionTeam, tmId, tmNm, collId, grpId, cnt, u_tm_c, rwd_typ, rwd_val, aImg)

struct CollectionTeamData {
    std::string _id;  // the group id
    std::string coll_id;
    std::vector<CollectionTeam> teams;
};
JSON_RECORD(CollectionTeamData, _id, coll_id, teams)

struct TeamResponse {
    int32_t status = 0;
    std::string message;
    CollectionTeamData data;
};
JSON_RECORD(TeamResponse, status, message, data)
