/*
 * Passes the engine's resources, and for some features its scene manager, through one registration
 * call after another. AppRunner::Run calls it once the configuration has loaded and before it
 * loads the first scene, so that scene can find its content and prefabs. No scene is loaded here.
 */
#include "game/RegisterGame.h"

#include "account/profile/ProfilePrefabs.h"
#include "account/settings/SettingsPrefabs.h"
#include "account/signin/LoginPrefabs.h"
#include "account/social/SocialPrefabs.h"
#include "account/tour/TourPrefabs.h"
#include "app/screens/ShellPrefabs.h"
#include "app/screens/ShellScenes.h"
#include "app/screens/TopBar.h"
#include "app/startup/StartupPrefabs.h"
#include "app/startup/StartupScenes.h"
#include "cards/CardPrefabs.h"
#include "contest/ContestPrefabs.h"
#include "engine/Engine.h"
#include "home/HomePrefabs.h"
#include "store/StorePrefabs.h"
#include "trade/TradePrefabs.h"
#include "battle/BattlePrefabs.h"
#include "hunt/HuntPrefabs.h"

void RegisterGame(engine::Engine& eng) {
    engine::Resources& resources = eng.GetResources();
    RegisterShellPrefabs(resources);
    // Scenes go to the scene manager while prefabs go to the resources, so a feature that has both
    // needs two calls, as startup and the top bar do below.
    ShellScenes::Register(eng.Scenes());
    RegisterStartupScenes();
    RegisterStartupPrefabs(resources);
    RegisterCardPrefabs(resources);
    RegisterHomePrefabs(resources);
    RegisterTopBarPrefab(resources);
    RegisterTopBarScenes();
    RegisterLoginPrefabs(resources);
    RegisterSettingsPrefabs(resources);
    RegisterTourPrefabs(resources);
    RegisterProfilePrefabs(resources);
    RegisterSocialPrefabs(resources);
    RegisterStorePrefabs(resources);
    RegisterTradePrefabs(resources);
    RegisterBattlePrefabs(resources);
    RegisterContestPrefabs(resources);
    RegisterHuntPrefabs(resources);
}
