#pragma once

#include <cstdint>

// The kinds of trade list. They choose the list request of the backend client,
// and the sub-tab travels as the card query's filter_card_type.
enum class ETradeCellType : int32_t { All = 0, Featured = 1, Alerts = 2, Details = 3 };
// In the all and featured lists: all, got, need; in the my-trades list:
// active, successful, rejected.
enum class ETradeSubTabType : int32_t { All = 0, Got = 1, Need = 2 };
