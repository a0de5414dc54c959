#include "game/RegisterGame.h"

#include "account/LoginPrefabs.h"
#include "account/ProfilePrefabs.h"
#include "account/SettingsPrefabs.h"
#include "account/SocialPrefabs.h"
#include "account/TourPrefabs.h"
#include "app/screens/ShellPrefabs.h"
#include "app/screens/ShellScenes.h"
#include "app/startup/StartupPrefabs.h"
#include "app/startup/StartupScenes.h"
#include "cards/CardPrefabs.h"
#include "contest/ContestPrefabs.h"
#include "engine/Engine.h"
#include "home/HomePrefabs.h"
#include "home/HomeScenes.h"
#include "store/StorePrefabs.h"
#include "trade/TradePrefabs.h"

void RegisterGame(engine::Engine& eng) {
    engine::Resources& resources = eng.GetResources();
    RegisterShellPrefabs(resources);
    ShellScenes::Register(eng.Scenes());
    RegisterStartupScenes();
    RegisterStartupPrefabs(resources);
    RegisterCardPrefabs(resources);
    RegisterHomePrefabs(resources);
    RegisterHomeScenes();
    RegisterLoginPrefabs(resources);
    RegisterSettingsPrefabs(resources);
    RegisterTourPrefabs(resources);
    RegisterProfilePrefabs(resources);
    RegisterSocialPrefabs(resources);
    RegisterStorePrefabs(resources);
    RegisterTradePrefabs(resources);
    RegisterContestPrefabs(resources);
}
