/*
 * Keeps the user's record and the table of levels, changes the scores locally and sends updates to
 * the server. Local changes and server updates are separate: AddLocalUserScore alters the stored
 * record and raises OnScoreUpdate, but sends nothing. Level-ups depend on both the record and the
 * table, so GetLevelDetails must have filled the table before points can raise a level. Replies
 * hold only a weak reference to the handler, so they may arrive after it is gone.
 */
#include "app/root/DataHandler.h"

#include <algorithm>
#include <climits>

#include "app/root/GameManager.h"
#include "app/screens/SceneHandler.h"
#include "app/root/ScoreUpdateHandler.h"
#include "app/screens/ShellRoot.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "net/APIHandler.h"
#include "platform/json/Json.h"

namespace {
// The owner's own client comes first; the shared one serves a handler with no owner or an owner
// without a client.
API::APIHandler* Client(GameManager* owner) {
    if (owner && owner->apiHandler) return owner->apiHandler.Get();
    return API::APIHandler::FindOrCreate();
}

// The pop-up is optional: without a canvas, engine or prefab nothing opens, and the level already
// raised by the caller stands.
void OpenLevelUpPopUp() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    engine::Engine* eng = engine::Engine::Current();
    if (!handler || !handler->topCanvas || !eng) return;
    auto prefab = eng->GetResources().Load<engine::Prefab>(DataHandler::kLevelUpPopUp);
    if (prefab) engine::Instantiate(*prefab, handler->topCanvas.Get());
}
}  // namespace

void DataHandler::Initialize(GameManager* owner) {
    gameManager = owner;
    // Dropping the table makes the next GetLevelDetails fetch it again; the user record is left as
    // it is.
    levelDetails.reset();
}

void DataHandler::GetUpdatedUserDetails(std::function<void(const UserDetailsResponseModel*)> action) {
    // This works only while a shared_ptr owns the handler; otherwise the weak reference is empty
    // and the reply is not stored.
    std::weak_ptr<DataHandler> weak = weak_from_this();
    Client(gameManager)->GetUserDetails([weak, action](bool ok, const UserDetailsResponseModel& record) {
        auto self = weak.lock();
        if (ok && self) self->userDataModel = record;
        // Runs even when the handler is gone. The pointer is to the reply's record, not the stored
        // copy, and is null on failure.
        if (action) action(ok ? &record : nullptr);
    });
}

// Only the source text is emptied; the score and the rest of the record stay.
void DataHandler::ClearData() {
    if (userDataModel && !userDataModel->source.empty()) userDataModel->source.clear();
}

namespace {
// Counters are 32-bit: a huge balance or a garbage reward stops at the limit instead of wrapping.
void AddSaturating(int32_t& counter, int32_t value) {
    // The sum is made in 64 bits, so it cannot overflow before the clamp: 2147483000 + 1000 is
    // 2147484000 and is stored as 2147483647.
    const int64_t sum = static_cast<int64_t>(counter) + value;
    counter = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}
}  // namespace

// Without a record nothing changes and a default Score comes back. Coins and Xp raise an event
// here; the other types change silently, and Trades changes nothing.
Score DataHandler::AddLocalUserScore(ScoreType type, int32_t value, bool canDestroyAfterAnimation) {
    if (!userDataModel) return Score{};
    Score& score = userDataModel->score;
    switch (type) {
        case ScoreType::Coins:
            AddSaturating(score.coins, value);
            OnScoreUpdate.Raise(ScoreType::Coins, score.coins, canDestroyAfterAnimation);
            break;
        case ScoreType::Xp:
            AddSaturating(score.xp_points, value);
            // Runs before the Xp event, so listeners hear of a new level first and the returned
            // score already contains it.
            CheckForLevelUp();
            OnScoreUpdate.Raise(ScoreType::Xp, userDataModel->score.xp_points, canDestroyAfterAnimation);
            break;
        case ScoreType::Box: AddSaturating(score.box, value); break;
        case ScoreType::Cards: AddSaturating(score.cards, value); break;
        case ScoreType::Level: AddSaturating(score.level, value); break;
        case ScoreType::Packs: AddSaturating(score.packs, value); break;
        case ScoreType::Achievements: AddSaturating(userDataModel->achievement, value); break;
        case ScoreType::Trades: break;
    }
    return userDataModel->score;
}

void DataHandler::CheckForLevelUp() {
    if (!userDataModel || !levelDetails) return;
    const int32_t level = userDataModel->score.level;
    // The last record has no level after it: with 10 records, level 10 stays. Levels below 1 would
    // give a negative index.
    if (level < 1 || level >= static_cast<int32_t>(levelDetails->size())) return;
    // Reaching end_xp is enough: if the first record ends at 100, level 1 stays at 99 points and
    // becomes 2 at 100.
    if (userDataModel->score.xp_points < (*levelDetails)[level - 1].end_xp) return;
    userDataModel->score.level = level + 1;
    OnScoreUpdate.Raise(ScoreType::Level, level + 1, true);
    OpenLevelUpPopUp();
}

// With the table present the callback runs before this returns; otherwise it runs from the reply.
void DataHandler::GetLevelDetails(int32_t level, std::function<void(const LevelsDetail*)> callback) {
    if (levelDetails) {
        if (callback) callback(GetLevelInfo(level));
        return;
    }
    std::weak_ptr<DataHandler> weak = weak_from_this();
    Client(gameManager)->GetLevelsInfo(true, [weak, level, callback](bool ok, const std::vector<LevelsDetail>& list) {
        auto self = weak.lock();
        // A failed or empty reply leaves the table unset and the callback uncalled, so a later
        // call asks again.
        if (!self || !ok || list.empty()) return;
        std::vector<LevelsDetail> sorted = list;
        // Lookups use level - 1 as the index, so the numbers must run from 1 without gaps: 3, 1, 2
        // becomes 1, 2, 3 and level 2 is found at index 1.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const LevelsDetail& a, const LevelsDetail& b) { return a.num < b.num; });
        self->levelDetails = std::move(sorted);
        if (callback) callback(self->GetLevelInfo(level));
    });
}

const LevelsDetail* DataHandler::GetLevelInfo(int32_t level) const {
    if (!levelDetails || level < 1 || level >= static_cast<int32_t>(levelDetails->size())) return nullptr;
    // Points into the stored table, so it must not be kept past an Initialize, which drops the
    // table.
    return &(*levelDetails)[level - 1];
}

ScoreUpdateHandler* DataHandler::StartHudAnimation(float x, float y) {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    engine::Engine* eng = engine::Engine::Current();
    if (!handler || !handler->mainCanvas || !eng) return nullptr;
    auto prefab = eng->GetResources().Load<engine::Prefab>(ScoreUpdateHandler::kPrefab);
    if (!prefab) return nullptr;
    engine::Object* panel = engine::Instantiate(*prefab, handler->mainCanvas.Get());
    // Zero for both means that the prefab's own position is kept.
    if (x != 0 || y != 0) engine::RectTransform::Ensure(panel)->anchoredPosition = {x, y};
    return panel->GetComponent<ScoreUpdateHandler>();
}

void DataHandler::UpdateUserDetailsToServer(const std::vector<std::pair<std::string, std::string>>& dictionary,
                                            const std::string& file) {
    platform::Json attributes = platform::Json::object();
    for (const auto& [key, value] : dictionary) attributes[key] = value;
    // Set after the caller's pairs, so it replaces a "source" among them.
    attributes["source"] = userDataModel ? userDataModel->source : std::string();
    Client(gameManager)->UpdateUserDetails({{"attributes", platform::DumpJson(attributes)}}, file, "", "", [](bool) {});
}

// Sends the score passed in, not the stored one, nested under "attributes" beside the source.
// Cards are not among the values sent, and the result is not reported.
void DataHandler::UpdateUserScoreDetailsToServer(const Score& updatedScore) {
    platform::Json score = platform::Json::object();
    score["level"] = updatedScore.level;
    score["xp_points"] = updatedScore.xp_points;
    score["coins"] = updatedScore.coins;
    score["packs"] = updatedScore.packs;
    score["box"] = updatedScore.box;
    platform::Json attributes = platform::Json::object();
    attributes["score"] = std::move(score);
    attributes["source"] = userDataModel ? userDataModel->source : std::string();
    Client(gameManager)->UpdateUserDetails({{"attributes", platform::DumpJson(attributes)}}, "", "", "", [](bool) {});
}

// The match is exact; a missing record or any other source counts as "Guest".
std::string DataHandler::TourSource(const UserDetailsResponseModel* record) {
    // Sent as it is: an e-mail account sent as a guest would be taken for one afterwards.
    if (record && (record->source == "Social" || record->source == "Email")) return record->source;
    return "Guest";
}

// Unlike the other two updates this sends the source through TourSource and reports the result.
// The unnamed bool has no effect.
void DataHandler::UpdateUserDetailsToServer(int32_t _Status, int32_t _StageIndx, int32_t _StepCount, bool,
                                            std::function<void(bool)> callback) {
    platform::Json attributes = platform::Json::object();
    attributes["on_boarding"] = _Status;
    attributes["on_boarding_stage"] = _StageIndx;
    attributes["on_boarding_step_count"] = _StepCount;
    attributes["source"] = TourSource(userDataModel ? &*userDataModel : nullptr);
    Client(gameManager)->UpdateUserDetails({{"attributes", platform::DumpJson(attributes)}}, "", "", "",
                                           [callback](bool ok) {
                                               if (callback) callback(ok);
                                           });
}
