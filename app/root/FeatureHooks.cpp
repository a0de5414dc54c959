/*
 * Keeps one set of hooks per run through PerRunValue.
 */
#include "app/root/FeatureHooks.h"

#include "engine/ui/PerEngine.h"

FeatureHooks& FeatureHooks::Current() { return engine::PerRunValue<FeatureHooks>(); }
