#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/SceneType.h"
#include "app/screens/ScreenId.h"

// What the top bar and side menu read of the screen stack, the alert queue and
// the feature screens they guard. Each defaults to the running app's own (the
// screen stack, the alert queue, the scene controller, the backend client);
// the feature checks default to "no such screen". Tests script them.
struct TopBarHooks {
    // The joined-or-not state of the contest on the current contest screen.
    struct ContestState {
        bool isFreeContest = false;
        bool isContestJoined = false;
        std::string seasonId;
    };

    std::function<ScreenId()> currentScreen;
    std::function<int()> subViewCount;
    std::function<void()> backToPreviousScreen;
    std::function<void()> dismissAllSubviews;
    // A confirmation alert; tapped gets false for the left button, true for the right.
    std::function<void(const std::string& title, const std::string& text, std::vector<std::string> buttons,
                       std::function<void(bool)> tapped)>
        confirm;
    std::function<void(SceneType scene)> switchScene;
    std::function<SceneType()> currentScene;
    std::function<bool()> hasTokenFile;

    std::function<bool()> packBattleTutorialRunning;
    // The trade screen's tab; none when there is no trade screen.
    std::function<std::optional<int>()> tradeTab;
    std::function<void()> cardHunterBackEvent;
    // Whether the inventory's main panel shows; none when there is no inventory screen.
    std::function<std::optional<bool>()> inventoryMainPanelActive;
    std::function<void()> inventoryBackToMainScreen;
    std::function<std::optional<ContestState>()> contest;
    std::function<bool()> leaderBoardScrollActive;
    std::function<void()> showMainLeaderBoard;
    std::function<bool()> isTeamUpdated;
    std::function<void(const std::string& seasonId)> unReserveContest;
    std::function<void()> sendContestRankAnalytics;

    static TopBarHooks& Current();
    static void Reset();

    static ScreenId CurrentScreen();
    static int SubViewCount();
    static void BackToPreviousScreen();
    static void DismissAllSubviews();
    static void Confirm(const std::string& title, const std::string& text, std::vector<std::string> buttons,
                        std::function<void(bool)> tapped);
    static void SwitchScene(SceneType scene);
    static SceneType CurrentSceneType();
    static bool HasTokenFile();
    static bool PackBattleTutorialRunning();
    static std::optional<int> TradeTab();
    static void CardHunterBackEvent();
    static std::optional<bool> InventoryMainPanelActive();
    static void InventoryBackToMainScreen();
    static std::optional<ContestState> Contest();
    static bool LeaderBoardScrollActive();
    static void ShowMainLeaderBoard();
    static bool IsTeamUpdated();
    static void UnReserveContest(const std::string& seasonId);
    static void SendContestRankAnalytics();
};
