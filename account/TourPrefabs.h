#pragma once

namespace engine {
class Resources;
}

// The first-run tour's screens.
void RegisterTourPrefabs(engine::Resources& resources);
