#pragma once

#include <string>

namespace platform {

// The platform's URL opener.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the URL was not opened (its scheme is not http or https).
    virtual bool OpenUrl(const std::string& url) = 0;
};

}  // namespace platform
