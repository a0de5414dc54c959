#pragma once

namespace engine {
class Resources;
}

// The first-run tour's view "Prefabs/Views/OnBoardingView".
void RegisterTourPrefabs(engine::Resources& resources);
