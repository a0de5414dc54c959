/*
 * Creates the basic pieces that store screens are assembled from: prefab records, remote pictures,
 * text labels, a masked scroll area and a title bar. The functions that build objects attach them
 * to the given parent and return the component a caller may want to adjust. The header's templates
 * combine these pieces into grids and buy controls. The only shared state is one placeholder
 * texture, made on first use.
 */
#include "store/StoreLayout.h"

#include "app/screens/UIManager.h"
#include "engine/Texture.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/RemoteImageBehaviour.h"

namespace StoreLayout {

// The builder is stored, not run, so whatever it captures must stay valid for as long as the
// prefab is used.
std::shared_ptr<const engine::Prefab> MakePrefab(const char* path, const char* name,
                                                 std::function<void(engine::Object&)> build) {
    auto p = std::make_shared<engine::Prefab>();
    p->path = path;
    p->name = name;
    p->build = std::move(build);
    return p;
}

namespace {
// What a store picture shows until its own arrives, or when it cannot.
std::shared_ptr<const engine::Texture> Pending() {
    static auto texture = [] {
        auto t = std::make_shared<engine::Texture>();
        t->width = t->height = 1;
        const engine::Color c = theme::kLightShade;
        // Channels are scaled to bytes by truncation, so 0.5 becomes 127, not 128. Alpha is fixed
        // at opaque.
        t->pixels = {static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255), static_cast<uint8_t>(c.b * 255), 255};
        t->name = "PendingStorePicture";
        return std::shared_ptr<const engine::Texture>(t);
    }();
    return texture;
}
}  // namespace

RemoteImageBehaviour* Picture(const std::string& name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size,
                              engine::Object** shine) {
    engine::Object* box = ShellLayout::Box(name, parent, at, size);
    auto* raw = box->AddComponent<engine::RawImage>();
    raw->raycastTarget = false;
    // Set directly as well as on the loader, so the picture has something to draw before any load
    // is requested.
    raw->texture = Pending();
    auto* loader = box->AddComponent<RemoteImageBehaviour>();
    loader->_LoadingTexture = Pending();
    loader->_ErrorTexture = Pending();
    if (shine) {
        *shine = ShellLayout::Stretched("Shine", box);
        ShellLayout::AddImage(*shine, theme::kLightShade, false);
    }
    return loader;
}

engine::Text* Label(const std::string& name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size, int font,
                    engine::Color color) {
    engine::Text* text = ShellLayout::AddText(ShellLayout::Box(name, parent, at, size), font, color);
    text->resizeTextForBestFit = true;
    return text;
}

engine::ScrollRect* ScrollArea(engine::Object* parent, engine::Vector2 at, engine::Vector2 size) {
    engine::Object* mask = ShellLayout::Box("Mask", parent, at, size);
    // The mask's image gives the clipping shape but is not drawn itself.
    mask->AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(mask, theme::kMaskShape, false);
    engine::Object* scroll = ShellLayout::Stretched("Scroll", mask);
    auto* rect = scroll->AddComponent<engine::ScrollRect>();
    rect->horizontal = false;
    engine::Object* content = engine::Object::Create("Content", scroll);
    auto* contentRect = engine::RectTransform::Ensure(content);
    // Anchored along the parent's top edge with the pivot at the top, so the content takes the
    // full width and grows downward. Its height stays zero until a grid sizes it.
    contentRect->anchorMin = {0, 1};
    contentRect->anchorMax = {1, 1};
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 0};
    rect->content = contentRect;
    return rect;
}

engine::Text* TitleBar(engine::Object& root) {
    // Left of centre: the store's balance stays in view on the right.
    engine::Text* title = Label("Title", &root, {-140, 1000}, {720, 110}, theme::kTitle, theme::kTextOnDark);
    engine::Text* backLabel = nullptr;
    // The button spans x -740 to -540 and the title -500 to 220, which leaves a gap of 40. Both
    // end at y 945, 15 above the top of a brand's item list.
    engine::Button* back = ShellLayout::MakeButton("BackButton", &root, {-640, 1000}, {200, 110}, &backLabel);
    backLabel->text = "<";
    back->onClick.Add([] {
        if (UIManager* ui = UIManager::Instance()) ui->BackToPreviousScreen();
    });
    return title;
}

}  // namespace StoreLayout
