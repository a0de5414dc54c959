#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/home/HomeRecords.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Image;
}

// The one operation a banner page calls on its carousel.
class IADSBannersView {
public:
    virtual ~IADSBannersView() = default;
    virtual void EnableBannerScroll() = 0;
};

// One page of the ad-banner carousel: its picture, and a tap that opens the
// banner's target.
class BannerItem : public engine::Behaviour {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    engine::Ref<engine::Image> icon;
    BannerDetailsModel _item;
    // The carousel, held weakly: a page whose carousel is gone reports to nobody.
    engine::Ref<engine::Component> iADSBannersView;

    void SetView(const BannerDetailsModel& banner, engine::Component* carousel);
    void TapAction();
    void SetDeepLinkData(const std::string& item);

    // The payload kind of a banner's link_to; "" when it leads nowhere.
    static std::string PayloadKind(const std::string& linkTo, bool isRegisteredUser);
};
