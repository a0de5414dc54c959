#pragma once

#include <memory>
#include <vector>

#include "home/BannerItem.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/home/HomeRecords.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Object;
struct Prefab;
}  // namespace engine

// The home's ad-banner carousel: the backend's "ads" banners as pages 1536
// apart, after a VIP page for VIP users. Requested once per home visit, shown
// when the reply has its pages.
class ADSBannersView : public engine::Behaviour, public IADSBannersView {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr float kPageWidth = 1536;

    engine::Ref<engine::Object> content;
    engine::Ref<engine::Object> bannerAddsScrollObject;
    bool isEnableAllowed = false;
    std::shared_ptr<const engine::Prefab> item;
    bool isVipEnabled = false;

    void EnableBannerScroll() override;
    void LoadItems(const std::vector<BannerDetailsModel>& list);

    void Awake() override;

private:
    bool requested_ = false;  // one request on its way at a time
};
