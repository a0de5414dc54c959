#include "ui/SimpleImageDownloader.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/PerEngine.h"
#include "platform/http/HttpClient.h"

namespace {
// The downloader made in this engine run; a new run makes its own.
struct Made {
    explicit Made(engine::Engine&) {}
    engine::Ref<SimpleImageDownloader> downloader;
};
}  // namespace

SimpleImageDownloader* SimpleImageDownloader::Instance() {
    Made* made = engine::PerEngine<Made>::Get();
    if (SimpleImageDownloader* d = made ? made->downloader.Get() : nullptr; d && !d->IsDestroying()) return d;
    engine::Object* o = engine::Object::Create("SimpleImageDownloader");
    // Pictures asked for while one scene hands over to the next would go with
    // the old scene's downloader, their loaders waiting for ever.
    engine::DontDestroyOnLoad(o);
    auto* d = o->AddComponent<SimpleImageDownloader>();
    if (made) made->downloader = d;
    return d;
}

void SimpleImageDownloader::Enqueue(Request request) {
    _QueuedRequests.push_back(std::make_shared<Request>(std::move(request)));
}

void SimpleImageDownloader::Start() {
    if (MaxConcurrentRequests == 0) MaxConcurrentRequests = DEFAULT_MAX_CONCURRENT_REQUESTS;
    StartRoutine(Schedule());
}

void SimpleImageDownloader::OnDestroy() {
    for (auto& t : transfers_)
        if (t) t->Cancel();
    transfers_.clear();
    _QueuedRequests.clear();
    _ExecutingRequests.clear();
}

engine::Routine SimpleImageDownloader::Schedule() {
    for (;;) {
        if (static_cast<int>(_ExecutingRequests.size()) < MaxConcurrentRequests) {
            if (!_QueuedRequests.empty()) {
                auto request = _QueuedRequests.back();
                _QueuedRequests.pop_back();
                Download(std::move(request));
            }
            co_await engine::NextFrame();
        } else {
            co_await engine::Wait(1.0);
        }
    }
}

void SimpleImageDownloader::Download(std::shared_ptr<Request> request) {
    _ExecutingRequests.push_back(request);
    engine::Ref<SimpleImageDownloader> self(this);
    auto op = platform::HttpClient::Instance().Get(request->url, {}, [self, request](const platform::HttpResponse& r) {
        SimpleImageDownloader* d = self.Get();
        if (!d) return;
        std::erase(d->_ExecutingRequests, request);
        std::erase_if(d->transfers_, [](const auto& t) { return !t || t->IsDone(); });
        // Any failure to get a 2xx answer is an error; a body that is not a
        // picture is the loader's to judge.
        if (!r.IsSuccessStatus()) {
            if (request->onError) request->onError();
            return;
        }
        if (request->onDone) request->onDone(Result{r.body});
    });
    transfers_.push_back(op);
}
