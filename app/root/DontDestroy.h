#pragma once

#include "engine/Component.h"

// Makes its object survive scene changes from the moment it is created.
class DontDestroy : public engine::Behaviour {
public:
    void Awake() override;
};
