#pragma once

#include "ui/LayoutTree.h"

namespace engine {
class Object;
class Resources;
}  // namespace engine

// Tab 2 of the battle screen: the header, the card area, the turn view and the hand.
layout::Part RunningTree();
// The first battle's tutorial overlay, over the whole battle screen.
layout::Part BattleTutorialTree();
// Taps, cells and tutorial steps of the running tab, once the screen is built.
void WireRunning(engine::Object& screenRoot);
// The versus sign and the summary popup.
void RegisterBattleRunningPrefabs(engine::Resources& resources);
