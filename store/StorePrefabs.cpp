#include "store/StorePrefabs.h"

#include "engine/Resources.h"

void RegisterStorePrefabs(engine::Resources&) {}
