#pragma once

namespace engine {
class Resources;
}

// The trade screens the shell opens.
void RegisterTradePrefabs(engine::Resources& resources);
