#include "store/StoreLayout.h"

#include "app/screens/UIManager.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace StoreLayout {

std::shared_ptr<const engine::Prefab> MakePrefab(const char* path, const char* name,
                                                 std::function<void(engine::Object&)> build) {
    auto p = std::make_shared<engine::Prefab>();
    p->path = path;
    p->name = name;
    p->build = std::move(build);
    return p;
}

engine::Text* Label(const std::string& name, engine::Object* parent, engine::Vector2 at, engine::Vector2 size, int font,
                    engine::Color color) {
    engine::Text* text = ShellLayout::AddText(ShellLayout::Box(name, parent, at, size), font, color);
    text->resizeTextForBestFit = true;
    return text;
}

engine::ScrollRect* ScrollArea(engine::Object* parent, engine::Vector2 at, engine::Vector2 size) {
    engine::Object* mask = ShellLayout::Box("Mask", parent, at, size);
    mask->AddComponent<engine::Mask>()->showMaskGraphic = false;
    ShellLayout::AddImage(mask, theme::kMaskShape, false);
    engine::Object* scroll = ShellLayout::Stretched("Scroll", mask);
    auto* rect = scroll->AddComponent<engine::ScrollRect>();
    rect->horizontal = false;
    engine::Object* content = engine::Object::Create("Content", scroll);
    auto* contentRect = engine::RectTransform::Ensure(content);
    contentRect->anchorMin = {0, 1};
    contentRect->anchorMax = {1, 1};
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 0};
    rect->content = contentRect;
    return rect;
}

engine::Text* TitleBar(engine::Object& root) {
    engine::Text* title = Label("Title", &root, {0, 1000}, {1000, 110}, theme::kTitle, theme::kTextOnDark);
    engine::Text* backLabel = nullptr;
    engine::Button* back = ShellLayout::MakeButton("BackButton", &root, {-640, 1000}, {200, 110}, &backLabel);
    backLabel->text = "<";
    back->onClick.Add([] {
        if (UIManager* ui = UIManager::Instance()) ui->BackToPreviousScreen();
    });
    return title;
}

}  // namespace StoreLayout
