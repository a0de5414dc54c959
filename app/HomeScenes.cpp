#include "app/HomeScenes.h"

void RegisterHomeScenes() {}
