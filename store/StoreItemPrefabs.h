#pragma once

#include <memory>

namespace engine {
class Resources;
struct Prefab;
}  // namespace engine

// The box, coin-bundle and VIP item cells and the brand sub-screens that list boxes and VIP items.
void RegisterStoreItemPrefabs(engine::Resources& resources);
// The coins tab's cell.
std::shared_ptr<const engine::Prefab> StoreCoinsCellPrefab();
