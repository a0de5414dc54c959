#pragma once

#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "engine/Handle.h"
#include "model/cards/Card.h"
#include "model/trade/TradeRecords.h"

namespace engine {
class Object;
class RectTransform;
class Toggle;
}  // namespace engine
class TradesList;

// The trade scene's main screen: all trades, featured trades, the compose tab
// and the user's own trades. It opens the tab and trade that other screens pass
// in the scene data, hands preselected cards to the compose tab, guards leaving
// the compose tab while a sub-screen is open and reports a page view per tab.
class TradeViewController : public VeltraBase {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/TradeViewPanel";
    static constexpr const char* kTourPrefab = "Prefabs/Views/OnBoardingView";
    static constexpr int kComposeTab = 2;
    static constexpr int kMyTradesTab = 3;
    static constexpr float kIndicatorDuration = 0.2f;

    std::vector<engine::Ref<engine::Toggle>> tabs;
    std::vector<engine::Ref<engine::Object>> tabViews;
    engine::Ref<engine::RectTransform> tabSelectionTrans;
    engine::Ref<engine::Object> myTradesObject;
    int currentTab = 0;
    engine::Ref<engine::Object> previousSelectedTabView;
    // The compose tab's preselection: offered_cards given, preferred_cards wanted.
    std::shared_ptr<TradeResponse> tradeDetails = std::make_shared<TradeResponse>();

    // Page name and activity tag of each tab, by index.
    static const char* PageName(int tab);
    static const char* ActivityTag(int tab);
    // The my-trades sub-tab that shows a trade of this status word.
    static int SubTabForStatus(const std::string& status);

    void SelectTab(int index);
    void Initialize(int index);
    void Initialize(int index, const std::string& friend_id, std::optional<std::vector<Card>> proposedCards,
                    std::optional<std::vector<Card>> preferedCards);
    void SetTradeDetails(std::shared_ptr<TradeResponse> tradeData, std::optional<std::vector<Card>> preferedCards,
                         std::optional<std::vector<Card>> proposedCards);
    void MoveSelection(int toggleIndex);
    void OnToggleAction(engine::Object* obj);
    void setEvents();
    TradesList* MyTradesList() const;

    void OnAddSubView() override;
    void OnRemoveLastSubView() override;
    void OnDismissedSubviews(const std::any& data) override;
    void ViewDidLoad(const std::any&) override {}
    void ViewDidReload(const std::any&) override {}

    void Start() override;
    void OnDestroy() override;

private:
    void ReadSceneData();
    void ShowTab(int index);
    void MoveIndicator(int index);
    void ClearPreselection();
    void StartTour();
    int IndexOf(const engine::Object* content) const;
};
