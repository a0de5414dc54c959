#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Texture.h"
#include "ui/CustomWorker.h"

namespace engine {
class RawImage;
}

// An image that shows a picture by URL, through a disk cache under the
// temporary cache folder ("/TBImages"). Each Load supersedes the one before:
// late results of an earlier URL are dropped with onCanceled.
class RemoteImageBehaviour : public engine::Behaviour {
public:
    using Completed = std::function<void(bool fromCache, bool success)>;

    engine::Ref<engine::RawImage> image;
    std::shared_ptr<const engine::Texture> _LoadingTexture;
    std::shared_ptr<const engine::Texture> _ErrorTexture;
    std::string _CurrentRequestedURL;
    bool _DestroyPending = false;
    // The picture this component shows; each decode makes a new texture, so one
    // already on screen (and anything made from its pixels) never changes under it.
    std::shared_ptr<const engine::Texture> _RecycledTexture;
    std::shared_ptr<CustomWorker::Queue> workerQueue = std::make_shared<CustomWorker::Queue>();
    std::shared_ptr<CustomWorker::Queue> workerQueuetwo = std::make_shared<CustomWorker::Queue>();
    bool change = false;

    static std::string CacheFolder();
    // The one name a downloaded picture is cached under, whoever fetches it: a digest
    // of the whole URL, so two URLs that end alike or differ only in the query keep apart.
    static std::string CacheFileName(const std::string& url);
    // The cache file of a URL in CacheFolder.
    static std::string CachePath(const std::string& url);

    void Load(const std::string& imageURL, bool loadCachedIfAvailable, Completed onCompleted = {},
              std::function<void()> onCanceled = {});
    // Releases the material's texture; the control keeps showing its own.
    void udpateToDefaultTexture();

    void Awake() override;
    void OnDestroy() override;

private:
    bool IsCurrent(const std::string& url) const;
    void Show(std::shared_ptr<const engine::Texture> texture);
    void ReadCacheFile(const std::string& url, const std::string& path, Completed onCompleted,
                       std::function<void()> onCanceled);
    void Fetch(const std::string& url, Completed onCompleted, std::function<void()> onCanceled);
    // Decodes into a new texture that becomes the recycled one; false when the bytes are no picture.
    bool DecodeIntoRecycled(const std::string& bytes);
};
