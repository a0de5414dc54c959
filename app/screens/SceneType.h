/*
 * Numbers the app's scenes and gives each number a printable name.
 */
#pragma once

#include <string>

/* The values double as scene build indexes: SceneController casts the active scene's index to this
   type and loads the transition scene by its value, so renumbering must go together with the build
   order. */
enum class SceneType {
    None = -1,
    Video = 0,
    Launch = 1,
    Transition = 2,
    LoginScene = 3,
    HomeScene = 4,
    ProfileScene = 5,
    AlbumScene = 6,
    SocialScene = 7,
    StoreScene = 8,
    TradeScene = 9,
    ContestScene = 10,
    PackwarScene = 11,
    InventoryScene = 12,
    InboxScene = 13,
    CardHunterScene = 14,
    SettingsScene = 15,
};

/* A number cast from outside the list, such as 16, matches no case and comes out as "None". */
inline const char* SceneTypeName(SceneType t) {
    switch (t) {
        case SceneType::None: return "None";
        case SceneType::Video: return "Video";
        case SceneType::Launch: return "Launch";
        case SceneType::Transition: return "Transition";
        case SceneType::LoginScene: return "LoginScene";
        case SceneType::HomeScene: return "HomeScene";
        case SceneType::ProfileScene: return "ProfileScene";
        case SceneType::AlbumScene: return "AlbumScene";
        case SceneType::SocialScene: return "SocialScene";
        case SceneType::StoreScene: return "StoreScene";
        case SceneType::TradeScene: return "TradeScene";
        case SceneType::ContestScene: return "ContestScene";
        case SceneType::PackwarScene: return "PackwarScene";
        case SceneType::InventoryScene: return "InventoryScene";
        case SceneType::InboxScene: return "InboxScene";
        case SceneType::CardHunterScene: return "CardHunterScene";
        case SceneType::SettingsScene: return "SettingsScene";
    }
    return "None";
}

/* Covers 0 to 15; None is -1 and not counted. Raise it when a scene is added. */
constexpr int kSceneTypeCount = 16;
