#pragma once

#include <string>
#include <vector>

#include "app/util/SpinnerHold.h"
#include "model/cards/Card.h"

namespace engine {
class Object;
}

// What the pack reveal needs: the pack's two pictures, the cards it holds and
// how it ends ("Purchase" tears it open, "Later" sends it to the inventory).
struct PackRevealRequest {
    std::string imageName;  // names the cached pictures: <name>_b and <name>_t
    std::string bottomUrl, topUrl;
    std::vector<Card> cards;
    std::vector<std::string> cardPictures;  // fetched into the thumbnail cache first
    std::string trigger;
    int vipSeconds = 0;
    int quantity = 1;
    SpinnerHold spinner;  // up until the set shows or no picture can come
};

// Creates a prefab as the last child of the current scene's top canvas.
engine::Object* CreateOnTopCanvas(const char* path);
// Drops stale pictures, fetches the new ones and starts the reveal set; a picture
// that cannot be had leaves its placeholder and the reveal still runs.
void StartPackReveal(PackRevealRequest request);
// The thumbnails of at most `limit` cards.
std::vector<std::string> CardThumbnails(const std::vector<Card>& cards, size_t limit);
