#pragma once

#include <memory>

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
    void CollectViews() override;
};
