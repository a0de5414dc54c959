#pragma once

namespace engine {
class Object;
class Resources;
}  // namespace engine

// The compose screen with its pickers, the duration panel, the feature pop-up
// and the friend picker.
void RegisterTradeComposePrefabs(engine::Resources& resources);

namespace tradeprefabs {
// The trade screen's compose tab: the direct and open trade buttons.
void BuildCreateTab(engine::Object* content);
}
