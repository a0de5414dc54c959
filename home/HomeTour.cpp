#include "home/HomeTour.h"

#include "engine/ui/PerEngine.h"

HomeTour* HomeTour::Get() { return engine::PerEngine<HomeTour>::Get(); }
