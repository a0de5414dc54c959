#include "app/StartupPrefabs.h"

#include "app/GameManager.h"
#include "app/ShellLayout.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void RegisterStartupPrefabs(engine::Resources& resources) {
    // A centred busy indicator over a dimmed backdrop that takes the touches.
    resources.RegisterPrefab(GameManager::kSpinnerPrefab, [](engine::Object& root) {
        engine::RectTransform::Ensure(&root)->Stretch();
    ShellLayout::AddImage(&root, engine::Color(0, 0, 0, 0.35f));
        engine::Object* wheel = ShellLayout::Box("Wheel", &root, {0, 0}, {140, 140});
        ShellLayout::AddImage(wheel, engine::Color(0.98f, 0.75f, 0.18f, 1.0f), false);
    });
}
