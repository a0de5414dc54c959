#pragma once

#include "model/trade/TradeListKinds.h"

// The trade list cell; its list kinds are the model's.
class TradeCell {
public:
    using ETradeCellType = ::ETradeCellType;
    using ETradeSubTabType = ::ETradeSubTabType;
};
