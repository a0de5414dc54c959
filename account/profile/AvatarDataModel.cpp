/*
 * Supplies the built-in avatar pictures and the helpers that turn them into addresses and file
 * names. The sprites live on the root object and are loaded on first request.
 */
#include "account/profile/AvatarDataModel.h"

#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "model/AppConfig.h"

namespace {
constexpr const char* kFolder = "Images/Avatars/";
}

// The order decides each avatar's position in the list built from it.
const std::vector<std::string>& AvatarImages::Names() {
    static const std::vector<std::string> names = {"avatar_01", "avatar_02", "avatar_03", "avatar_04",
                                                   "avatar_05", "avatar_06", "avatar_07", "avatar_08",
                                                   "avatar_09", "avatar_10", "avatar_11", "avatar_12"};
    return names;
}

const std::vector<std::shared_ptr<const engine::Sprite>>& AvatarImages::Of(SharedRoot& root) {
    // Read once per root object, as if set with it: a list emptied later stays empty.
    static engine::Ref<engine::Behaviour> filled;
    engine::Engine* eng = engine::Engine::Current();
    if (filled.Get() == &root.Component()) return root.avatarSprites;
    filled = &root.Component();
    if (root.avatarSprites.empty() && eng) {
        for (const std::string& name : Names()) {
            auto loaded = eng->GetResources().Load<engine::Sprite>(kFolder + name);
            // A picture that does not load is left out, so those after it move up one position.
            if (!loaded) continue;
            // The name is set on a copy, which leaves the loaded resource as it was. The picker
            // builds the avatar's address from this name.
            auto sprite = std::make_shared<engine::Sprite>(*loaded);
            sprite->name = name;
            root.avatarSprites.push_back(std::move(sprite));
        }
    }
    return root.avatarSprites;
}

std::string AvatarImages::BaseAddress() {
    AppConfig* config = AppConfig::Instance();
    std::string base = config ? config->avatarImagesURL : std::string();
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string AvatarImages::FileName(const std::string& address) {
    const size_t slash = address.rfind('/');
    // "a/b/avatar_03.jpg" gives "avatar_03.jpg"; a text ending in "/" gives an empty name.
    return slash == std::string::npos ? address : address.substr(slash + 1);
}
