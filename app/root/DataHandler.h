#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "model/account/LevelRecords.h"
#include "model/account/UserRecords.h"

class GameManager;
class ScoreUpdateHandler;
class TimeStamps;

// The kind of a local score change.
enum class ScoreType : int32_t { Box = 0, Cards = 1, Coins = 2, Xp = 3, Level = 4, Packs = 5, Trades = 6, Achievements = 7 };

// The signed-in user's state for the whole run: the record as the backend last
// sent it, the level table and the launch downloads' stamps. Features change the
// held score locally instead of fetching the record again.
class DataHandler : public std::enable_shared_from_this<DataHandler> {
public:
    static constexpr const char* kLevelUpPopUp = "Prefabs/LevelUPs/LevelUpPopUpPanel";

    explicit DataHandler(GameManager* owner) : gameManager(owner) {}

    GameManager* gameManager = nullptr;
    std::optional<UserDetailsResponseModel> userDataModel;
    std::optional<std::vector<LevelsDetail>> levelDetails;
    std::shared_ptr<TimeStamps> timestamps;
    // (kind, new total, the score counter's animation may remove itself)
    engine::Event<ScoreType, int32_t, bool> OnScoreUpdate;

    void Initialize(GameManager* owner);
    const std::optional<UserDetailsResponseModel>& GetLatestUserDetails() const { return userDataModel; }
    void SetLocalUserDetails(UserDetailsResponseModel userData) { userDataModel = std::move(userData); }
    // The record, or none after a failure (the old record stays).
    void GetUpdatedUserDetails(std::function<void(const UserDetailsResponseModel*)> action);
    void ClearData();
    // Returns the held score; an empty score when no record is held.
    Score AddLocalUserScore(ScoreType type, int32_t value, bool canDestroyAfterAnimation);
    void CheckForLevelUp();
    void GetLevelDetails(int32_t level, std::function<void(const LevelsDetail*)> callback);
    // The entry of the level when 1 <= level < count; none for the top level.
    const LevelsDetail* GetLevelInfo(int32_t level) const;
    // Opens the score counter over the main screen on show, at (x, y) unless
    // both are 0; none when there is no main canvas to put it on.
    ScoreUpdateHandler* StartHudAnimation(float x, float y);
    // The account's own source for the tour's saves ("Guest" when the record names none known).
    static std::string TourSource(const UserDetailsResponseModel* record);
    // The first-run tour's progress.
    void UpdateUserDetailsToServer(int32_t _Status, int32_t _StageIndx, int32_t _StepCount, bool isAsync,
                                   std::function<void(bool)> callback);
    // Text attributes in their order, then the held record's "source", with a file; the result is dropped.
    void UpdateUserDetailsToServer(const std::vector<std::pair<std::string, std::string>>& dictionary,
                                   const std::string& file);
    // {"score": {level, xp_points, coins, packs, box}, "source"}; the result is dropped.
    void UpdateUserScoreDetailsToServer(const Score& updatedScore);
};
