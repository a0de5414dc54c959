#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/cards/Card.h"
#include "model/contest/ContestRecords.h"
#include "platform/json/Json.h"

// One position slot of a contest team: its name (object name and body key), its
// position word and the label code of the cards it takes ("" for the flex
// slots, whose code the user chooses).
struct TeamSlot {
    const char* name;
    const char* position;
    const char* label;
};

// The slots in the order teams are fetched and saved.
extern const std::array<TeamSlot, 11> kTeamSlots;

// The slot's card of a saved team; null for a name that is no slot.
const Card* CardOfSlot(const ContestTeam& team, const std::string& slot);
Card* CardOfSlot(ContestTeam& team, const std::string& slot);

// A placed card as the save sends it: its fields in a fixed order, "added_on" as
// decimal text, "player_name" the two names run together (left out when empty).
platform::Json TeamCardObject(const Card& card);

// The body of a team being built: one key per filled slot, and the user and
// week the save names. Each key is held once; setting it again replaces it.
class ContestTeamBody {
public:
    void addTeamPlayerPosition(const Card& card, const std::string& slot);
    void removeCardFromPos(const std::string& slot);
    void SetUser(const std::string& nickName, const std::string& imageUrl);
    void SetVip(bool vip);
    void SetWeek(const std::string& contestId, const std::string& seasonId);
    size_t SlotCount() const;
    bool Has(const std::string& key) const { return body_.contains(key); }
    const platform::Json& Json() const { return body_; }
    void Clear() { body_ = platform::Json::object(); }

private:
    platform::Json body_ = platform::Json::object();
};

// A countdown as "{hours}h:{minutes}m:{seconds}s", two digits each at least;
// the hours are the whole hours of the total (30 h shows "30h", 125 h "125h").
std::string TeamCountdownText(int64_t totalSeconds);
