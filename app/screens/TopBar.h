#pragma once

namespace engine {
class Resources;
}

// The shell's top bar "Prefabs/Home/TopPanel", with its side menu and "ModuleCell".
void RegisterTopBarPrefab(engine::Resources& resources);
// Puts the top bar at the head of every feature scene's top canvas (and the login scene's).
void RegisterTopBarScenes();
