#pragma once

namespace engine {
class Resources;
}

// The card hunt's screen "Prefabs/Views/cardHunterView" with its UI manager,
// the map view, the claim pop-up and the first-visit tutorial.
void RegisterHuntPrefabs(engine::Resources& resources);
