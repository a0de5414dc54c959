/*
 * The constructor and destructor are defined where SceneController is complete, because destroying
 * the unique_ptr member needs the full type.
 */
#include "app/root/SharedRoot.h"

#include "app/screens/SceneController.h"

SharedRoot::SharedRoot() = default;
SharedRoot::~SharedRoot() = default;
