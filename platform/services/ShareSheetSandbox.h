#pragma once

#include <string>
#include <vector>

#include "platform/services/CallLog.h"
#include "platform/services/ShareSheet.h"

namespace platform {

// Writes what was shared into a folder ("share-1.txt" with the subject and
// text, "share-1.png" with a copy of the image) so it can be seen and checked.
class ShareSheetSandbox : public ShareSheet {
public:
    // Defaults to "Shared" in the temporary cache folder.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    std::string Folder() const;
    // The next shares are dismissed by the user instead of completed.
    void SetDismissed(bool dismissed) { dismissed_ = dismissed; }

    const std::vector<ShareRequest>& Requests() const { return requests_; }
    const CallLog& Log() const { return log_; }

    void Share(const ShareRequest& request, std::function<void(bool shared)> done = {}) override;

private:
    std::string folder_;
    bool dismissed_ = false;
    std::vector<ShareRequest> requests_;
    CallLog log_;
};

}  // namespace platform
