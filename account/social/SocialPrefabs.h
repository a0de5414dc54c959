#pragma once

namespace engine {
class Resources;
}

// The social screen with its rows, and another user's profile.
void RegisterSocialPrefabs(engine::Resources& resources);
