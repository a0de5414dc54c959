/*
 * Declares the call that registers the sign-up panel's builder.
 */
#pragma once

namespace engine {
class Resources;
}

void RegisterSignUpPanelPrefab(engine::Resources& resources);
