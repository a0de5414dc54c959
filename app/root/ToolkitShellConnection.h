#pragma once

// Routes the UI toolkit's sounds, texts, registered-user check, guest prompt,
// screen density and frame-rate request through the shell and the engine.
void ConnectToolkitShell();
