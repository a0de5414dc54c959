#include "tools/backend/ServiceConfig.h"

#include "platform/Files.h"

namespace backend {
namespace {

// Index of the path's first character after "scheme://authority", or npos.
size_t PathStart(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return std::string::npos;
    std::string name = url.substr(0, scheme);
    if (name != "http" && name != "https") return std::string::npos;
    size_t slash = url.find('/', scheme + 3);
    return slash == std::string::npos ? url.size() : slash;
}

}  // namespace

std::optional<ServiceConfig> ServiceConfig::FromJson(const std::string& text, std::string* error) {
    platform::Json parsed;
    if (!platform::ParseJson(text, parsed) || !parsed.is_object()) {
        if (error) *error = "the configuration is not a JSON object";
        return std::nullopt;
    }
    ServiceConfig config;
    config.fields_ = std::move(parsed);
    auto text_of = [&](const char* key) -> std::string {
        auto it = config.fields_.find(key);
        return it != config.fields_.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    config.signingKey_ = text_of("signingKey");
    config.appId_ = text_of("appId");
    config.staticMapKey_ = text_of("staticMapKey");
    if (config.signingKey_.empty()) {
        if (error) *error = "the configuration has no signingKey";
        return std::nullopt;
    }
    return config;
}

std::optional<ServiceConfig> ServiceConfig::Load(const std::string& path, std::string* error) {
    auto text = platform::Files::ReadAll(path);
    if (!text) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    return FromJson(*text, error);
}

std::string ServiceConfig::PathOf(const std::string& field) const {
    auto it = fields_.find(field);
    if (it == fields_.end() || !it->is_string()) return {};
    const std::string& url = it->get_ref<const std::string&>();
    size_t start = PathStart(url);
    if (start == std::string::npos) return {};
    std::string path = url.substr(start);
    size_t query = path.find('?');
    if (query != std::string::npos) path.resize(query);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path == "/" ? std::string() : path;
}

std::optional<std::string> ServiceConfig::RewriteForPort(const std::string& text, int port) {
    platform::Json parsed;
    if (!platform::ParseJson(text, parsed) || !parsed.is_object()) return std::nullopt;
    const std::string origin = "http://127.0.0.1:" + std::to_string(port);
    for (auto& [key, value] : parsed.items()) {
        if (!value.is_string()) continue;
        const std::string& url = value.get_ref<const std::string&>();
        size_t start = PathStart(url);
        if (start == std::string::npos) continue;
        value = origin + url.substr(start);
    }
    return parsed.dump(2) + "\n";
}

}  // namespace backend
