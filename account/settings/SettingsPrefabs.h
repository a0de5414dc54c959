/*
 * Declares one function that takes the engine's resource registry by reference.
 */
#pragma once

namespace engine {
class Resources;
}

void RegisterSettingsPrefabs(engine::Resources& resources);
