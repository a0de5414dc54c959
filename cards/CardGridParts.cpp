/*
 * Builds the pieces that card grids share: cell prefabs, a masked scroll box and pictures loaded
 * from elsewhere. BuildCardCell lays a thumbnail over the small card's front and uses
 * RemotePicture to give it a loader, with PendingPicture as the image shown meanwhile.
 */
#include "cards/CardGridParts.h"

#include "app/screens/ShellLayout.h"
#include "cards/SmallCardCell.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/RemoteImageBehaviour.h"
#include "ui/Theme.h"

namespace cardgrid {

std::shared_ptr<const engine::Prefab> CellPrefab(const std::string& path, std::function<void(engine::Object&)> build) {
    auto p = std::make_shared<engine::Prefab>();
    p->path = path;
    // For a path without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole path
    // becomes the name.
    p->name = path.substr(path.rfind('/') + 1);
    p->build = std::move(build);
    return p;
}

layout::Part ScrollBoxPart(const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    return layout::Panel(name).At(at.x, at.y).Size(size.x, size.y).Fill(theme::kClear, true)
        .Holds({layout::Panel("Content").Anchored(layout::kTopEdge).Size(0, 0)})
        .Then([](engine::Object& list) {
            list.AddComponent<engine::Mask>()->showMaskGraphic = false;
            auto* scroll = list.AddComponent<engine::ScrollRect>();
            scroll->horizontal = false;
            // Content is found by name, so the name here and the one in Holds must stay the same.
            scroll->content = engine::RectTransform::Of(list.Find("Content"));
        });
}

engine::ScrollRect* ScrollBox(engine::Object* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    return ScrollBoxPart(name, at, size).BuildUnder(parent)->GetComponent<engine::ScrollRect>();
}

std::shared_ptr<const engine::Texture> PendingPicture() {
    static auto texture = [] {
        auto t = std::make_shared<engine::Texture>();
        t->width = t->height = 1;
        const engine::Color c = theme::kSurfaceRaised;
        // A single opaque RGBA pixel is enough for a flat colour. The casts cut off the fraction,
        // so a channel of 0.5 gives 127.
        t->pixels = {static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255), static_cast<uint8_t>(c.b * 255), 255};
        t->name = "PendingPicture";
        return std::shared_ptr<const engine::Texture>(t);
    }();
    return texture;
}

RemoteImageBehaviour* RemotePicture(engine::Object* picture) {
    auto* loader = picture->AddComponent<RemoteImageBehaviour>();
    loader->_LoadingTexture = PendingPicture();
    loader->_ErrorTexture = PendingPicture();
    return loader;
}

void BuildCardCell(engine::Object& root) {
    auto small = engine::Resources::Get().Load<engine::Prefab>(SmallCardCell::kPrefab);
    // The small card must be built before Card/Front is looked up; when that object is not found,
    // the thumbnail is laid over the root instead.
    if (small && small->build) small->build(root);
    engine::Object* front = root.Find("Card/Front");
    engine::Object* thumb = ShellLayout::Stretched("Thumb", front ? front : &root);
    auto* raw = thumb->AddComponent<engine::RawImage>();
    // The thumbnail covers the front, so it must not catch the touches meant for what lies beneath
    // it.
    raw->raycastTarget = false;
    raw->texture = PendingPicture();
    RemotePicture(thumb);
}

}  // namespace cardgrid
