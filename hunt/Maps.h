#pragma once

#include <memory>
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

    // The venues of the last list that have a position, with their markers.
    std::vector<CardHunterPoints> venues;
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
    void ShowVenues(const std::vector<CardHunterPoints>& list);
    void ClearVenues();
    static void LocationAlert();
    std::vector<engine::Ref<engine::Object>> worldParts_;  // the camera and the sun, roots of their own
    std::shared_ptr<platform::HttpOperation> request_;
    engine::RoutineHandle loading_{};
};

}  // namespace CardHunter
