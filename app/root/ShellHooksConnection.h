#pragma once

// Routes the backend client's alerts, texts and language through the shell's
// alert queue and localization manager.
void ConnectShellHooks();
