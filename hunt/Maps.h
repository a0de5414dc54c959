#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "model/hunt/HuntRecords.h"

namespace engine {
class Camera;
class Material;
class Object;
struct Prefab;
class SpriteRenderer;
class Transform;
class WorldView;
}  // namespace engine
namespace platform {
class HttpOperation;
}
class TouchOrbit;
class DayNightCycle;

namespace CardHunter {

// The hunt's venue map: one static map picture around the user laid on a plane,
// with the player's marker moving and turning with the device's location and
// compass. Venue positions and the player project to map units around the
// centre the picture was asked for; past 1 km from it a new picture is asked for.
class Maps : public engine::Behaviour {
public:
    static constexpr int kZoom = 15;
    static constexpr int kLocationWaits = 8;
    static constexpr float kReloadKm = 1.0f;
    static constexpr float kMovedUnits = 0.3f;
    static constexpr float kFadePerSecond = 0.3f;
    // The world's scale over map units, and the picture's over the sprite: the
    // sprite is 25.6 units, the picture covers 3.2 map units at zoom 15 and scale 2.
    static constexpr float kWorldScale = 30.0f;
    static constexpr float kPictureScale = 0.125f;
    static constexpr const char* kMapPointPrefab = "Prefabs/CardHunter/MapPoint";
    static constexpr const char* kInstantCardPrefab = "Prefabs/CardHunter/MapInstantCard";

    float lat = 0, lng = 0;
    float currentlat = 0, currentlan = 0;
    std::string url;
    std::string mapstyle;
    engine::Ref<engine::Transform> player;
    bool maploaded = false;
    float metersPerPixel = 19.10925f;
    std::vector<engine::Ref<engine::SpriteRenderer>> mapsImages;
    engine::Ref<engine::Camera> main;
    std::shared_ptr<engine::Material> userPicture;
    std::shared_ptr<engine::Material> mapcolor;
    engine::Color mapcolorAlpha{1, 1, 1, 0};
    engine::Vector3 previouspos;
    bool nearEvent = false;
    float adjustAngle = 0;
    float movespeedx = 0, movespeedy = 0;
    bool isAppInForeground = true;

    // The venues of the last list that have a position, with their markers
    // (each marker's "Map_Card" is what a tap hits).
    std::vector<CardHunterPoints> venues;
    std::shared_ptr<const engine::Prefab> mapPoint;        // a venue marker
    std::shared_ptr<const engine::Prefab> mMapInstantCard;  // an instant venue's card
    std::vector<engine::Ref<engine::Object>> cardsObjects;  // the markers' cards, turned to the camera
    std::vector<engine::Ref<engine::Object>> venuePoints;
    engine::Ref<engine::Object> selectedEvent;
    // The instant venues shown: their cards, the cards' pictures and their records.
    std::optional<std::vector<engine::Ref<engine::Object>>> mMapInstantCardObjs;
    std::optional<std::vector<engine::Ref<engine::Transform>>> mMapInstanceCardChildCards;
    std::optional<std::vector<CardHunterPoints>> mVenuDataResponce;
    float mStartLat = 0, mStartLng = 0;
    float mCurrentPlaceTimer = 0;
    float distanceIS = 0, mCurrentDistance = 0;
    float distancetravled = 0;
    bool mIsInArMode = false;
    int mCardsCapturedCount = 0;
    // Where instant cards stand, around the player; children of its marker.
    std::vector<engine::Ref<engine::Transform>> mPointsPositions;
    bool mDestroyCalled = false, mAllowDistanceChecking = false;
    std::optional<CardhunterSettings> cardHunterSettings;
    // The view the world is seen through, the world's root and its camera.
    engine::Ref<engine::WorldView> view;
    engine::Ref<engine::Object> world;
    engine::Ref<TouchOrbit> orbit;
    engine::Ref<DayNightCycle> dayNight;
    // Picture requests made, for the developer's log and the tests.
    int pictureRequests = 0;
    std::string requestedUrl;  // the last picture address asked for

    // The static map's address for a centre: numbers as plain decimals with a dot.
    static std::string MapRequestUrl(const std::string& base, float lat, float lng, int zoom, const std::string& key,
                                     const std::string& style);
    engine::Vector2 GetPixelPostionFromLatLng(float lat, float lng) const;
    void CachePlayerPos();
    void LoadMap();

    // Venues: the list around the map centre and its markers.
    void GetFeaturesPoints();
    void Createpoints(const std::vector<CardHunterPoints>& list);
    // The venue of a hit object: a marker's "Map_Card", or a direct child of an
    // instant venue's card (whose name is the venue id). Null for anything else.
    CardHunterPoints* RegularVenueAt(engine::Object* hit);
    CardHunterPoints* InstantVenueAt(engine::Object* hit);
    // The card of a venue, for the capture view: the lock, then its picture.
    void LockCard(const std::string& id);
    void DownloadCard();
    // Instant venues.
    void GetCardHunterSettings();
    void CheckTimerAndDistance();
    void DestroyAndLoadInstantVenuCard();
    void DestroyInstantVenuCard(const CardHunterPoints& venue);
    // The instant venues' reply: one card per place to stand, the rest dropped.
    void OnInstantVenues(bool ok, const std::vector<CardHunterPoints>& list);
    // Seconds a venue stays on the map: to its end, never less than 0.
    static float SecondsLeft(int64_t endMs, int64_t serverNowSeconds);
    static float NearDistance(float radius) { return radius > 100 ? radius : 100; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Routine LoadRoutine();
    engine::Routine PictureRoutine(int zoom);
    void BuildWorld();
    void ClearVenues();
    // Taps, the proximity highlight and the leave rule; false when a guard
    // stopped a press or a release, which skips the rest of the frame's map work.
    bool HandleTaps();
    void UpdateNear();
    void FaceCamera();
    void LeaveRule();
    void StartInstantCheck();
    void ShowUserPicture();
    static void LocationAlert();
    std::vector<engine::Ref<engine::Object>> worldParts_;  // the camera and the sun, roots of their own
    std::shared_ptr<platform::HttpOperation> request_;
    engine::RoutineHandle loading_{};
};

}  // namespace CardHunter
