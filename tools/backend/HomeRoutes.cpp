/*
 * Answers requests for banners, module status, notifications, latest inserts and a paged news
 * feed, plus one POST that marks a notification as read. Register maps configured and fixed paths
 * to the handlers and leaves out a configured route whose path is empty. The handlers take their
 * data from the shared BackendState or from the calling user's account, both reached through
 * BackendCall, and answer in JSON, except Feed, which sends XML or an HTML error page. Only
 * MarkNotification changes stored data.
 */
#include "tools/backend/HomeRoutes.h"

#include <algorithm>
#include <charconv>

#include "tools/backend/BackendServer.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/RssFeed.h"
#include "tools/backend/RoutePattern.h"

namespace backend {
namespace {

using platform::Json;

// The banner kind of the query. A configured address that already ends in
// "?type=" puts the app's own "type=" inside the value; take what follows the
// last "type=".
std::string BannerKind(const httplib::Request& req) {
    // For "?type=type=login" the parameter's value is "type=login" and the result is "login"; a
    // plain "login" has no second "type=" and passes unchanged.
    std::string kind = req.get_param_value("type");
    size_t at = kind.rfind("type=");
    if (at != std::string::npos) kind = kind.substr(at + 5);
    return kind;
}

BackendReply Banners(BackendCall& call) {
    std::string kind = BannerKind(call.request);
    // A kind without banners answers 200 with an empty list, not an error.
    Json list = call.state.banners.value(kind, Json::array());
    return BackendReply::Json(call, 200, "Success", {{"data", list}});
}

BackendReply Modules(BackendCall& call) {
    Json data = {{"available_modules", call.state.modules.value("available_modules", Json::array())},
                 {"modules", call.state.modules.value("modules", Json::array())}};
    // call.now is in seconds, while ts goes out in milliseconds.
    return BackendReply::Json(call, 200, "Success", {{"ts", call.now * 1000}, {"data", data}});
}

// from_chars stops at the first character it cannot use, so the end check is what refuses "12a".
// On a refusal out may already hold the part that was read, here 12, so callers must not use it.
bool ParseCount(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

BackendReply Notifications(BackendCall& call) {
    int page = 0, limit = 0;
    // The path captures are user id, page and limit, in that order. Pages count from 0 and a limit
    // is 1 to 500; a limit of 0 could only give empty pages.
    if (!ParseCount(call.Capture(2), page) || !ParseCount(call.Capture(3), limit) || limit == 0 || limit > 500)
        return BackendReply::Json(call, 400, "Invalid page.");
    if (call.Capture(1) != call.user->Id()) return BackendReply::Json(call, 403, "These notifications belong to another user.");
    const Json& all = call.user->notifications;
    Json list = Json::array();
    // Newest first.
    std::vector<const Json*> sorted;
    // Sorting pointers leaves the stored list in its own order and copies only the records of the
    // asked page. The stable sort keeps notifications with equal times in stored order.
    for (const Json& n : all) sorted.push_back(&n);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Json* a, const Json* b) {
        return JsonFields::Int(*a, "sent_time") > JsonFields::Int(*b, "sent_time");
    });
    // Page 2 with a limit of 20 starts at index 40. A page past the end gives an empty list with
    // status 200.
    for (size_t i = static_cast<size_t>(page) * limit; i < sorted.size() && list.size() < static_cast<size_t>(limit); ++i)
        list.push_back(*sorted[i]);
    return BackendReply::Json(call, 200, "Success", {{"data", list}});
}

BackendReply MarkNotification(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return BackendReply::Json(call, 400, "The request body is not readable.");
    std::string id = JsonFields::Text(body, "notification_id");
    // The body has to name the calling user. The refusals from here on carry the same
    // detail_description and error fields as the success reply.
    if (JsonFields::Text(body, "user_id") != call.user->Id())
        return BackendReply::Json(call, 403, "This notification belongs to another user.",
                                  {{"detail_description", Json::object()}, {"error", "forbidden"}});
    for (Json& n : call.user->notifications) {
        if (JsonFields::Text(n, "id") == id) {
            // Marking a notification that is already read gives the same answer, so a repeated
            // request does no harm.
            n["is_read"] = true;
            return BackendReply::Json(call, 200, "Notification updated.",
                                      {{"detail_description", Json::object()}, {"error", ""}}, true);
        }
    }
    return BackendReply::Json(call, 404, "No such notification.",
                              {{"detail_description", Json::object()}, {"error", "not found"}});
}

BackendReply Inserts(BackendCall& call) {
    return BackendReply::Json(call, 200, "Success", {{"data", call.state.inserts}});
}

BackendReply Feed(BackendCall& call) {
    int page = 1;
    std::string paged = call.Query("paged");
    // Without the parameter the first page, 1, is served. Text that is not a count is passed on as
    // page 0, never as the partly read number ParseCount may have left behind.
    if (!paged.empty() && !ParseCount(paged, page)) page = 0;
    auto xml = RssFeed::Page(call.state.newsChannel, call.state.newsArticles, page);
    if (!xml) return BackendReply::Bytes(404, "text/html; charset=UTF-8", "<html><body><h1>Page not found</h1></body></html>");
    return BackendReply::Bytes(200, "application/rss+xml; charset=UTF-8", *xml);
}

}  // namespace

void HomeRoutes::Register(BackendServer& server) {
    const ServiceConfig& c = server.config();
    auto literal = [](const std::string& path) { return BackendServer::Literal(path); };

    // The login banners are read before anyone signs in.
    if (std::string path = c.PathOf("remoteConfigURLForBanners"); !path.empty())
        server.Add("GET", literal(path),
                   [](const httplib::Request& req) { return BannerKind(req) == "login" ? HeaderSet::Basic : HeaderSet::Generic; },
                   Stamp::Text, Banners);

    // A whole address of the client on the inventory service; any service prefix is accepted.
    server.Add("GET", "(/.*)?" + RoutePattern(Route::ModulesStatus), HeaderSet::Generic, Stamp::Text, Modules);

    // Both notification routes hang on this one address, so an empty setting drops them together.
    if (std::string path = c.PathOf("remoteNotificationURL"); !path.empty()) {
        // The configured address ends where the user id begins.
        server.Add("GET", literal(path) + "/?" + RoutePattern(Route::Notifications), HeaderSet::Generic, Stamp::Text,
                   Notifications);
        // The slash is optional because the configured address may or may not end in one.
        server.Add("POST", literal(path) + "/?", HeaderSet::Generic, Stamp::Text, MarkNotification);
    }
    if (std::string path = c.PathOf("remoteLatestInsertCardsURL"); !path.empty())
        server.Add("GET", literal(path), HeaderSet::Generic, Stamp::Text, Inserts);

    // The news site's feed: a plain page fetch, paged as "?paged=N".
    server.Add("GET", "(/.*)?/feed", HeaderSet::Headerless, Stamp::Text, Feed);
}

}  // namespace backend
