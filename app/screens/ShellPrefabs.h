#pragma once

namespace engine {
class Object;
class Resources;
}  // namespace engine

// The shell's resources: the alert views and the transition overlay with its animation.
void RegisterShellPrefabs(engine::Resources& resources);

// Lays out the transition overlay under root (the prefab and the transition scene share it).
void BuildTransitionOverlay(engine::Object& root);
