#include "tools/backend/MediaRoutes.h"

#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "tools/backend/BackendServer.h"
#include "tools/backend/GeneratedImages.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/LogoArchive.h"

namespace backend {
namespace {

using platform::Json;

constexpr size_t kImageCacheSize = 256;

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

std::vector<int> TeamIds(const Json& teams) {
    std::vector<int> ids;
    for (const Json& team : teams)
        if (team.is_object() && team.contains("id") && team["id"].is_number_integer()) ids.push_back(team["id"].get<int>());
    return ids;
}

}  // namespace

void MediaRoutes::Register(BackendServer& server) {
    std::string teams = server.config().PathOf("remoteConfigURLForTeamsList");
    const std::string archivePath = teams + "/logos.zip";

    // The teams list and its downloads carry no header of any kind.
    server.Add("GET", BackendServer::Literal(teams + "/mobile/teams"), HeaderSet::Headerless, Stamp::Text,
               [archivePath](BackendCall& call) {
                   Json data = {{"zip_url", std::string(kBasePlaceholder) + archivePath},
                                {"list", call.state.teams},
                                {"zip_last_modified_time", call.state.teamsStamp}};
                   return BackendReply::Json(call, 200, "Success", {{"data", data}});
               });

    auto archive = std::make_shared<std::pair<std::string, std::string>>();  // (stamp, bytes)
    server.Add("GET", BackendServer::Literal(archivePath), HeaderSet::Headerless, Stamp::Text, [archive](BackendCall& call) {
        if (archive->second.empty() || archive->first != call.state.teamsStamp)
            *archive = {call.state.teamsStamp, LogoArchive::Build(TeamIds(call.state.teams))};
        if (archive->second.empty()) return BackendReply::Bytes(500, "text/plain", "archive unavailable");
        return BackendReply::Bytes(200, "application/zip", archive->second);
    });

    // Any name under /images/ is a picture; the extension does not matter.
    auto cache = std::make_shared<std::map<std::string, std::string>>();
    server.Add("GET", "/images/([A-Za-z0-9_./-]+)", HeaderSet::Headerless, Stamp::Text, [cache](BackendCall& call) {
        std::string name = call.Capture(1);
        if (name.find("..") != std::string::npos) return BackendReply::Bytes(404, "text/plain", "not found");
        auto it = cache->find(name);
        if (it == cache->end()) {
            if (cache->size() >= kImageCacheSize) cache->clear();
            Size size = SizeFor(name);
            it = cache->emplace(name, GeneratedImages::Png(name, size.width, size.height)).first;
        }
        if (it->second.empty()) return BackendReply::Bytes(500, "text/plain", "image unavailable");
        return BackendReply::Bytes(200, "image/png", it->second);
    });
}

}  // namespace backend
