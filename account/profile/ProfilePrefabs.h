#pragma once

namespace engine {
class Resources;
}

// The own profile, the achievement cell and list, and the level-up pop-up.
void RegisterProfilePrefabs(engine::Resources& resources);
