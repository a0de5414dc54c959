#pragma once

namespace engine {
class Resources;
}

// The settings screen's pages: refer a friend, language, terms, the policy pages,
// contact support, the tutorial and the blocked users.
void RegisterSettingsPagePrefabs(engine::Resources& resources);
