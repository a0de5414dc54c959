#pragma once

namespace engine {
class Resources;
}

// The contest hub, its rows and popups, the help tab and the contest panel.
void RegisterContestPrefabs(engine::Resources& resources);
