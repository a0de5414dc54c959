#pragma once

// Adds to the intro scene the root object and the long-lived services made with it
// (billing, push, engagement), connects the shell's seams to them, and starts the
// intro controller.
void RegisterRootComposition();
