/*
 * Registers no prefabs: the function takes the resource registry and leaves it untouched.
 */
#include "account/LoginPrefabs.h"

#include "engine/Resources.h"

void RegisterLoginPrefabs(engine::Resources&) {}
