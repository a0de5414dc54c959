#pragma once

// Fills the root object's store entries (the pack offer pop-up) for the current engine.
void ConnectStoreHooks();
