/*
 * Maps slot names to the cards of a saved team and builds the JSON body of a team being edited.
 * kTeamSlots drives both: CardOfSlot finds a card by its place in the table, and SlotCount counts
 * the table's names present in the body. Cards, user and week share one JSON object, so slot names
 * and the other keys must stay distinct.
 */
#include "model/contest/TeamBody.h"

#include <cstdio>

#include "model/contest/ContestsConst.h"

const std::array<TeamSlot, 11> kTeamSlots{{
    {ContestsConst::goal_keeper_pos, ContestsConst::goalkeeper, "GK"},
    {ContestsConst::defense1_pos, ContestsConst::defender, "DF"},
    {ContestsConst::defense2_pos, ContestsConst::defender, "DF"},
    {ContestsConst::defense3_pos, ContestsConst::defender, "DF"},
    {ContestsConst::middle_forward1_pos, ContestsConst::midfielder, "MF"},
    {ContestsConst::middle_forward2_pos, ContestsConst::midfielder, "MF"},
    {ContestsConst::flex1_pos, ContestsConst::flex, ""},
    {ContestsConst::flex2_pos, ContestsConst::flex, ""},
    {ContestsConst::flex3_pos, ContestsConst::flex, ""},
    {ContestsConst::forward1_pos, ContestsConst::forward, "FW"},
    {ContestsConst::forward2_pos, ContestsConst::forward, "FW"},
}};

const Card* CardOfSlot(const ContestTeam& team, const std::string& slot) {
    // Must run in the same order as kTeamSlots, because the index of the matching name picks the
    // card. Here "mf1" is entry 4 in both.
    const Card* cards[] = {&team.gk, &team.df1, &team.df2, &team.df3, &team.mf1, &team.mf2,
                           &team.flex1, &team.flex2, &team.flex3, &team.fw1, &team.fw2};
    for (size_t i = 0; i < kTeamSlots.size(); ++i)
        if (slot == kTeamSlots[i].name) return cards[i];
    return nullptr;
}

Card* CardOfSlot(ContestTeam& team, const std::string& slot) {
    // Casting const away is allowed because the team came in as non-const; the lookup itself stays
    // in one place.
    return const_cast<Card*>(CardOfSlot(static_cast<const ContestTeam&>(team), slot));
}

platform::Json TeamCardObject(const Card& card) {
    platform::Json o = platform::Json::object();
    o["c_id"] = card.c_id;
    o["cmId"] = card.cmId;
    o["plyrPos"] = card.plyrPos;
    o["thmb_img"] = card.thmb_img;
    o["tmId"] = card.tmId;
    o["mulplr"] = card.mulplr;
    o["plyrId"] = card.plyrId;
    o["nm"] = card.nm;
    o["speed"] = card.speed;
    o["skl"] = card.skl;
    o["pow"] = card.pow;
    o["powRank"] = card.powRank;
    o["strn"] = card.strn;
    o["hnds"] = card.hnds;
    o["tmNm"] = card.tmNm;
    o["sNo"] = card.sNo;
    o["lmt"] = card.lmt;
    o["img"] = card.img;
    o["player_first_name"] = card.player_first_name;
    o["player_last_name"] = card.player_last_name;
    o["added_on"] = std::to_string(card.added_on);
    // The names join without a space: "Ann" and "Lee" give "AnnLee". One name alone is enough to
    // write the key.
    const std::string name = card.player_first_name + card.player_last_name;
    if (!name.empty()) o["player_name"] = name;
    return o;
}

void ContestTeamBody::addTeamPlayerPosition(const Card& card, const std::string& slot) {
    // Without this check the card would be stored under an empty key. Other names are stored as
    // given, replacing any card already there.
    if (slot.empty()) return;
    body_[slot] = TeamCardObject(card);
}

void ContestTeamBody::removeCardFromPos(const std::string& slot) { body_.erase(slot); }

void ContestTeamBody::SetUser(const std::string& nickName, const std::string& imageUrl) {
    body_["user_nick_name"] = nickName;
    body_["user_image_url"] = imageUrl;
}

void ContestTeamBody::SetVip(bool vip) { body_["vip"] = vip; }

void ContestTeamBody::SetWeek(const std::string& contestId, const std::string& seasonId) {
    body_["contest_id"] = contestId;
    body_["season_id"] = seasonId;
}

size_t ContestTeamBody::SlotCount() const {
    size_t n = 0;
    // Counting by slot name leaves out the user, vip and week keys, which sit in the same object.
    for (const TeamSlot& slot : kTeamSlots)
        if (body_.contains(slot.name)) ++n;
    return n;
}

std::string TeamCountdownText(int64_t totalSeconds) {
    // A countdown already past its end shows "00h:00m:00s" instead of negative parts.
    if (totalSeconds < 0) totalSeconds = 0;
    char text[64];
    // For example, 3725 seconds gives 1 hour, 62 % 60 = 2 minutes and 5 seconds: "01h:02m:05s".
    std::snprintf(text, sizeof text, "%02lldh:%02lldm:%02llds", static_cast<long long>(totalSeconds / 3600),
                  static_cast<long long>(totalSeconds / 60 % 60), static_cast<long long>(totalSeconds % 60));
    return text;
}
