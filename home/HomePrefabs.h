#pragma once

namespace engine {
class Resources;
}

// The home area's screens and cells: "Prefabs/Home/NewsFeed",
// "Prefabs/Home/NewsFeedCell", "Prefabs/Home/NotificationCell",
// "Prefabs/Home/Inbox", the banner pages and carousels ("BannerItem",
// "VipItem", "AdsBanners", "MiddleCarousel", "BannerMessageCell",
// "BannerMessages"), "ComingSoon", and the inserts carousel "Inserts" with
// its "InsertCell", the score counter "Prefabs/Common/XPAnimationPanel" and
// "Prefabs/Home/RewardsNotificationBar", the home screen "Prefabs/Views/HomePanel"
// (with its daily-bonus panel and trade widget) and "Prefabs/Home/BannerAdsPanel". Laid out for
// a portrait phone screen 1536 wide.
void RegisterHomePrefabs(engine::Resources& resources);
