#pragma once

// The root object's table of services lives with the screens that read it; features
// include it under this name.
#include "app/screens/ShellRoot.h"
