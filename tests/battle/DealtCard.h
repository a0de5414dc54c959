#pragma once

#include <cstdint>
#include <string>

#include "model/cards/Card.h"

// A dealt battle card: its copy id, its owner and its five values.
inline Card Dealt(const std::string& id, const std::string& owner, int32_t spd, int32_t skl, int32_t pow, int32_t hnds,
                  int32_t strn) {
    Card c;
    c.c_id = id;
    c.u_id = owner;
    c.speed = spd;
    c.skl = skl;
    c.pow = pow;
    c.hnds = hnds;
    c.strn = strn;
    return c;
}
