#pragma once

// Fills the root object's account entries (achievements, social sign-out) for the current engine.
void ConnectAccountHooks();
