/*
 * Holds one chosen card of the compose strip and hands it back to the screen on a tap. LoadData
 * only stores the card; SetCardImage must follow to show its picture.
 */
#include "trade/TradeCardCell.h"

#include "engine/Object.h"
#include "engine/ui/RawImage.h"
#include "trade/TradeCreateViewController.h"
#include "ui/RemoteImageBehaviour.h"

void TradeCardCell::LoadData(const Card* data, int i, TradeCreateViewController* openHandler) {
    index = i;
    parent = openHandler;
    if (!data) {
        RemoveCard();
        return;
    }
    cardData = *data;
    isCardLoaded = true;
}

void TradeCardCell::RemoveCard() {
    cardData.reset();
    isCardLoaded = false;
    if (RemoteImageBehaviour* remote = image.Get()) {
        if (engine::RawImage* raw = remote->image.Get()) raw->texture = nullptr;
        remote->GetObject()->SetActive(false);
    }
}

void TradeCardCell::SetCardImage() {
    RemoteImageBehaviour* remote = image.Get();
    if (!remote || !cardData) return;
    remote->Load(cardData->thmb_img, true);
    remote->GetObject()->SetActive(isCardLoaded);
}

void TradeCardCell::TapAction() {
    if (!isCardLoaded || !cardData) return;
    // Copied so that the card passed to the screen stays valid even if this slot is emptied during
    // the call.
    Card card = *cardData;
    if (TradeCreateViewController* screen = parent.Get()) screen->RemoveCard(this, card);
    RemoveCard();
}
