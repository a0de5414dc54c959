/*
 * Hands out the HomeTour that PerRunValue keeps for the run.
 */
#include "home/HomeTour.h"

#include "engine/ui/PerEngine.h"

HomeTour& HomeTour::Current() { return engine::PerRunValue<HomeTour>(); }
