/*
 * Shows one banner's picture and turns a tap on it into a screen switch. SetView stores the banner
 * and starts the download, whose reply reveals the icon and notifies the carousel. TapAction
 * reports the tap and passes the stored link to SetDeepLinkData, which uses PayloadKind to
 * translate it into the payload for SwitchScreen.
 */
#include "home/BannerItem.h"

#include <map>

#include "app/analytics/AnalyticsManager.h"
#include "app/util/Extensions.h"
#include "app/root/ShellRoot.h"
#include "app/localization/LocalizationManager.h"
#include "engine/Texture.h"
#include "engine/ui/Image.h"
#include "platform/Files.h"
#include "platform/text/Text.h"

std::string BannerItem::PayloadKind(const std::string& linkTo, bool isRegisteredUser) {
    static const std::map<std::string, std::string> kinds = {
        {"cardhunter", "cardHunter"},   {"pack_wars", "packBattle"},  {"trade", "trade_All"},
        {"pack", "store_packs"},        {"box", "store_boxes"},       {"coin", "store_coins"},
        {"mystatus", "mystatus"},       {"mycollection", "mycollection"}, {"contest", "contest_Start"},
        {"casebreak", "case_breaker_active"}, {"stadium", "stadium"}, {"inventory", "inventory"},
    };
    // The social link stays out of the table because its result depends on the user as well as on
    // the link.
    if (linkTo == "social") return isRegisteredUser ? "social" : "";
    auto it = kinds.find(linkTo);
    // Matching is exact, case included: "pack_wars" gives "packBattle", while "Pack_Wars" gives an
    // empty string.
    return it == kinds.end() ? std::string() : it->second;
}

void BannerItem::SetView(const BannerDetailsModel& banner, engine::Component* carousel) {
    _item = banner;
    iADSBannersView = carousel;
    // Hidden until the new picture arrives, so a reused page does not show its previous one.
    if (engine::Image* image = icon.Get()) image->GetObject()->SetActive(false);
    // Without a picture address the icon stays hidden and the carousel gets no call from this
    // page.
    if (banner.a_img.empty()) return;
    engine::Ref<BannerItem> self(this);
    ShellRoot::DownloadFile(banner.a_img, platform::Files::TemporaryCachePath(),
                               ShellRoot::CacheFileName(banner.a_img),
                               [self](std::shared_ptr<const engine::Sprite> sprite) {
                                   BannerItem* page = self.Get();
                                   // The page may be destroyed while its download is under way;
                                   // the weak handle then yields null.
                                   if (!page) return;
                                   engine::Image* image = page->icon.Get();
                                   if (image && sprite) {
                                       image->sprite = sprite;
                                       image->GetObject()->SetActive(true);
                                   }
                                   // The carousel is held as a plain component, so its interface
                                   // has to be found by a cast at run time. It is notified even
                                   // when no sprite came.
                                   if (auto* view = dynamic_cast<IADSBannersView*>(page->iADSBannersView.Get()))
                                       view->EnableBannerScroll();
                               });
}

void BannerItem::TapAction() {
    ShellRoot::SetStoreDriven("ClickOnBanner");
    AnalyticsManager::FireAnalyticsEvent("VisitStore", {{"VisitThrough", "ClickOnBanner"}});
    AnalyticsManager::FireAnalyticsEvent("TapInHome", {{"Action", "Banner"}});
    SetDeepLinkData(_item.link_to);
}

void BannerItem::SetDeepLinkData(const std::string& item) {
    const bool registered = ShellRoot::IsRegisteredUser();
    if (item == "social" && !registered) {
        auto& texts = LocalizationManager::Instance();
        ShellRoot::CreateOnboardingAlert(platform::Text::ToUpper(texts.GetText("Warning")),
                                            StringExtensions::EndSentence(texts.GetText("OnlyRegisteredUsers")), false);
    }
    Others payload;
    // A link without a table entry still reaches SwitchScreen, with an empty kind.
    payload.t = PayloadKind(item, registered);
    ShellRoot::SwitchScreen(payload);
}
