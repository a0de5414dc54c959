/*
 * Runs the card hunt from finding a venue to owning its card. Venues and InstantVenues give out
 * venue ids, Lock draws a card and holds it in huntLocks, Reduce spends a cover against that lock,
 * and Capture turns the lock into a copy the user owns. Lock and Capture both ask FindOpenVenue
 * and Issued whether the venue may still give a card. The store's hunt entry is only read;
 * progress lives in the user record and in huntLocks, huntIssued, huntInstant and huntClaims,
 * which are looked up by user id.
 */
#include "tools/backend/HuntRoutes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <utility>

#include "model/cards/Card.h"
#include "platform/json/JsonRecord.h"
#include "tools/artwork/Artwork.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/BackendState.h"
#include "tools/backend/JsonFields.h"

namespace backend {
namespace {

using platform::Json;

constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthRadiusKm = 6371;
constexpr int64_t kDay = 86400;
// These two names are at once the keys of the cover counts in the user's combo object, the fields
// of the request and reply bodies, and the values of a lock's coverKind.
constexpr const char* kSleeves = "b_cvrs";
constexpr const char* kHardCovers = "i_cvrs";
constexpr int64_t kLockSeconds = 180;
constexpr int64_t kInstantSeconds = 15 * 60;
constexpr int kMaxInstantVenues = 3;

// Without a usable hunt entry this gives an empty object, so later lookups take their defaults: no
// venues, no covers to claim. The fallback is static because a reference is returned.
const Json& Hunt(const BackendState& state) {
    static const Json kEmpty = Json::object();
    auto it = state.store.find("hunt");
    return it != state.store.end() && it->is_object() ? *it : kEmpty;
}

const Json& ListOf(const Json& object, const char* key) {
    static const Json kEmpty = Json::array();
    auto it = object.find(key);
    return it != object.end() && it->is_array() ? *it : kEmpty;
}

// Takes whole and fractional numbers alike; a value of another type, such as a number written as
// text, counts as missing.
double Number(const Json& object, const char* key, double fallback = 0) {
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

// Great-circle distance by the haversine formula, from degrees to kilometres. Two points one
// degree of latitude apart are about 111.2 km from each other.
double KmBetween(double lat1, double lng1, double lat2, double lng2) {
    const double toRad = kPi / 180;
    const double dLat = (lat2 - lat1) * toRad, dLng = (lng2 - lng1) * toRad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * toRad) * std::cos(lat2 * toRad) * std::sin(dLng / 2) * std::sin(dLng / 2);
    // Rounding can lift a slightly above 1 for opposite points; the clamp keeps the square root
    // from becoming NaN.
    return kEarthRadiusKm * 2 * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1 - a)));
}

// The end of the venue's window that holds now (Unix seconds), or nothing when
// it is closed now. A window is minutes of the UTC day and comes back daily; one
// that closes past midnight runs into the next day.
std::optional<int64_t> OpenUntil(const Json& venue, int64_t now) {
    // A venue without times is open all day, from minute 0 to minute 1440.
    const int64_t opens = JsonFields::Int(venue, "opens_minute", 0), closes = JsonFields::Int(venue, "closes_minute", 1440);
    // An empty or reversed window counts as closed. The limit of one day keeps the windows of two
    // successive days from overlapping, so at most one holds now.
    if (opens < 0 || closes <= opens || closes - opens > 1440) return std::nullopt;
    // The double remainder rounds down to midnight for negative times too.
    const int64_t midnight = now - ((now % kDay) + kDay) % kDay;
    // Yesterday's window is tried as well because it may still run. With opens 1320 and closes
    // 1500 (22:00 to 01:00), 00:30 falls in the window that began yesterday, and the result is
    // 01:00 today.
    for (int64_t day : {midnight - kDay, midnight}) {
        const int64_t from = day + opens * 60, to = day + closes * 60;
        if (now >= from && now < to) return to;
    }
    return std::nullopt;
}

// Builds the reply form for listed and instant venues alike. The text id is the one Lock and
// Capture look up; properties.id and cheventId are only the position plus one. Coordinates go out
// latitude first, and the end time is turned from seconds into milliseconds.
Json VenueRecord(const Json& venue, size_t index, double lat, double lng, int64_t endsAt, int64_t issued) {
    const std::string id = JsonFields::Text(venue, "id");
    return {{"id", id},
            {"type", "Feature"},
            {"properties",
             {{"name", JsonFields::Text(venue, "name")},
              {"addr", JsonFields::Text(venue, "addr")},
              {"id", static_cast<int64_t>(index + 1)},
              {"img_url", std::string(kBasePlaceholder) + "/images/venues/" + id + ".png"}}},
            {"geometry", {{"coordinates", Json::array({lat, lng})}, {"type", "Point"}}},
            {"radius", Number(venue, "radius", 50)},
            {"cheventId", static_cast<int64_t>(index + 1)},
            {"limit_per_user", JsonFields::Int(venue, "limit_per_user", 1)},
            {"issued_cards_count", issued},
            {"evengt_end_time", endsAt * 1000}};
}

BackendReply Consumables(BackendCall& call) {
    // Called for its side effect: it puts missing cover counts into the record before the whole
    // record is sent.
    HuntRoutes::Covers(*call.user);
    return BackendReply::Json(call, 200, "Success", {{"data", call.user->record}});
}

BackendReply CoversStore(BackendCall& call) {
    if (call.Query("type") != "covers") return BackendReply::Json(call, 400, "Unknown store type.");
    // The wait is 0 when the claim is ready, including for a user who has never claimed; freeTime
    // carries it in milliseconds.
    const int64_t wait = HuntRoutes::SecondsToClaim(call.state, call.user->Id(), call.now);
    Json items = Json::array();
    for (const Json& item : ListOf(call.state.store, "covers")) items.push_back(item);
    return BackendReply::Json(call, 200, "Success",
                              {{"ts", call.now}, {"data", {{"freeTime", wait * 1000}, {"combo", items}}}});
}

// Free covers once a period: an early or a second claim is refused and changes nothing.
BackendReply Claim(BackendCall& call) {
    const Json& claim = JsonFields::Object(Hunt(call.state), "claim");
    if (HuntRoutes::SecondsToClaim(call.state, call.user->Id(), call.now) > 0)
        return BackendReply::Json(call, 400, "Your free covers are not ready yet.");
    // A negative amount in the settings becomes 0, so a claim cannot take covers away.
    const int64_t sleeves = std::max<int64_t>(JsonFields::Int(claim, kSleeves), 0);
    const int64_t hard = std::max<int64_t>(JsonFields::Int(claim, kHardCovers), 0);
    Json& covers = HuntRoutes::Covers(*call.user);
    covers[kSleeves] = JsonFields::Int(covers, kSleeves) + sleeves;
    covers[kHardCovers] = JsonFields::Int(covers, kHardCovers) + hard;
    // The time is kept twice: clm_t is text in the record the client receives, while huntClaims is
    // what SecondsToClaim reads for the next claim. Both must be set together.
    covers["clm_t"] = BackendState::IsoTime(call.now);
    call.state.huntClaims[call.user->Id()] = call.now;
    return BackendReply::Json(call, 200, "Covers claimed.", {{"data", {{kSleeves, sleeves}, {kHardCovers, hard}}}}, true);
}

// One cover per call, of the kind the user's live lock needs, and only one the user has.
BackendReply Reduce(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return BackendReply::Json(call, 400, "The request body is not readable.");
    const Json& attributes = JsonFields::Object(body, "attributes");
    // The default of -1 makes a missing field differ from 0, so the body has to name both kinds: 1
    // and 0 or 0 and 1 pass, a lone 1 is refused.
    const int64_t sleeves = JsonFields::Int(attributes, kSleeves, -1), hard = JsonFields::Int(attributes, kHardCovers, -1);
    const char* kind = sleeves == 1 && hard == 0 ? kSleeves : sleeves == 0 && hard == 1 ? kHardCovers : nullptr;
    if (!kind) return BackendReply::Json(call, 400, "Use exactly one cover.");
    auto lock = call.state.huntLocks.find(call.user->Id());
    // The lock must be live, not yet captured and of the same kind. A lock ends in the very second
    // of expiresAt, as it does in Lock and Capture.
    if (lock == call.state.huntLocks.end() || lock->second.expiresAt <= call.now || lock->second.captured ||
        lock->second.coverKind != kind)
        return BackendReply::Json(call, 400, "No card is waiting for this cover.");
    Json& covers = HuntRoutes::Covers(*call.user);
    const int64_t held = JsonFields::Int(covers, kind);
    if (held < 1) return BackendReply::Json(call, 400, "You have no covers of this kind.");
    covers[kind] = held - 1;
    return BackendReply::Json(call, 200, "Cover used.", {{"data", Json::array()}, {"count", 0}}, true);
}

BackendReply Venues(BackendCall& call) {
    const std::optional<double> lat = HuntRoutes::StrictNumber(call.Capture(1));
    const std::optional<double> lng = HuntRoutes::StrictNumber(call.Capture(2));
    if (!lat || !lng || std::fabs(*lat) > 90 || std::fabs(*lng) > 180)
        return BackendReply::Json(call, 400, "The position is not a latitude and longitude.");
    const Json& hunt = Hunt(call.state);
    const Json& centre = JsonFields::Object(hunt, "centre");
    const double centreLat = Number(centre, "lat"), centreLng = Number(centre, "lng");
    const double reachKm = Number(hunt, "venue_radius_km", 5);
    Json list = Json::array();
    const Json& venues = ListOf(hunt, "venues");
    for (size_t i = 0; i < venues.size(); ++i) {
        const Json& venue = venues[i];
        // Venues are seeded as metres north and east of the hunt's centre. A degree of longitude
        // shrinks with the cosine of the latitude, so at 60 degrees the same metres east span
        // twice as many degrees as they would at the equator.
        const double vLat = centreLat + Number(venue, "north_m") / HuntRoutes::kMetresPerDegree;
        const double vLng = centreLng + Number(venue, "east_m") /
                                                (HuntRoutes::kMetresPerDegree * std::cos(centreLat * kPi / 180));
        // Distance is measured from the caller's position, not from the centre, so a caller far
        // from the hunt gets an empty list.
        if (KmBetween(*lat, *lng, vLat, vLng) > reachKm) continue;
        const std::optional<int64_t> endsAt = OpenUntil(venue, call.now);
        if (!endsAt) continue;
        auto issued = call.state.huntIssued.find({call.user->Id(), JsonFields::Text(venue, "id")});
        // The index is the venue's place in the full seeded list, so its numbers stay the same
        // whichever other venues are closed or out of reach.
        list.push_back(VenueRecord(venue, i, vLat, vLng, *endsAt, issued == call.state.huntIssued.end() ? 0 : issued->second));
    }
    return BackendReply::Json(call, 200, "Success", {{"data", list}});
}

// The generator changes with each draw and is not safe to share, so each thread seeds and keeps
// its own.
std::mt19937& Random() {
    static thread_local std::mt19937 random{std::random_device{}()};
    return random;
}

// Every card any venue offers: the pool of the instant venues.
std::vector<std::string> AllPools(const BackendState& state) {
    // Repeats are dropped, so a card offered by several venues is no likelier to be drawn at an
    // instant venue than any other.
    std::vector<std::string> pool;
    for (const Json& venue : ListOf(Hunt(state), "venues"))
        for (const Json& card : ListOf(venue, "cards"))
            if (card.is_string() && std::find(pool.begin(), pool.end(), card.get<std::string>()) == pool.end())
                pool.push_back(card.get<std::string>());
    return pool;
}

// A venue a lock or a capture may name: a listed one while its window is open,
// or one of the user's own instant venues before it ends.
struct OpenVenue {
    int64_t limit = 1;
    std::vector<std::string> pool;
};

std::optional<OpenVenue> FindOpenVenue(const BackendState& state, const std::string& userId, const std::string& id,
                                       int64_t now) {
    for (const Json& venue : ListOf(Hunt(state), "venues")) {
        if (JsonFields::Text(venue, "id") != id) continue;
        // A listed venue that is closed ends the search at once; the instant venues are not tried
        // for its id.
        if (!OpenUntil(venue, now)) return std::nullopt;
        OpenVenue open{JsonFields::Int(venue, "limit_per_user", 1), {}};
        // Repeats stay in this pool, so a card listed twice at a venue is twice as likely to be
        // drawn there.
        for (const Json& card : ListOf(venue, "cards"))
            if (card.is_string()) open.pool.push_back(card.get<std::string>());
        return open;
    }
    auto set = state.huntInstant.find(userId);
    // The user's instant venues share one end time, so they all close together.
    if (set == state.huntInstant.end() || set->second.endsAt <= now) return std::nullopt;
    for (const Json& venue : set->second.venues)
        if (JsonFields::Text(venue, "id") == id)
            return OpenVenue{JsonFields::Int(venue, "limit_per_user", 1), AllPools(state)};
    return std::nullopt;
}

// Uses find, not the index operator, so asking about a venue the user has never captured at gives
// 0 without adding an entry.
int64_t Issued(const BackendState& state, const std::string& userId, const std::string& venueId) {
    auto it = state.huntIssued.find({userId, venueId});
    return it == state.huntIssued.end() ? 0 : it->second;
}

Json LockedCard(const BackendState& state, const CardMeta& meta) {
    ::Card card = state.cards.CatalogueCard(meta);
    card.id = meta.id;  // the id the capture names
    return platform::ToJsonValue(card);
}

// A card of the venue held for the user for three minutes. A live lock at the
// same venue answers its card again; a lock elsewhere gives way to this one.
BackendReply Lock(BackendCall& call) {
    const std::string venueId = call.Capture(1);
    const std::string userId = call.user->Id();
    const std::optional<OpenVenue> venue = FindOpenVenue(call.state, userId, venueId, call.now);
    if (!venue) return BackendReply::Json(call, 400, "This venue is not open for you now.");
    if (Issued(call.state, userId, venueId) >= venue->limit)
        return BackendReply::Json(call, 400, "You have taken every card this venue gives you.");
    // Asking again at the same venue returns the held card, so repeated calls cannot be used to
    // draw a better one, and they do not extend the lock either. When the held card is no longer
    // in the catalogue, the code goes on to a new draw.
    auto held = call.state.huntLocks.find(userId);
    if (held != call.state.huntLocks.end() && held->second.venueId == venueId && !held->second.captured &&
        held->second.expiresAt > call.now)
        if (const CardMeta* meta = call.state.cards.Meta(held->second.metaId))
            return BackendReply::Json(call, 200, "Card locked.", {{"data", LockedCard(call.state, *meta)}});
    std::vector<const CardMeta*> pool;
    // Ids the catalogue does not know are skipped. The empty check that follows is needed because
    // size() - 1 would wrap around on an empty pool.
    for (const std::string& id : venue->pool)
        if (const CardMeta* meta = call.state.cards.Meta(id)) pool.push_back(meta);
    if (pool.empty()) return BackendReply::Json(call, 400, "This venue has no cards to give.");
    const CardMeta* meta = pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(Random())];
    // The assignment replaces any earlier lock, so a user holds at most one. The card's type fixes
    // the cover now: type 0 needs a sleeve, every other type a hard cover, and Reduce and Capture
    // go by the stored kind.
    call.state.huntLocks[userId] = {venueId, meta->id, meta->type == 0 ? kSleeves : kHardCovers,
                                    call.now + kLockSeconds, false};
    return BackendReply::Json(call, 200, "Card locked.", {{"data", LockedCard(call.state, *meta)}});
}

// The locked card becomes the user's: one cover of its kind spent, a copy made,
// the venue's count and the user's card count raised, the lock marked taken,
// all in the one saved change. The same capture again answers 200 and changes nothing.
BackendReply Capture(BackendCall& call) {
    const std::string venueId = call.Capture(1), cardId = call.Capture(2);
    const std::string userId = call.user->Id();
    auto held = call.state.huntLocks.find(userId);
    // Both ids in the path must match the lock, so a client cannot name a card other than the one
    // drawn for it.
    if (held == call.state.huntLocks.end() || held->second.venueId != venueId || held->second.metaId != cardId)
        return BackendReply::Json(call, 400, "This card is not locked for you here.");
    HuntLock& lock = held->second;
    // Tested before the expiry, so a client that lost the first answer can still repeat the
    // capture after the lock has run out. It works until another Lock replaces the entry.
    if (lock.captured) return BackendReply::Json(call, 200, "Card captured.", {{"data", "captured"}});
    if (lock.expiresAt <= call.now) return BackendReply::Json(call, 400, "The lock on this card has run out.");
    // The venue and its limit are checked again because a window can close, or an instant venue
    // end, between the lock and the capture.
    const std::optional<OpenVenue> venue = FindOpenVenue(call.state, userId, venueId, call.now);
    if (!venue) return BackendReply::Json(call, 400, "This venue is not open for you now.");
    if (Issued(call.state, userId, venueId) >= venue->limit)
        return BackendReply::Json(call, 400, "You have taken every card this venue gives you.");
    const CardMeta* meta = call.state.cards.Meta(cardId);
    if (!meta) return BackendReply::Json(call, 400, "This card is not locked for you here.");
    Json& covers = HuntRoutes::Covers(*call.user);
    // The count is read before anything changes. This is the last check, so a refusal leaves
    // covers, copies and counts untouched.
    const int64_t have = JsonFields::Int(covers, lock.coverKind.c_str());
    if (have < 1) return BackendReply::Json(call, 400, "You have no covers of this kind.");

    covers[lock.coverKind] = have - 1;
    CardCopy copy;
    copy.id = BackendState::NewId();
    copy.metaId = meta->id;
    // Serials run per catalogue card: when the last copy of this card has number 41, the new one
    // gets 42.
    copy.serialNo = call.state.LastSerial(meta->id) + 1;
    copy.acquiredAt = call.now;
    copy.source = "card_hunter";
    call.state.cards.owned[userId].push_back(std::move(copy));
    // Raising the count is what makes the limit checks in Lock and Capture refuse once the venue
    // has given all it may.
    call.state.huntIssued[{userId, venueId}] = Issued(call.state, userId, venueId) + 1;
    Json& score = call.user->record["score"];
    score["cards"] = score.value("cards", 0) + 1;
    // lock is a reference into huntLocks, so this marks the stored entry; with it set, Lock at
    // this venue no longer offers the held card again.
    lock.captured = true;
    return BackendReply::Json(call, 200, "Card captured.", {{"data", "captured"}}, true);
}

// One to three venues a few dozen metres around where the user stands, ending
// 15 minutes on; until they end the same set answers, wherever the user asks from.
BackendReply InstantVenues(BackendCall& call) {
    const std::optional<double> lat = HuntRoutes::StrictNumber(call.Capture(1));
    const std::optional<double> lng = HuntRoutes::StrictNumber(call.Capture(2));
    if (!lat || !lng || std::fabs(*lat) > 90 || std::fabs(*lng) > 180)
        return BackendReply::Json(call, 400, "The position is not a latitude and longitude.");
    const std::string userId = call.user->Id();
    HuntInstantSet& set = call.state.huntInstant[userId];
    // A new set is made only once the old one has ended. Until then the position in the request is
    // checked but has no effect on the answer.
    if (set.endsAt <= call.now) {
        set.endsAt = call.now + kInstantSeconds;
        set.venues = Json::array();
        const Json& settings = JsonFields::Object(Hunt(call.state), "settings");
        const double radius = std::max<double>(JsonFields::Int(settings, "instant_radius_in_meters", 100), 1);
        std::uniform_int_distribution<int> count(1, kMaxInstantVenues);
        std::uniform_real_distribution<double> turn(0, 2 * kPi), metres(20, 60);
        // With no cards in the hunt there are no instant venues, as they could give nothing. The
        // empty set still stands for the full 15 minutes.
        const int n = AllPools(call.state).empty() ? 0 : count(Random());
        for (int i = 0; i < n; ++i) {
            const double bearing = turn(Random()), away = metres(Random());
            // The bearing is measured from north: 0 moves the venue north, a quarter turn moves it
            // east. With a distance of 20 to 60 metres, no venue lies exactly on the user.
            const double vLat = *lat + away * std::cos(bearing) / HuntRoutes::kMetresPerDegree;
            // Near the poles the cosine goes to 0; the floor of 0.01 keeps the division finite.
            const double vLng = *lng + away * std::sin(bearing) /
                                               (HuntRoutes::kMetresPerDegree * std::max(std::cos(*lat * kPi / 180), 0.01));
            // Each venue gets a fresh id, so its issued count starts at 0 and the limit of one
            // card applies to this set alone, not to later ones.
            Json venue = {{"id", "iv_" + BackendState::NewId()},
                          {"name", "Instant card"},
                          {"addr", "Instant card " + std::to_string(i + 1)},
                          {"radius", radius},
                          {"limit_per_user", 1}};
            set.venues.push_back(VenueRecord(venue, i, vLat, vLng, set.endsAt, 0));
            // VenueRecord derives the picture's name from the id; these ids are new each time, so
            // all instant venues share one picture instead.
            set.venues.back()["properties"]["img_url"] = std::string(kBasePlaceholder) + "/images/venues/instant.png";
        }
    }
    // The counts are filled into a copy, since captures change them while the stored set stays as
    // made. After a capture the same venue is answered with a count of 1.
    Json list = set.venues;
    for (Json& venue : list) venue["issued_cards_count"] = Issued(call.state, userId, JsonFields::Text(venue, "id"));
    return BackendReply::Json(call, 200, "Success", {{"data", list}});
}

BackendReply Settings(BackendCall& call) {
    // This object fixes which keys are sent and of what type, and its values stand in for whatever
    // the seed lacks.
    Json data = {{"id", 0},
                 {"key", ""},
                 {"style", ""},
                 {"instant_cards_enabled", false},
                 {"instant_radius_in_meters", 0},
                 {"instant_time_in_sec", 0},
                 {"isLastCard", false},
                 {"venue_disable_time_in_sec", 0}};
    const Json& seeded = JsonFields::Object(Hunt(call.state), "settings");
    // A seeded value is taken only for a key listed above and when its type fits. Whole numbers
    // are compared as a group because the JSON library keeps signed and unsigned ones as separate
    // types: a parsed 100 would otherwise not fit the default 0. A 100 written as text is ignored.
    for (auto it = data.begin(); it != data.end(); ++it)
        if (auto found = seeded.find(it.key());
            found != seeded.end() && (found->type() == it->type() || (found->is_number_integer() && it->is_number_integer())))
            *it = *found;
    return BackendReply::Json(call, 200, "Success", {{"data", data}});
}

// The static map: the area around center at zoom (Web-map metres per pixel at
// the equator, halved per zoom step and per scale), drawn from the world-fixed
// street grid in the hunt's own projection (the same metres per degree on both axes).
BackendReply StaticMap(BackendCall& call, const std::string& key) {
    auto refuse = [](int status, const char* why) { return BackendReply::Bytes(status, "text/plain", why); };
    // Without a configured key each request is refused, even one that sends no key itself.
    if (key.empty() || call.Query("key") != key) return refuse(403, "The key is not valid for this service.");
    const std::string center = call.Query("center");
    const size_t comma = center.find(',');
    const std::optional<double> lat = comma == std::string::npos ? std::nullopt : HuntRoutes::StrictNumber(center.substr(0, comma));
    const std::optional<double> lng = comma == std::string::npos ? std::nullopt : HuntRoutes::StrictNumber(center.substr(comma + 1));
    if (!lat || !lng || std::fabs(*lat) > 90 || std::fabs(*lng) > 180) return refuse(400, "center must be lat,lng.");
    // Reads a whole number that fills the entire text and lies within low and high; "12px", an
    // empty text and an overflowing number all give nothing.
    auto whole = [](const std::string& text, int low, int high) -> std::optional<int> {
        int value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
        return value;
    };
    const std::optional<int> zoom = whole(call.Query("zoom"), 0, HuntRoutes::kMaxZoom);
    // Scale may be left out and then counts as 1; zoom and size are required.
    const std::optional<int> scale = whole(call.Query("scale").empty() ? "1" : call.Query("scale"), 1, 2);
    const std::string size = call.Query("size");
    const size_t by = size.find('x');
    const std::optional<int> width = by == std::string::npos ? std::nullopt : whole(size.substr(0, by), 1, HuntRoutes::kMaxMapSize);
    const std::optional<int> height = by == std::string::npos ? std::nullopt : whole(size.substr(by + 1), 1, HuntRoutes::kMaxMapSize);
    if (!zoom || !scale || !width || !height) return refuse(400, "zoom 0..21, scale 1 or 2 and size up to 1280x1280.");
    // Each zoom step halves the metres per pixel: zoom 17 gives 156543.03392 / 131072, about 1.19,
    // and scale 2 about 0.60.
    const double metresPerPixel = 156543.03392 / std::pow(2.0, *zoom) / *scale;
    // Scale doubles the pixels while halving the metres each one covers, so scale 2 shows the same
    // area in finer detail.
    const int w = *width * *scale, h = *height * *scale;
    // The picture is placed by its top left corner, half its width west and half its height north
    // of the centre. At 1.19 metres per pixel a map 640 wide starts about 382 metres west.
    const double west = *lng * HuntRoutes::kMetresPerDegree - w / 2.0 * metresPerPixel;
    const double north = *lat * HuntRoutes::kMetresPerDegree + h / 2.0 * metresPerPixel;
    BackendReply reply = BackendReply::Bytes(200, "image/png", {});
    // Drawing is left to this callback. It captures plain numbers by value, so it needs neither
    // the call nor the state when it runs, and it replaces the whole prepared reply, with a 500
    // when no picture comes back.
    reply.outsideLock = [west, north, metresPerPixel, w, h](BackendReply& out) {
        std::string png = artwork::StreetMapPng(west, north, metresPerPixel, w, h);
        out = png.empty() ? BackendReply::Bytes(500, "text/plain", "map unavailable") : BackendReply::Bytes(200, "image/png", png);
    };
    return reply;
}

}  // namespace

// Returns a reference into the user's record, so callers change the stored counts directly. A
// missing or misshapen combo is replaced and a count that is not a whole number is set to 0, which
// means that even a plain read may alter the record.
Json& HuntRoutes::Covers(UserAccount& user) {
    Json& combo = user.record["combo"];
    if (!combo.is_object()) combo = Json::object();
    for (const char* kind : {kSleeves, kHardCovers})
        if (!combo.contains(kind) || !combo[kind].is_number_integer()) combo[kind] = 0;
    return combo;
}

int64_t HuntRoutes::SecondsToClaim(const BackendState& state, const std::string& userId, int64_t now) {
    auto last = state.huntClaims.find(userId);
    if (last == state.huntClaims.end()) return 0;
    // A negative period counts as 0, which makes the claim ready at any time after the last one.
    const int64_t period = std::max<int64_t>(JsonFields::Int(JsonFields::Object(Hunt(state), "claim"), "period_seconds", kDay), 0);
    // A claim at 1000 with a period of 86400 leaves 1000 + 86400 - 50000 = 37400 seconds at time
    // 50000, and never less than 0.
    return std::max<int64_t>(last->second + period - now, 0);
}

// Reads a plain decimal: an optional sign, digits and at most one dot. Exponents, spaces, "nan"
// and "inf" are refused before from_chars sees them, so callers need only check the range.
std::optional<double> HuntRoutes::StrictNumber(std::string_view text) {
    if (text.empty() || text.size() > 32) return std::nullopt;
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    bool digits = false, dot = false;
    for (size_t k = i; k < text.size(); ++k) {
        if (text[k] >= '0' && text[k] <= '9') digits = true;
        else if (text[k] == '.' && !dot) dot = true;
        else return std::nullopt;
    }
    // Refuses a text with no digit at all, such as "-" or ".".
    if (!digits) return std::nullopt;
    // from_chars takes a leading minus but no plus, so the plus is cut off: "+4.5" is read as 4.5.
    if (text[0] == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Binds each handler to its configured address and skips those left empty. The bracketed groups in
// the patterns match one path segment each, and the handlers read them by number through
// call.Capture, so a change to a pattern's groups must be matched in its handler.
void HuntRoutes::Register(BackendServer& server) {
    const ServiceConfig& c = server.config();
    auto literal = [](const std::string& path) { return BackendServer::Literal(path); };
    if (std::string path = c.PathOf("GetUserDetails"); !path.empty())
        server.Add("GET", literal(path), HeaderSet::Generic, Stamp::Int32, Consumables);
    if (std::string path = c.PathOf("storeUrl"); !path.empty())
        server.Add("GET", literal(path), HeaderSet::Generic, Stamp::Int32, CoversStore);
    if (std::string path = c.PathOf("ClaimCovers"); !path.empty())
        server.Add("GET", literal(path), HeaderSet::Generic, Stamp::Text, Claim);
    if (std::string path = c.PathOf("ReduceCoversToUser"); !path.empty())
        server.Add("POST", literal(path), HeaderSet::Generic, Stamp::Int32, Reduce);
    // The address ends where the latitude begins.
    if (std::string path = c.PathOf("GetFeaturePoints"); !path.empty())
        server.Add("GET", literal(path) + "/([^/]+)/([^/]+)", HeaderSet::Generic, Stamp::Int64, Venues);
    if (std::string path = c.PathOf("CardHunterUserInstantCardVenu"); !path.empty())
        server.Add("GET", literal(path) + "/([^/]+)/([^/]+)", HeaderSet::Generic, Stamp::Int64, InstantVenues);
    if (std::string path = c.PathOf("LockCard"); !path.empty())
        server.Add("GET", literal(path) + "/([^/]+)/card", HeaderSet::Generic, Stamp::Int64, Lock);
    // Group 1 is the venue and group 2 the card, which the handler compares with the user's lock.
    if (std::string path = c.PathOf("CaptureCard"); !path.empty())
        server.Add("POST", literal(path) + "/([^/]+)/card/([^/]+)/capture", HeaderSet::Generic, Stamp::Int32, Capture);
    if (std::string path = c.PathOf("CardHunterSettings"); !path.empty())
        server.Add("GET", literal(path), HeaderSet::Generic, Stamp::Int64, Settings);
    // A web service of its own: no bearer, only its key.
    if (std::string path = c.PathOf("staticMapUrl"); !path.empty())
        server.Add("GET", literal(path), HeaderSet::Headerless, Stamp::Text,
                   [key = c.staticMapKey()](BackendCall& call) { return StaticMap(call, key); });
}

}  // namespace backend
