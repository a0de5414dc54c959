#pragma once

// Adds the root object and the intro controller to the intro scene, and the
// launch loading view to the launch scene.
void RegisterStartupScenes();
