/*
 * Hands out the one set of tour hooks belonging to the current engine.
 */
#include "trade/TradeTour.h"

#include "engine/ui/PerEngine.h"

TradeTour& TradeTour::Current() { return engine::PerRunValue<TradeTour>(); }
