#include "cards/CardViewLauncher.h"

#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "engine/Object.h"
#include "engine/ui/PerEngine.h"

CardViewLauncher& CardViewLauncher::Current() { return engine::PerRunValue<CardViewLauncher>(); }

void CardViewLauncher::Reset() { Current() = CardViewLauncher{}; }

engine::Object* CardViewLauncher::TopCanvas() {
    if (SceneHandler* handler = ShellRoot::GetSceneHandler())
        if (engine::Object* top = handler->topCanvas.Get()) return top;
    return engine::Object::FindObjectByName("TopCanvas");
}
