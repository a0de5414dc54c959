#pragma once

namespace engine {
class Resources;
}

// The after-purchase pop-up, the pack reveal with its card panels and
// animations, and the inventory screen.
void RegisterPackOpeningPrefabs(engine::Resources& resources);
