#pragma once

namespace engine {
class Resources;
}

// The pack-battle screen, its landing and the battle-pack store panel with its cells.
void RegisterBattlePrefabs(engine::Resources& resources);
