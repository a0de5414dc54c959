#pragma once

#include "engine/Component.h"

// A placeholder button for what is not there yet: it only plays the tap sound.
class ComingSoonButton : public engine::Behaviour {
public:
    void OnTapAction();
};
