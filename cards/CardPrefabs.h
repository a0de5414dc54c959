#pragma once

namespace engine {
class Resources;
}

// The card cell, the big card view with its back and the copies view.
void RegisterCardPrefabs(engine::Resources& resources);
