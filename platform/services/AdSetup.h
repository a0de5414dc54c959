#pragma once

#include <string>
#include <vector>

namespace platform {

// How the two ad networks are set up before anything is shown: the offer
// wall's placements and the user it credits, the video network's app, zones,
// user and screen orientation.
class AdSetup {
public:
    enum class Orientation { Portrait = 0, Landscape = 1 };

    virtual ~AdSetup() = default;
    virtual void CreatePlacement(const std::string& placement) = 0;
    virtual void RequestPlacementContent(const std::string& placement) = 0;
    virtual void SetOfferWallUserId(const std::string& userId) = 0;
    virtual void ConfigureVideoAds(const std::string& appId, const std::vector<std::string>& zoneIds,
                                   const std::string& userId, Orientation orientation) = 0;
};

}  // namespace platform
