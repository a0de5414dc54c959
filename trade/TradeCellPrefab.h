#pragma once

namespace engine {
class Object;
}

namespace tradeprefabs {
// "Prefabs/Views/TradeCell": a trade as the lists, the home widget, the tour and
// the details header show it.
void BuildTradeCell(engine::Object& root);
// The same trade spread over `width`, as the trade screen's lists and the details header show it.
void BuildWideTradeCell(engine::Object& root, float width);
}  // namespace tradeprefabs
