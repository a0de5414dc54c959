#pragma once

namespace engine {
class Resources;
}

// The login scene's screens.
void RegisterLoginPrefabs(engine::Resources& resources);
