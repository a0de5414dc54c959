/*
 * Builds a share request and hands it to the platform's sharing service. The text form does so at
 * once; the screenshot form runs as a routine that waits for the frame, saves the screen to a file
 * and passes on its path.
 */
#include "cards/SocialShare.h"

#include "engine/render/ScreenCapture.h"
#include "model/AppConfig.h"
#include "platform/Files.h"
#include "platform/image/PngWriter.h"
#include "platform/services/Services.h"

std::string SocialShare::WithStoreLinks(const std::string& text) {
    // Without a config both labels still appear, each followed by nothing.
    const AppConfig* config = AppConfig::Instance();
    return text + "\nApp Store: " + (config ? config->appStoreLink : std::string()) +
           "\nPlay Store: " + (config ? config->playStoreLink : std::string());
}

std::string SocialShare::SharedImagePath() {
    return platform::Files::TemporaryCachePath() + "/" + kSharedImage;
}

void SocialShare::ShareInfoOnly(const std::string& text, const std::string& subject) {
    platform::ShareRequest request;
    request.text = text;
    request.subject = subject;
    platform::Services::Sharing().Share(request);
}

void SocialShare::ShareInfoWithScreenShot(const std::string& text, const std::string& subject,
                                          std::function<void()> completion) {
    StartRoutine(TakeScreenshotAndShare(text, subject, std::move(completion)));
}

// The strings are taken by value because the routine outlives the call that started it; references
// could dangle after the wait.
engine::Routine SocialShare::TakeScreenshotAndShare(std::string text, std::string subject,
                                                    std::function<void()> completion) {
    // Reading the screen earlier could catch a half-drawn frame.
    co_await engine::EndOfFrame();
    engine::Texture screen = engine::ScreenCapture::ReadScreen();
    std::string path = SharedImagePath();
    if (!platform::PngWriter::Write(screen, path, platform::PngWriter::Channels::Rgb)) co_return;
    platform::ShareRequest request;
    request.text = std::move(text);
    request.subject = std::move(subject);
    request.imagePath = path;
    platform::Services::Sharing().Share(request);
    if (completion) completion();
}
