#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

// Hands a text, or a screenshot of the whole screen with a text, and a subject
// to the platform's share sheet. Screens that share hold one in their prefab.
class SocialShare : public engine::Behaviour {
public:
    static constexpr const char* kSharedImage = "SharedImage.png";
    // The last shared screenshot, in the temporary cache folder.
    static std::string SharedImagePath();
    // The text followed by the "App Store: " and "Play Store: " lines with the app's store pages.
    static std::string WithStoreLinks(const std::string& text);

    void ShareInfoOnly(const std::string& text, const std::string& subject);
    // Starts TakeScreenshotAndShare on this component.
    void ShareInfoWithScreenShot(const std::string& text, const std::string& subject, std::function<void()> completion);
    // At the end of the frame: the screen as an RGB PNG in SharedImagePath(), then
    // the sheet with it, then the completion (when the sheet was asked to open,
    // not when it closes). A file that cannot be written stops it, with no callback.
    engine::Routine TakeScreenshotAndShare(std::string text, std::string subject, std::function<void()> completion);
};
