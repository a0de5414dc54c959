#include "tools/backend/MediaRoutes.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "tools/backend/BackendServer.h"
#include "tools/backend/GeneratedImages.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/LogoArchive.h"
#include "tools/backend/RoutePattern.h"
#include "tools/artwork/Artwork.h"

namespace backend {
namespace {

using platform::Json;

constexpr size_t kImageCacheSize = 256;
// Picture names are paths of the app's own folders and ids; longer ones are not drawn.
constexpr size_t kMaxImageName = 160;

struct Size {
    int width;
    int height;
};

// Pictures are sized by the folder they are asked from.
Size SizeFor(std::string_view path) {
    if (path.rfind("banners/", 0) == 0) return {1024, 400};
    if (path.rfind("logos/", 0) == 0) return {128, 128};
    if (path.rfind("cards/", 0) == 0) return {256, 360};
    return {256, 256};
}

// A catalogue card as its picture shows it: the frame by print run, inserts as specials.
artwork::CardFace FaceOf(const CardMeta& meta) {
    artwork::CardFace face;
    face.playerName = meta.name;
    static const std::map<std::string, std::string> kShort = {
        {"goalkeeper", "GK"}, {"defender", "DEF"}, {"midfielder", "MID"}, {"forward", "FWD"}};
    auto position = kShort.find(meta.position);
    face.position = position == kShort.end() ? meta.position : position->second;
    face.teamName = meta.teamName;
    face.teamPrimary = artwork::ColourOf(meta.teamName);
    face.teamSecondary = artwork::SecondColourOf(meta.teamName);
    int run = 0;
    for (char c : meta.printRun) run = c >= '0' && c <= '9' && run < 1000000 ? run * 10 + (c - '0') : run;
    face.printRun = run >= 99999 ? 0 : run;
    face.rarity = face.printRun == 0 ? 0 : face.printRun <= 10 ? 3 : face.printRun <= 50 ? 2 : 1;
    face.special = meta.type == 1;
    face.specialType = meta.groupName;
    return face;
}

// The teams' ids and names, in the list's order.
std::pair<std::vector<int>, std::vector<std::string>> Teams(const Json& teams) {
    std::pair<std::vector<int>, std::vector<std::string>> out;
    for (const Json& team : teams)
        if (team.is_object() && team.contains("id") && team["id"].is_number_integer()) {
            out.first.push_back(team["id"].get<int>());
            out.second.push_back(team.contains("name") && team["name"].is_string() ? team["name"].get<std::string>() : "");
        }
    return out;
}

// The team's name for a logo named "<team id>_logo"; the logo's own name when no team has that id.
std::string TeamName(const BackendState& state, const std::string& logo) {
    const std::string id = logo.substr(0, logo.find('_'));
    auto [ids, names] = Teams(state.teams);
    for (size_t i = 0; i < ids.size(); ++i)
        if (std::to_string(ids[i]) == id && !names[i].empty()) return names[i];
    return logo;
}

// A pack's or box's name as its art prints it: "pack_legends" and "pm_legends" read "LEGENDS".
std::string BrandOf(std::string name) {
    for (const char* prefix : {"pack_", "box_", "pm_", "bx_"})
        if (name.rfind(prefix, 0) == 0 && name.size() > std::string_view(prefix).size()) {
            name.erase(0, std::string_view(prefix).size());
            break;
        }
    for (char& c : name) c = c == '_' ? ' ' : c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return name;
}

// The store's pictures by their names: "pm_<kind>_<part>" packs ("pm_<kind>_banner" the
// pack's emblem), "bx_<kind>_<n>" boxes, "cb_<size>" coin bundles and "brand_<name>" brand marks.
std::string StoreArt(const std::string& item) {
    auto kind = [&item](size_t from) { return BrandOf(item.substr(from, item.find('_', from) - from)); };
    const std::string_view banner = "_banner";
    if (item.rfind("pm_", 0) == 0 && item.size() > banner.size() && item.compare(item.size() - banner.size(), banner.size(), banner) == 0)
        return artwork::BadgePng(kind(3), 256, 256);
    if (item.rfind("pm_", 0) == 0) return artwork::PackPng(kind(3), "CARD PACK", artwork::ColourOf(kind(3)), 256, 360);
    if (item.rfind("bx_", 0) == 0) return artwork::BoxPng(kind(3), "CARD BOX", artwork::ColourOf(kind(3)), 256, 256);
    if (item.rfind("cb_", 0) == 0) return artwork::ArtPng(artwork::Art::Coins, item, 256, 256);
    if (item.rfind("brand_", 0) == 0) return artwork::BadgePng(kind(6), 256, 256);
    return {};
}

// How to draw the art for an image path, read from the state now and drawn
// later without it: cards (fronts, thumbnails, backs), packs, boxes,
// collections, logos, avatars, banners and the store's pictures. Empty (or a
// drawing of nothing) for other paths and unknown cards.
using Drawing = std::function<std::string()>;
Drawing ArtFor(const std::string& name, const BackendState& state) {
    std::string stem = name.substr(0, name.find_last_of('.'));
    auto after = [&stem](const char* prefix) -> std::optional<std::string> {
        const std::string p = prefix;
        if (stem.rfind(p, 0) != 0 || stem.size() == p.size() || stem.find('/', p.size()) != std::string::npos) return std::nullopt;
        return stem.substr(p.size());
    };
    auto card = [&state](const std::string& id) { return state.cards.Meta(id); };
    auto front = [](const CardMeta& meta, int w, int h) -> Drawing {
        return [face = FaceOf(meta), w, h] { return artwork::CardFrontPng(face, w, h); };
    };
    if (auto id = after("cards/thumbs/"))
        if (const CardMeta* meta = card(*id)) return front(*meta, 128, 180);
    if (auto id = after("cards/backs/"))
        if (const CardMeta* meta = card(*id)) return [face = FaceOf(*meta)] { return artwork::CardBackPng(face, 256, 360); };
    if (auto id = after("cards/"))
        if (const CardMeta* meta = card(*id)) return front(*meta, 256, 360);
    if (auto pack = after("packs/"))
        return [b = BrandOf(*pack)] { return artwork::PackPng(b, "CARD PACK", artwork::ColourOf(b), 256, 360); };
    if (auto box = after("boxes/"))
        return [b = BrandOf(*box)] { return artwork::BoxPng(b, "CARD BOX", artwork::ColourOf(b), 256, 256); };
    // The home's card pictures ("thumb_<n>") show the catalogue's n-th card.
    if (auto n = after("cards/thumb_"); n && !state.cards.metas.empty() && n->size() < 6 &&
                                        n->find_first_not_of("0123456789") == std::string::npos && !n->empty())
        return front(state.cards.metas[std::stoul(*n) % state.cards.metas.size()], 256, 360);
    if (auto id = after("cards/collections/")) return [id = *id] { return artwork::ArtPng(artwork::Art::Emblem, id, 256, 256); };
    if (auto id = after("cards/groups/"))
        return [id = *id] { return artwork::ArtPng(artwork::Art::Emblem, "group/" + id, 256, 256); };
    if (auto logo = after("logos/")) return [team = TeamName(state, *logo)] { return artwork::BadgePng(team, 128, 128); };
    if (auto avatar = after("avatars/"))
        return [avatar = *avatar] { return artwork::ArtPng(artwork::Art::Avatar, avatar, 256, 256); };
    for (const char* wide : {"banners/", "backgrounds/", "news/"})
        if (auto picture = after(wide)) {
            const Size size = SizeFor(stem);
            return [picture = *picture, size] { return artwork::ArtPng(artwork::Art::Banner, picture, size.width, size.height); };
        }
    if (auto item = after("store/")) return [item = *item] { return StoreArt(item); };
    return {};
}

// The pictures drawn so far, by name; shared by the requests, which draw outside the state's lock.
BackendReply Picture(const std::string& png) {
    if (png.empty()) return BackendReply::Bytes(500, "text/plain", "image unavailable");
    return BackendReply::Bytes(200, "image/png", png);
}

class PictureCache {
public:
    std::optional<std::string> Find(const std::string& name) {
        std::lock_guard lock(mutex_);
        auto it = pictures_.find(name);
        if (it == pictures_.end()) return std::nullopt;
        return it->second;
    }
    void Keep(const std::string& name, const std::string& png) {
        std::lock_guard lock(mutex_);
        if (pictures_.size() >= kImageCacheSize) pictures_.clear();
        pictures_.emplace(name, png);
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::string> pictures_;
};

}  // namespace

void MediaRoutes::Register(BackendServer& server) {
    std::string teams = server.config().PathOf("remoteConfigURLForTeamsList");
    const std::string archivePath = teams + "/logos.zip";

    // The teams list and its downloads carry no header of any kind.
    server.Add("GET", BackendServer::Literal(teams) + RoutePattern(Route::TeamsArchive), HeaderSet::Headerless, Stamp::Text,
               [archivePath](BackendCall& call) {
                   Json data = {{"zip_url", std::string(kBasePlaceholder) + archivePath},
                                {"list", call.state.teams},
                                {"zip_last_modified_time", call.state.teamsStamp}};
                   return BackendReply::Json(call, 200, "Success", {{"data", data}});
               });

    auto archive = std::make_shared<std::pair<std::string, std::string>>();  // (stamp, bytes)
    server.Add("GET", BackendServer::Literal(archivePath), HeaderSet::Headerless, Stamp::Text, [archive](BackendCall& call) {
        if (archive->second.empty() || archive->first != call.state.teamsStamp) {
            auto [ids, names] = Teams(call.state.teams);
            *archive = {call.state.teamsStamp, LogoArchive::Build(ids, names)};
        }
        if (archive->second.empty()) return BackendReply::Bytes(500, "text/plain", "archive unavailable");
        return BackendReply::Bytes(200, "application/zip", archive->second);
    });

    // Any name under /images/ is a picture; the extension does not matter. What
    // to draw is read under the state's lock, the drawing done outside it.
    auto cache = std::make_shared<PictureCache>();
    server.Add("GET", "/images/([A-Za-z0-9_./-]+)", HeaderSet::Headerless, Stamp::Text, [cache](BackendCall& call) {
        std::string name = call.Capture(1);
        if (name.find("..") != std::string::npos || name.size() > kMaxImageName)
            return BackendReply::Bytes(404, "text/plain", "not found");
        if (auto png = cache->Find(name)) return Picture(*png);
        Drawing draw = ArtFor(name, call.state);
        BackendReply reply = BackendReply::Bytes(200, "image/png", {});
        reply.outsideLock = [cache, name, draw = std::move(draw)](BackendReply& out) {
            std::string art = draw ? draw() : std::string();
            if (art.empty()) {
                Size size = SizeFor(name);
                art = GeneratedImages::Png(name, size.width, size.height);
            }
            cache->Keep(name, art);
            out = Picture(art);
        };
        return reply;
    });
}

}  // namespace backend
