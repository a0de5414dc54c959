/*
 * Returns the running engine's own StoreTour value, shared by callers.
 */
#include "store/StoreTour.h"

#include "engine/ui/PerEngine.h"

StoreTour& StoreTour::Current() { return engine::PerRunValue<StoreTour>(); }
