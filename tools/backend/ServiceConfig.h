#pragma once

#include <optional>
#include <string>

#include "platform/json/Json.h"

namespace backend {

// What the backend takes from the app's configuration asset: the path each
// service lives under, and the signing key and app id the app signs requests
// with, so both ends read one setting.
class ServiceConfig {
public:
    static std::optional<ServiceConfig> FromJson(const std::string& text, std::string* error = nullptr);
    static std::optional<ServiceConfig> Load(const std::string& path, std::string* error = nullptr);

    // The path of a configured URL without scheme, host and query:
    // "http://127.0.0.1:8080/banners?type=" gives "/banners". Empty when the
    // field is missing, empty or not an http(s) URL.
    std::string PathOf(const std::string& field) const;

    const std::string& signingKey() const { return signingKey_; }
    const std::string& appId() const { return appId_; }
    // The key the static-map service takes; empty when none is configured.
    const std::string& staticMapKey() const { return staticMapKey_; }

    // The configuration text with every http(s) URL pointed at
    // http://127.0.0.1:port, everything else unchanged; nothing when the text
    // is not a JSON object.
    static std::optional<std::string> RewriteForPort(const std::string& text, int port);

private:
    platform::Json fields_;
    std::string signingKey_;
    std::string appId_;
    std::string staticMapKey_;
};

}  // namespace backend
