#pragma once

#include "support/AppJourney.h"

namespace cardtest {

// A finger's tap on the object's centre; false when the object is hidden or
// something else is on top there (the tap is made all the same).
inline bool TapObject(test::Harness& h, engine::Object* o) { return test::AppJourney::TapObject(h, o); }

}  // namespace cardtest
