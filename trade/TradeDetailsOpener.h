#pragma once

// Fills the root object's trade details entry (GameManager::CreateTradeDetailsInfoScreen
// and CreateTradeDetailsBidScreen open the screen through it) for the current engine.
void ConnectTradeHooks();
