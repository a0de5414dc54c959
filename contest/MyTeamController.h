#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/VeltraBase.h"
#include "app/util/SpinnerHold.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/cards/Card.h"
#include "model/cards/FilterBody.h"
#include "model/cards/TeamDetailsModel.h"
#include "model/contest/ContestRecords.h"
#include "model/contest/TeamBody.h"
#include "ui/TableViewCell.h"

namespace engine {
class Button;
class Toggle;
class ToggleGroup;
struct Prefab;
class Image;
class Object;
class RawImage;
class Text;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}
class CommonFilterAndSort;
class ContestCardsTable;
class ContestManager;
class RemoteImageBehaviour;

// One position slot of the team builder: empty, holding a card, or locked.
class ContestFieldCard : public engine::Behaviour {
public:
    engine::Ref<engine::Object> dataObject, lockImage, selec_Bg, showCard;
    engine::Ref<engine::Image> plusImage, slotImage;
    engine::Ref<engine::RawImage> CardIcon;
    engine::Ref<RemoteImageBehaviour> iconRemoteImageBehaviour;
    engine::Ref<engine::Button> button;
    std::optional<Card> item, prev_Card;
    bool hasPlaced = false, isLocked_Status = false, userTeamCard = false;

    static const layout::DeclaredParts& Parts();
    // Returns the card the placement displaced.
    std::optional<Card> SetFieldCardData(const Card& card, bool isLocked, bool refreshLock, bool created);
    void lockPlayerCard();
    void SetToDefaultValues();
    void DisableCardTouches();
    void removeCardPutBack();
    void UnlockPlayerCard();
    void OnSelectCard();
    // The placed card in large.
    void OnSelectCardInfo();
    void OnDisable() override;

private:
    void ReleaseTexture();
};

// The My team tab: eleven slots filled from the team saved for the week on show,
// the body kept up to date as cards are placed and removed, the save, and for a
// week not started yet a countdown to its start.
class MyTeamController : public VeltraBase {
public:
    // Where the filter panel hangs under the tab.
    static constexpr float kFilterY = -1768;
    using FetchTeam = std::function<void(std::function<void(bool, const ContestTeam&)> done)>;
    using SaveTeam = std::function<void(const platform::Json& body, std::function<void(bool, const createTeamID&)> done)>;
    using FetchEligible = std::function<void(const std::string& position, int page, int limit,
                                             std::function<void(bool, const std::vector<Card>&)> done)>;
    static constexpr int pageLimit = 50;
    static constexpr float kEligibleDelay = 1;

    std::array<engine::Ref<ContestFieldCard>, 11> allPositionObjects;  // in kTeamSlots order
    engine::Ref<engine::Text> topOnPostion;
    engine::Ref<engine::Button> udpateButton;
    engine::Ref<engine::Button> getMorePacks;
    engine::Ref<engine::Text> postionDrag;
    engine::Ref<engine::Object> NoContests;
    engine::Ref<engine::Text> timerText, noContestText;

    std::string team_id, contest_id, season_id;
    bool isActiveContest = false, isScheduled = false;
    ContestTeamBody teamDetailsObject;
    bool lockCard = false;
    int32_t hours = 0, minutes = 0, seconds = 0;
    int64_t ts = 0;
    std::string tagName, flexName;
    // Slot choice.
    engine::Ref<engine::Object> preposObject;
    std::string tagName_sub;
    std::vector<std::string> eligiblePos;
    bool isCalling = false;
    // The eligible cards of the listed position: as received, and as shown (without
    // players already in a slot and clubs whose cards are locked).
    std::vector<Card> allEligibleCards, selectedPosCards, items;
    // Players standing in a slot, and those placed or taken out since the tab was shown.
    std::vector<int32_t> removedCards, temporaryCards;
    FilterBody filterBody;
    engine::Ref<CommonFilterAndSort> handler;
    engine::Ref<engine::Object> contesCardsObject;  // the grid
    engine::Ref<ContestCardsTable> contestCardsScroll;
    engine::Ref<engine::Object> noCardsText, noContest;
    engine::Ref<engine::Object> tutorialObj;
    std::string preTab, keyword;
    int pageNo = 0;
    bool isPagingOver = false;
    FetchEligible fetchEligible;
    // Flex slots.
    engine::Ref<engine::Object> flexObject;  // the popup
    engine::Ref<engine::Object> flexSlot;    // the flex slot waiting for its position
    bool hasFlexObject = false;
    // The backend client's requests unless a test sets others.
    FetchTeam fetchTeam;
    SaveTeam saveTeam;

    static const layout::DeclaredParts& Parts();

    ContestFieldCard* Slot(const std::string& name) const;
    void getTeam(bool refreshLock);
    void OnTeam(bool ok, const ContestTeam& team, bool refreshLock);
    void setPositionData(const Card& card, bool animate, const std::string& slot);
    void removeCardFromPos(const std::string& slot, const Card& card);
    void addTeamPlayerPosition(const Card& card, const std::string& slot);
    void createandUpdateTeam();
    void lockCards(bool toFilter);
    void RemainingTime();
    void countDown();
    void setTagName(engine::Object* slot);
    void getAllEligibleCardsPostions();
    void udpatePositionText(const std::string& code);
    void showHIglightedImage(engine::Object* slot);
    void getAllEligibleCards();
    void flexSelected(engine::Object* slot);
    void showFlexOptionsAlert(bool on);
    void highlightFlexObject();
    void DelayedSearch();
    bool OnAPICall();
    void filterCards();
    void OnApplyFilter(const FilterBody& body);
    // The Filter control: opens the panel once the position's cards are shown, or closes it.
    void OpenFilter();
    void OnSearchWithFilterEnter(const std::string& text);
    void RemoveAlertAfterDelay();
    void checkAndRemoveusedCards(const Card& card);
    // The teams the filter offers: every team but those whose cards are locked.
    std::vector<TeamDetailsModel> GetTeamData() const;
    // The list's bookkeeping of a drop (and the card it displaced) and of a card dragged back.
    void MarkPlaced(const Card& placed, const std::optional<Card>& displaced);
    void MarkReturned(const Card& card);
    // A card was picked up from the grid (the slots react to drags from then on).
    void MarkCardTouched();
    bool CardTouched() const;
    // A card of the builder in large, as one the user holds; nothing while the tutorial runs.
    static void OpenCardInLarge(engine::Component* host, const Card& card);
    // The contest tutorial.
    static bool TutorialPending();
    void ShowContestTutorial();
    void ShowTutorialForPositionSelection(const std::string& code);
    void ShowTutorialForCardPlacement(const std::string& slot);
    // Store links.
    void goToStore();
    void LoadView();
    void OnBuyContestPacks();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ContestManager* Panel() const;
    bool ClubLocked(int32_t club) const;
    void ShowGridObjects(bool cards, bool running);
    void HideFilterLater();
    void OnSaved(bool ok, const createTeamID& reply, bool firstSave);
    void ShowHint(const char* key);
    // Asks for page pageNo; first replaces the list, a later page is appended.
    void AskPage(bool first);
    SpinnerHold spinner_;
    uint64_t serial_ = 0;
    bool saving_ = false;
};

// One choice of the flex popup.
class FlexSelectionCell : public TableViewCell {
public:
    int Index = 0;
    std::string Duration;  // the label key
    std::function<void(FlexSelectionCell*)> OnSelectCell;
    engine::Ref<engine::Text> durationLabel;
    engine::Ref<engine::Toggle> toggle;

    static const layout::DeclaredParts& Parts();
    void Load(const std::string& label, int index, engine::ToggleGroup* group, std::function<void(FlexSelectionCell*)> callback);
    void SetView();
    void OnToggleAction();
    void OnDestroy() override { OnSelectCell = nullptr; }
};

// The flex popup: the position a flex slot's cards are listed for.
class FlexPosSelectionTable : public BaseView {
public:
    engine::Ref<engine::ToggleGroup> group;
    std::shared_ptr<const engine::Prefab> durationCellCache;
    engine::Ref<engine::Object> cellsCentent;
    std::vector<std::string> playerPositions{"Defender", "MidFielder", "Forward"};
    std::vector<std::string> playerPositionsTags{"df1", "mf1", "fw1"};
    std::function<void(int)> onDurationAlertDestroy;
    int selectedDuration = 0;
    engine::Ref<FlexSelectionCell> selectedCell;
    engine::Ref<MyTeamController> teamController;
    std::vector<engine::Ref<engine::Object>> flexPos;
    engine::Ref<engine::Object> tagObject;

    static const layout::DeclaredParts& Parts();
    void OnSelectCell(FlexSelectionCell* cell);
    void setTagName();
    void OnCancel();
    void OnEnable() override;
    void OnDestroy() override;
};
