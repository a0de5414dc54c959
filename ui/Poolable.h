#pragma once

#include <string>

#include "engine/Component.h"

// Marks an object made by a pool: the pool it belongs to and whether it is parked.
class Poolable : public engine::Behaviour {
public:
    std::string key;
    bool isPooled = false;
};
