#pragma once

#include <memory>
#include <string>

#include "engine/Handle.h"
#include "ui/GridAdapter.h"

namespace engine {
class Object;
class Text;
struct Texture;
}  // namespace engine
class RemoteImageBehaviour;

// The views of a browser grid cell: its loading label and image loader.
class CollectionViewsHolder : public BaseItemViewsHolder {
public:
    engine::Ref<engine::Object> views;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<RemoteImageBehaviour> image;
    // The loader's own loading texture, put back when the special look ends.
    std::shared_ptr<const engine::Texture> regularLoading;
    bool regularLoadingKept = false;
    // The picture on its way to this holder: a rebind to the same one waits for it rather than fetching again.
    std::string pendingUrl;
    void CollectViews() override;
};
