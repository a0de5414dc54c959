/*
 * Keeps the banner carousel hidden until the backend's reply has been turned into pages.
 * EnableBannerScroll sends the request, LoadItems builds the pages, and a page whose picture
 * download replies calls EnableBannerScroll again. Those later calls end at its first check:
 * requested_ stops them while the pages are being built, and the active scroll object afterwards.
 */
#include "home/ADSBannersView.h"

#include "app/root/ShellRoot.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "net/APIHandler.h"

void ADSBannersView::Awake() {
    if (engine::Object* scroll = bannerAddsScrollObject.Get()) scroll->SetActive(false);
}

void ADSBannersView::EnableBannerScroll() {
    engine::Object* scroll = bannerAddsScrollObject.Get();
    if (!isEnableAllowed || !scroll || scroll->ActiveSelf() || requested_) return;
    engine::Engine* eng = engine::Engine::Current();
    if (!eng) return;
    isVipEnabled = ShellRoot::IsVIPEnabled();
    // The VIP page is made before the request goes out, so it is already in place when LoadItems
    // leaves the first slot to it.
    if (isVipEnabled)
        if (auto vip = eng->GetResources().Load<engine::Prefab>("Prefabs/Home/VipItem"))
            engine::Instantiate(vip, content.Get());
    item = eng->GetResources().Load<engine::Prefab>("Prefabs/Home/BannerItem");
    requested_ = true;
    engine::Ref<ADSBannersView> self(this);
    API::APIHandler::FindOrCreate()->GetBannersData(
        "ads", [self](bool ok, const std::vector<BannerDetailsModel>& banners) {
            ADSBannersView* view = self.Get();
            // A carousel on its way out builds no pages: they would be born destroyed.
            if (!view || view->GetObject()->IsDestroying()) return;
            if (ok) {
                // Pages whose pictures come at once call back while the carousel is
                // still hidden: the request stays marked until it is shown.
                view->LoadItems(banners);
                if (engine::Object* scroll = view->bannerAddsScrollObject.Get()) scroll->SetActive(true);
            }
            // Cleared after a failed reply too, so a later call can ask again.
            view->requested_ = false;
        });
}

void ADSBannersView::LoadItems(const std::vector<BannerDetailsModel>& list) {
    engine::Object* pages = content.Get();
    // The reply may come after the user has left the home, and then no pages are built.
    if (!ShellRoot::IsHomeCurrent() || !item || !pages || pages->IsDestroying()) return;
    const int first = isVipEnabled ? 1 : 0;
    for (size_t i = 0; i < list.size(); ++i) {
        engine::Object* page = engine::Instantiate(item, pages);
        if (!page) continue;
        // Without a VIP page the banners stand at 0, 1536 and 3072; with one they start at 1536.
        // The place follows the list index, so a page that could not be made leaves its slot
        // empty.
        if (auto* rect = page->GetComponent<engine::RectTransform>())
            rect->SetLocalPosition({kPageWidth * static_cast<float>(static_cast<int>(i) + first), 0, 0});
        if (auto* banner = page->GetComponent<BannerItem>()) banner->SetView(list[i], this);
    }
}
