/*
 * Gives out the one set of entries kept per engine run.
 */
#include "store/HuntCovers.h"

#include "engine/ui/PerEngine.h"

HuntCovers& HuntCovers::Current() { return engine::PerRunValue<HuntCovers>(); }
