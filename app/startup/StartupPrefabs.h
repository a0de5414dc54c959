#pragma once

namespace engine {
class Resources;
}

// The loading spinner and the other screens of the start-up.
void RegisterStartupPrefabs(engine::Resources& resources);
