#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/screens/VeltraBase.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/hunt/HuntRecords.h"
#include "model/store/PackKinds.h"

namespace engine {
class Object;
struct Sprite;
}  // namespace engine
namespace CardHunter {
class Maps;
}
class CardHunterUiManager;

// The card-hunt scene's main screen. Its companion in the scene, the UI
// manager on the object "UImanger", switches the states; both hold the flags
// by which the map, its camera, the covers and the capture view keep out of
// each other's way. The open hunt is reached through Instance().
class CardHunterController : public VeltraBase {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/cardHunterView";
    static constexpr const char* kTutorialPrefab = "Prefabs/CardHunter/CardHunterTutorialPanel";
    static constexpr double kInitDelay = 2.0;

    static CardHunterController* Instance();

    engine::Ref<CardHunterUiManager> uimanger;
    LockedCardResponseModel currentSelected;
    std::string currentSelectedVenueID;
    CardHunterPoints currentSelctedPoint;
    engine::Ref<CardHunter::Maps> map;
    bool cardCaptureTried = false;
    engine::Ref<engine::Object> tutorialObject;
    CoverType coverType = CoverType::none;
    static constexpr engine::Color kHasCoversBGColor{48 / 255.0f, 220 / 255.0f, 223 / 255.0f, 1};
    engine::Color hasCoversBGColor = kHasCoversBGColor;
    engine::Color hasCoversTextColor{28 / 255.0f, 27 / 255.0f, 77 / 255.0f, 1};  // not used
    std::shared_ptr<const engine::Sprite> currentselectedCard;
    bool venueLoading = false;
    bool canBlockTouches = false;
    bool IsPlayerMoving = false;

    int baseCovers() const { return m_basecovers; }
    int insertCovers() const { return m_insertCovers; }
    void SetBaseCovers(int value);
    void SetInsertCovers(int value);
    void UpdateCovers();
    void ReduceCover(CoverType kind);

    bool CheckCameraPermission() const;
    bool CanProcedToAR();
    void CreateTutorialPopUp();
    void CreateAlert(const std::string& description, std::function<void()> action);
    // The hunt settings again (each entry to the map): the two preferences on
    // success, then the reply to the caller.
    void LoadSettings(std::function<void(const CardhunterSettings&)> loaded = nullptr);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnAddSubView() override;
    void OnRemoveLastSubView() override;
    void OnDismissedSubviews(const std::any& data) override;

private:
    void Init();
    void ShowCounter(bool base);
    int m_basecovers = 0;
    int m_insertCovers = 0;
};
