#pragma once

#include <memory>

namespace engine {
class Resources;
struct Prefab;
}

// The pack cell of the pack pop-up: the store's pack cell at the pop-up's cell size.
constexpr const char* kCompactPackPrefab = "Prefabs/Store/StorePackCell";
constexpr float kCompactPackWidth = 430, kCompactPackHeight = 520;
std::shared_ptr<const engine::Prefab> CompactPackCell();

// The store screen, its brand and bundle cells, the pack cell and the brand's packs panel.
void RegisterStoreViewPrefabs(engine::Resources& resources);
