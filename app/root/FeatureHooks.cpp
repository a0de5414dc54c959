#include "app/root/FeatureHooks.h"

#include "engine/ui/PerEngine.h"

FeatureHooks* FeatureHooks::Get() { return engine::PerEngine<FeatureHooks>::Get(); }
