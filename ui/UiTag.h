#pragma once

#include <string>

#include "engine/Component.h"

// A tag on a UI object, for drop targets found under the pointer.
class UiTag : public engine::Behaviour {
public:
    std::string tag;

    static std::string Of(const engine::Object* object);
};
