/*
 * Looks up the open callback's holder for the current engine run.
 */
#include "store/BattleNow.h"

#include "engine/ui/PerEngine.h"

BattleNow& BattleNow::Current() { return engine::PerRunValue<BattleNow>(); }
