#pragma once

namespace engine {
class Resources;
}

// The store's screens and pop-ups.
void RegisterStorePrefabs(engine::Resources& resources);
