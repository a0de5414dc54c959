#pragma once

namespace engine {
class Resources;
}

// The store screen, its brand and bundle cells, the pack cell and the brand's packs panel.
void RegisterStoreViewPrefabs(engine::Resources& resources);
