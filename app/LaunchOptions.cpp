#include "app/LaunchOptions.h"

#include <cstdlib>

const char* LaunchOptions::Usage() {
    return "usage: qorv [--headless] [--data-dir DIR] [--cache-dir DIR] [--config FILE] [--seconds N]\n";
}

LaunchOptions LaunchOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    error.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return o;
        } else if (a == "--cache-dir") {
            if (!value(o.cacheDir)) return o;
        } else if (a == "--config") {
            if (!value(o.configFile)) return o;
        } else if (a == "--seconds") {
            std::string text;
            if (!value(text)) return o;
            char* end = nullptr;
            double s = std::strtod(text.c_str(), &end);
            if (!end || *end != '\0' || !(s >= 0)) {
                error = "--seconds needs a number of seconds, not " + text;
                return o;
            }
            o.seconds = s;
        } else {
            error = "unknown option " + a;
            return o;
        }
    }
    return o;
}
