#include "store/PackReveal.h"

#include <functional>
#include <memory>

#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/util/SpinnerHold.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "platform/Files.h"
#include "store/StorePackAnimationHandler.h"

namespace {
using SpriteRef = std::shared_ptr<const engine::Sprite>;

std::string Folder(const char* name) { return platform::Files::TemporaryCachePath() + name; }

void FetchThumbnails(const std::shared_ptr<PackRevealRequest>& shared, size_t next);

// Calls back once with the picture, or none when there is no address or nothing came.
void Fetch(const std::string& url, const std::string& name, std::function<void(SpriteRef)> done) {
    if (url.empty() || !platform::SafeJoin(Folder("/PackImages"), name)) {
        done(nullptr);
        return;
    }
    ShellRoot::DownloadFile(url, Folder("/PackImages"), name, std::move(done));
}
}  // namespace

engine::Object* CreateOnTopCanvas(const char* path) {
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(path) : nullptr;
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    engine::Object* top = handler ? handler->topCanvas.Get() : nullptr;
    if (!prefab || !top) return nullptr;
    engine::Object* o = engine::Instantiate(*prefab, top);
    o->SetAsLastSibling();
    return o;
}

std::vector<std::string> CardThumbnails(const std::vector<Card>& cards, size_t limit) {
    std::vector<std::string> urls;
    for (size_t i = 0; i < cards.size() && i < limit; ++i) urls.push_back(cards[i].thmb_img);
    return urls;
}

void StartPackReveal(PackRevealRequest request) {
    // The names come from the backend: a name that leaves the folder deletes nothing.
    for (const char* suffix : {"_b", "_t"})
        if (auto path = platform::SafeJoin(Folder("/PackImages"), request.imageName + suffix))
            platform::Files::Remove(*path);
    auto shared = std::make_shared<PackRevealRequest>(std::move(request));
    shared->spinner = SpinnerHold::Take();
    // The cards' thumbnails one after another into the cache the reveal reads them from, then the pack's two
    // halves; a picture that does not come only leaves its placeholder.
    FetchThumbnails(shared, 0);
}

namespace {
void FetchThumbnails(const std::shared_ptr<PackRevealRequest>& shared, size_t next) {
    for (; next < shared->cardPictures.size(); ++next) {
        const std::string& url = shared->cardPictures[next];
        const std::string name = ShellRoot::CacheFileName(url);
        if (url.empty() || name.empty()) continue;
        ShellRoot::DownloadFile(url, Folder("/TBImages"), name, [shared, next](SpriteRef) { FetchThumbnails(shared, next + 1); });
        return;
    }
    Fetch(shared->bottomUrl, shared->imageName + "_b", [shared](SpriteRef bottom) {
        Fetch(shared->topUrl, shared->imageName + "_t", [shared, bottom](SpriteRef top) {
            shared->spinner.Release();
            engine::Object* set = CreateOnTopCanvas(StorePackAnimationHandler::kPrefab);
            auto* reveal = set ? set->GetComponent<StorePackAnimationHandler>() : nullptr;
            if (reveal)
                reveal->SetPackImages(bottom, top, shared->cards, shared->trigger, shared->vipSeconds, shared->quantity);
        });
    });
}
}  // namespace
