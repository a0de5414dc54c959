/*
 * Hands the whole object, not just this component, to DontDestroyOnLoad in Awake.
 */
#include "app/root/DontDestroy.h"

#include "engine/Object.h"

void DontDestroy::Awake() { engine::DontDestroyOnLoad(GetObject()); }
