#pragma once

#include "engine/Handle.h"
#include "ui/GridAdapter.h"

namespace engine {
class Object;
class Text;
}  // namespace engine
class RemoteImageBehaviour;

// The views of a browser grid cell: its loading label and image loader.
class CollectionViewsHolder : public BaseItemViewsHolder {
public:
    engine::Ref<engine::Object> views;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<RemoteImageBehaviour> image;
    void CollectViews() override;
};
