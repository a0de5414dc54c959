/*
 * Plays the share sheet by recording each request and, unless dismissed, writing its text and
 * image to files. The outcome is posted to the main thread rather than reported inside Share.
 */
#include "platform/services/ShareSheetSandbox.h"

#include "engine/Log.h"
#include "platform/Files.h"
#include "platform/Worker.h"

namespace platform {

std::string ShareSheetSandbox::Folder() const {
    return folder_.empty() ? Files::TemporaryCachePath() + "/Shared" : folder_;
}

void ShareSheetSandbox::Share(const ShareRequest& request, std::function<void(bool shared)> done) {
    requests_.push_back(request);
    log_.Record("Share", {request.subject, request.text, request.imagePath});
    bool shared = !dismissed_;
    if (shared) {
        // Dismissed requests count too: after one dismissed share, the next writes share-2.txt.
        std::string base = Folder() + "/share-" + std::to_string(requests_.size());
        Files::EnsureDirectory(Folder());
        engine::Debug::Log("sandbox share sheet: wrote " + base + ".txt");
        Files::WriteAtomic(base + ".txt", "Subject: " + request.subject + "\n\n" + request.text + "\n");
        if (!request.imagePath.empty()) {
            // An image that can't be read is skipped, and the share still reports true.
            if (auto image = Files::ReadAll(request.imagePath)) Files::WriteAtomic(base + ".png", *image);
        }
    }
    if (done) Worker::PostToMain([done, shared] { done(shared); });
}

}  // namespace platform
