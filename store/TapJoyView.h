#pragma once

#include "app/screens/VeltraBase.h"
#include "engine/Handle.h"

namespace engine {
class Button;
}
struct Score;
struct UserDetailsResponseModel;

// The store's free-coins panel: the offer wall, a rewarded video and the claim
// of what the networks have credited.
class TapJoyView : public VeltraBase {
public:
    static constexpr const char* kPrefab = "Prefabs/Store/TapJoyPanel";

    // The last video request did not use the offer wall's video placement.
    bool isAdColony = false;
    engine::Ref<engine::Button> claimButton;

    // The balance a record offers: the offer wall's when above 0, else the video network's, else 0.
    static int32_t ClaimableBalance(const UserDetailsResponseModel& record);

    void ShowBanner();
    void ShowVideo();
    void ClaimTapJoyCoins();
    // A claim is being looked up, asked about or sent.
    bool IsClaiming() const { return claiming_; }
    void CloseButtonAction();

private:
    void OnRecord(const UserDetailsResponseModel* record);
    void OnClaimed(bool ok, const Score& score);
    void EndClaim();

    bool claiming_ = false;
};
