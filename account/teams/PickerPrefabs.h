#pragma once

namespace engine {
class Resources;
}

// The favourite-team picker "Prefabs/Login/SelectionPanel", the team edit list's
// "Prefabs/User_Profile/TeamItem" and the avatar picker "Prefabs/Login/ProfilePicView".
void RegisterPickerPrefabs(engine::Resources& resources);
