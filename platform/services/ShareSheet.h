#pragma once

#include <functional>
#include <string>

namespace platform {

struct ShareRequest {
    std::string text;
    std::string subject;
    std::string title;      // of the chooser
    std::string imagePath;  // a screenshot to share with the text; empty for text only
};

// The platform's native share sheet.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // done (optional) runs on the main thread with true when something was shared.
    virtual void Share(const ShareRequest& request, std::function<void(bool shared)> done = {}) = 0;
};

}  // namespace platform
