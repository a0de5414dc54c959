#include "trade/TradePrefabs.h"

#include "engine/Resources.h"

void RegisterTradePrefabs(engine::Resources&) {}
