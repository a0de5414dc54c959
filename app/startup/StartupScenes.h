#pragma once

// Adds the launch loading view to the launch scene (the composition root adds the
// root object and the intro controller to the intro scene).
void RegisterStartupScenes();
