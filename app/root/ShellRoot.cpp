/*
 * Keeps the single table of service callbacks and answers through its entries, giving null or
 * false where an entry is not connected.
 */
#include "app/root/ShellRoot.h"

#include "app/screens/SceneHandler.h"
#include "engine/Engine.h"

ShellRoot& ShellRoot::Current() {
    static ShellRoot root;
    return root;
}

// Assigns over the same object, so references taken from Current() stay valid while the entries
// return to their defaults.
void ShellRoot::Reset() { Current() = ShellRoot{}; }

PlaySoundManager* ShellRoot::SoundManager() { return Current().soundManager ? Current().soundManager() : nullptr; }

SceneController* ShellRoot::Controller() {
    return Current().sceneController ? Current().sceneController() : nullptr;
}

bool ShellRoot::IsVIPEnabled() { return Current().isVIPEnabled && Current().isVIPEnabled(); }

bool ShellRoot::IsSpecialTheme() { return Current().isSpecialTheme && Current().isSpecialTheme(); }

SceneHandler* ShellRoot::GetSceneHandler() {
    // A registered handler wins over the search, which is tried only while an engine runs.
    if (SceneHandler* registered = Current().sceneHandler.Get()) return registered;
    if (!engine::Engine::Current()) return nullptr;
    return engine::Object::FindObjectOfType<SceneHandler>();
}
