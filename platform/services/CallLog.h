#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace platform {

// One call the app made on an outside service.
struct ServiceCall {
    std::string method;
    std::vector<std::string> args;
    Json payload;  // structured arguments (event parameters, user info), null when none
};

inline Json ToJsonObject(const std::map<std::string, std::string>& values) {
    Json out = Json::object();
    for (const auto& [k, v] : values) out[k] = v;
    return out;
}

// What a sandbox was asked, in order, for tests to assert on. A long run keeps
// only the latest calls, so the app's memory does not grow with every event.
class CallLog {
public:
    static constexpr size_t kMaxCalls = 10000;

    void Record(std::string method, std::vector<std::string> args = {}, Json payload = nullptr) {
        if (calls_.size() >= kMaxCalls)
            calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(kMaxCalls / 2));
        calls_.push_back({std::move(method), std::move(args), std::move(payload)});
    }
    const std::vector<ServiceCall>& Calls() const { return calls_; }
    std::vector<ServiceCall> Calls(const std::string& method) const {
        std::vector<ServiceCall> out;
        for (const auto& c : calls_)
            if (c.method == method) out.push_back(c);
        return out;
    }
    size_t Count(const std::string& method) const { return Calls(method).size(); }
    // The last call of that method; an empty call when there was none.
    ServiceCall Last(const std::string& method) const {
        for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
            if (it->method == method) return *it;
        return {};
    }
    void Clear() { calls_.clear(); }

private:
    std::vector<ServiceCall> calls_;
};

}  // namespace platform
