#include "app/analytics/EngagementCallback.h"

#include <any>

#include "engine/Object.h"
#include "platform/json/Json.h"
#include "platform/services/Services.h"

void EngagementCallback::Awake() {
    engine::DontDestroyOnLoad(GetObject());
    RegisterMessage(kCampaignAction, [this](const std::any& arg) {
        if (const auto* text = std::any_cast<std::string>(&arg)) OnCampaignAction(*text);
    });
    // The service reports these too; the app has nothing to do for them.
    for (const char* ignored : {kActivityAppeared, kActivityDismissed, kUserInfoUpdated, kUserInfoUploaded})
        RegisterMessage(ignored, [](const std::any&) {});
    // The service hands its campaign actions over by name, to whichever object carries that name then.
    actions_ = platform::Services::Engagement().campaignAction.Add([](const platform::Json& action) {
        engine::Object* target = engine::Object::FindObjectByName(kObjectName);
        if (!target) return;
        std::string text = action.is_string() ? action.get<std::string>() : platform::DumpJson(action);
        target->SendMessage(kCampaignAction, std::move(text));
    });
}

void EngagementCallback::OnCampaignAction(const std::string& callbackText) {
    // Until the shell gives it the router, a link is dropped.
    if (callbackText.empty()) return;
    if (route_) route_(callbackText);
}
