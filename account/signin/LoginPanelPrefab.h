#pragma once

namespace engine {
class Resources;
}

// "Prefabs/Login/LoginPanel": the login form, the forgot-password form and the nickname panel.
void RegisterLoginPanelPrefab(engine::Resources& resources);
