#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/cards/Card.h"

class RemoteImageBehaviour;
class TradeCreateViewController;

// One slot of the compose screen's strip of chosen cards; a tap on a filled
// slot gives its card back to the picker.
class TradeCardCell : public engine::Behaviour {
public:
    std::optional<Card> cardData;
    engine::Ref<RemoteImageBehaviour> image;
    bool isCardLoaded = false;
    int index = 0;
    engine::Ref<TradeCreateViewController> parent;

    // An absent card empties the slot.
    void LoadData(const Card* data, int i, TradeCreateViewController* openHandler);
    void RemoveCard();
    void SetCardImage();
    void TapAction();
};
