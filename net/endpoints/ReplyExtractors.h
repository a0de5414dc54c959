#pragma once

#include <functional>
#include <string>
#include <utility>

#include "net/APIHandler.h"
#include "platform/json/JsonRecord.h"

// Payload extractors shared by the store, trade, contest, card-hunt and
// pack-battle families.
namespace API::endpoints {

// pick(reply) on success, an empty payload otherwise.
template <class Reply, class Payload, class Pick>
ReplyHandler<Reply> PayloadOf(std::function<void(bool, const Payload&)> action, Pick pick) {
    return [action = std::move(action), pick](ReplyOutcome outcome, const Reply& reply) {
        if (!action) return;
        if (outcome == ReplyOutcome::Success) action(true, pick(reply));
        else action(false, Payload{});
    };
}

// The reply's data on success.
template <class Reply>
ReplyHandler<Reply> DataOf(std::function<void(bool, const decltype(Reply::data)&)> action) {
    return PayloadOf<Reply, decltype(Reply::data)>(std::move(action),
                                                   [](const Reply& r) -> const auto& { return r.data; });
}

// The whole reply on success.
template <class Reply>
ReplyHandler<Reply> WholeReply(std::function<void(bool, const Reply&)> action) {
    return PayloadOf<Reply, Reply>(std::move(action), [](const Reply& r) -> const Reply& { return r; });
}

// The success flag alone.
template <class Reply>
ReplyHandler<Reply> FlagOf(std::function<void(bool)> action) {
    return [action = std::move(action)](ReplyOutcome outcome, const Reply&) {
        if (action) action(outcome == ReplyOutcome::Success);
    };
}

// The status of a reply text that reads as Reply; 0 when it does not.
template <class Reply>
int32_t StatusOf(const std::string& text) {
    auto reply = platform::FromJson<Reply>(text);
    return reply ? static_cast<int32_t>(reply->status) : 0;
}

}  // namespace API::endpoints
