#pragma once

namespace engine {
class Resources;
}

// The album scene: the collection browser, the card panel with its tabs and
// lists, the filter panels and the collection status views.
void RegisterAlbumPrefabs(engine::Resources& resources);
