#include "tools/backend/RewardRoutes.h"

#include "tools/backend/BackendServer.h"
#include "tools/backend/JsonFields.h"

namespace backend {
namespace {

using platform::Json;

int64_t Balance(const Json& holder, const char* key) {
    return holder.is_object() ? JsonFields::Int(holder, key) : 0;
}

// Moves the offer wall's balance, else the video network's, into the coins. A
// claim with nothing left (a retry of one that went through) changes nothing and
// answers the scores as they stand.
BackendReply Claim(BackendCall& call) {
    Json& record = call.user->record;
    Json& score = record["score"];
    const int64_t wall = Balance(score, "tap_joy_balence");
    const int64_t video = Balance(record, "adColony_balence");
    int64_t moved = 0;
    if (wall > 0) {
        moved = wall;
        score["tap_joy_balence"] = 0;
    } else if (video > 0) {
        moved = video;
        record["adColony_balence"] = 0;
    }
    if (moved > 0) score["coins"] = JsonFields::Int(score, "coins") + moved;
    Json data = {{"level_updated", false}, {"score", score}};
    return BackendReply::Json(call, 200, moved > 0 ? "Coins claimed." : "Nothing to claim.", {{"data", data}},
                              moved > 0);
}

}  // namespace

void RewardRoutes::Register(BackendServer& server) {
    const std::string path = server.config().PathOf("remoteConfigURLForVideoAdClaim");
    if (path.empty()) return;
    server.Add("GET", BackendServer::Literal(path), HeaderSet::Generic, Stamp::Text, Claim);
}

}  // namespace backend
