#pragma once

// The main screen of each feature scene.
enum class ScreenId {
    Home = 0,
    Album = 1,
    Store = 2,
    Trade = 3,
    Packwars = 4,
    CardHunter = 5,
    Contest = 6,
    Inventory = 7,
    Inbox = 8,
    Social = 9,
    Profile = 10,
    Settings = 11,
    None = 12,
};
