#pragma once

// The parts every feature scene carries besides its main screen.
void RegisterHomeScenes();
