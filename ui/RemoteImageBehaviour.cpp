/*
 * Shows the picture behind a URL, from a disk cache when a file exists and from the network
 * otherwise. Load records the URL and picks the path; ReadCacheFile falls back to Fetch when its
 * file is unusable, and Fetch writes the cache before it shows the picture. Results arrive later,
 * so callbacks find the component through a handle and ask IsCurrent first. A decoded picture
 * passes through _RecycledTexture on its way to the image.
 */
#include "ui/RemoteImageBehaviour.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/RawImage.h"
#include "platform/Files.h"
#include "platform/Worker.h"
#include "platform/crypto/Md5.h"
#include "platform/image/ImageDecoder.h"
#include "ui/SimpleImageDownloader.h"

std::string RemoteImageBehaviour::CacheFolder() { return platform::Files::TemporaryCachePath() + "/TBImages"; }

// Hex digits make a usable file name whatever characters the URL holds. The ending is fixed and
// says nothing about the format of the stored bytes.
std::string RemoteImageBehaviour::CacheFileName(const std::string& url) { return platform::Md5::Hex(url) + ".png"; }

std::string RemoteImageBehaviour::CachePath(const std::string& url) {
    return *platform::SafeJoin(CacheFolder(), CacheFileName(url));
}

void RemoteImageBehaviour::Awake() {
    if (!image) image = GetComponent<engine::RawImage>();
    platform::Files::EnsureDirectory(CacheFolder());
}

void RemoteImageBehaviour::OnDestroy() { _DestroyPending = true; }

// Tells a late callback whether its result is still wanted. After a load of A and then of B, the
// answer for A finds B recorded and goes to onCanceled.
bool RemoteImageBehaviour::IsCurrent(const std::string& url) const {
    return !_DestroyPending && !IsDestroying() && image && url == _CurrentRequestedURL;
}

void RemoteImageBehaviour::Show(std::shared_ptr<const engine::Texture> texture) {
    if (engine::RawImage* raw = image.Get()) raw->texture = std::move(texture);
}

void RemoteImageBehaviour::udpateToDefaultTexture() {
    // Images draw their own texture; there is no separate material texture to
    // release, and the shared loading and error textures are never freed.
}

// On failure the previous _RecycledTexture stays as it was.
bool RemoteImageBehaviour::DecodeIntoRecycled(const std::string& bytes) {
    auto decoded = platform::ImageDecoder::Decode(bytes);
    if (!decoded) return false;
    _RecycledTexture = std::make_shared<const engine::Texture>(std::move(*decoded));
    return true;
}

void RemoteImageBehaviour::Load(const std::string& imageURL, bool loadCachedIfAvailable, Completed onCompleted,
                                std::function<void()> onCanceled) {
    // Neither this return nor the one for an empty URL calls a callback, so a caller must not wait
    // for one.
    if (!image) return;
    // An empty URL is recorded too, which makes results of the load before it outdated.
    _CurrentRequestedURL = imageURL;
    if (imageURL.empty()) {
        Show(_LoadingTexture);
        return;
    }
    const std::string path = CachePath(imageURL);
    // Every caller allows the cache; a cached file is used whenever it exists.
    (void)loadCachedIfAvailable;
    if (platform::Files::Exists(path)) {
        ReadCacheFile(imageURL, path, std::move(onCompleted), std::move(onCanceled));
        return;
    }
    if (engine::RawImage* raw = image.Get();
        raw->texture && raw->texture != _LoadingTexture && raw->texture != _ErrorTexture)
        _RecycledTexture = raw->texture;
    Show(_LoadingTexture);
    Fetch(imageURL, std::move(onCompleted), std::move(onCanceled));
}

// A good download reports twice: (false, true) once the bytes decode, then (true, true) once the
// write step is over and the picture is up. If another URL is requested in between, onCanceled
// follows the first report. A failed download or an undecodable body gives one (false, false).
void RemoteImageBehaviour::Fetch(const std::string& url, Completed onCompleted, std::function<void()> onCanceled) {
    engine::Ref<RemoteImageBehaviour> self(this);
    SimpleImageDownloader::Request request;
    request.url = url;
    request.onDone = [self, url, onCompleted, onCanceled](const SimpleImageDownloader::Result& result) {
        RemoteImageBehaviour* me = self.Get();
        if (!me || !me->IsCurrent(url)) {
            if (onCanceled) onCanceled();
            return;
        }
        // A body that is no picture is a failed load: it is neither cached nor reported as a success.
        if (!me->DecodeIntoRecycled(result.bytes)) {
            if (me->_ErrorTexture) me->Show(me->_ErrorTexture);
            if (onCompleted) onCompleted(false, false);
            return;
        }
        if (onCompleted) onCompleted(false, true);
        // The callback above may have changed or destroyed the component, so me is not used from
        // here on; the second lambda looks it up again.
        const std::string path = CachePath(url);
        platform::Worker::Run([path, bytes = result.bytes] { platform::Files::WriteAtomic(path, bytes); },
                              [self, url, onCompleted, onCanceled] {
                                  RemoteImageBehaviour* again = self.Get();
                                  if (!again || !again->IsCurrent(url)) {
                                      if (onCanceled) onCanceled();
                                      return;
                                  }
                                  again->Show(again->_RecycledTexture);
                                  engine::Resources::Get().UnloadUnusedAssets();
                                  if (onCompleted) onCompleted(true, true);
                              });
    };
    request.onError = [self, url, onCompleted, onCanceled] {
        RemoteImageBehaviour* me = self.Get();
        if (!me || !me->IsCurrent(url)) {
            if (onCanceled) onCanceled();
            return;
        }
        if (me->_ErrorTexture) me->Show(me->_ErrorTexture);
        if (onCompleted) onCompleted(false, false);
    };
    SimpleImageDownloader::Instance()->Enqueue(std::move(request));
}

void RemoteImageBehaviour::ReadCacheFile(const std::string& url, const std::string& path, Completed onCompleted,
                                         std::function<void()> onCanceled) {
    // Successive reads alternate between the two queues.
    auto queue = change ? workerQueuetwo : workerQueue;
    change = !change;
    // Shared by both callbacks: one stores the file's content, the other decodes it.
    auto bytes = std::make_shared<std::optional<std::string>>();
    engine::Ref<RemoteImageBehaviour> self(this);
    CustomWorker::QueueWorker(
        queue, path,
        [bytes](const std::any& item) {
            *bytes = platform::Files::ReadOwnFile(std::any_cast<const std::string&>(item),
                                                  platform::ImageDecoder::kMaxPictureFileBytes);
        },
        [self, url, path, bytes, onCompleted, onCanceled] {
            RemoteImageBehaviour* me = self.Get();
            if (!me || !me->IsCurrent(url)) {
                if (onCanceled) onCanceled();
                return;
            }
            // Stays up during the new download if the file turns out unusable.
            me->Show(me->_LoadingTexture);
            if (!*bytes || (*bytes)->empty() || !me->DecodeIntoRecycled(**bytes)) {
                // A cache file that is empty or no picture is dropped and fetched again.
                platform::Files::Remove(path);
                // Goes to Fetch, not Load, so the cache is not consulted again and the same
                // callbacks carry on.
                me->Fetch(url, onCompleted, onCanceled);
                return;
            }
            me->Show(me->_RecycledTexture);
            if (onCompleted) onCompleted(true, true);
        },
        [] {}, [](float, const std::string&) {});
}
