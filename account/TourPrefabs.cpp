#include "account/TourPrefabs.h"

#include "engine/Resources.h"

void RegisterTourPrefabs(engine::Resources&) {}
