/*
 * Runs the hunt's map from the first location fix to teardown. It builds a small 3D world with a
 * map plane, a player marker, a camera and a sun, then a load routine waits for a fix, sets the
 * map centre, fetches the picture and asks for the venues. The centre in lat and lng is the shared
 * state: picture, venues and marker are placed relative to it, so it is set before them. maploaded
 * gates the per-frame work: a load clears it and the settled venue request sets it again. Moving
 * too far from the centre starts the load over.
 */
#include "hunt/Maps.h"

#include <algorithm>
#include <cmath>

#include "app/permissions/AndroidPermission.h"
#include "app/permissions/AndroidPermissionManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneType.h"
#include "app/util/Utils.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Material.h"
#include "engine/physics/SpriteRenderer.h"
#include "engine/physics/Transform.h"
#include "engine/render/WorldView.h"
#include "hunt/CardHunterController.h"
#include "hunt/DayNightCycle.h"
#include "hunt/HuntArt.h"
#include "hunt/TouchOrbit.h"
#include "model/AppConfig.h"
#include "net/APIHandler.h"
#include "net/UrlArgs.h"
#include "platform/PlayerPrefs.h"
#include "platform/http/HttpClient.h"
#include "platform/image/ImageDecoder.h"
#include "platform/services/Services.h"
#include "store/StoreCellKit.h"

namespace CardHunter {

using engine::Object;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kMetresPerDegree = 111320.0f;
constexpr const char* kStylePreference = "CDStyle";
constexpr const char* kTutorialPreference = "CardHunterTutorial";
}  // namespace

// The pieces are joined as they are: base has to end where a query argument can follow, and style
// is taken as ready query text, so neither is escaped here.
std::string Maps::MapRequestUrl(const std::string& base, float lat, float lng, int zoom, const std::string& key,
                                const std::string& style) {
    return base + "center=" + API::UrlArgs::Fixed(lat) + "," + API::UrlArgs::Fixed(lng) + "&zoom=" + std::to_string(zoom) +
           "&scale=2&size=1280x1280&key=" + key + "&" + style;
}

// The same metres per degree on both axes, no cosine of the latitude. South of
// the equator too: no extra unit there, so venues on either side stay put.
Vector2 Maps::GetPixelPostionFromLatLng(float la, float ln) const {
    // An offset of 0.01 degrees is 1113.2 metres, which gives 58.25 pixels and so 0.58 map units,
    // or about 17.5 world units under kWorldScale. The centre itself comes out as 0, 0, which is
    // also where the map plane lies.
    const float x = (ln - lng) * kMetresPerDegree / metersPerPixel / 100.0f;
    const float y = (la - lat) * kMetresPerDegree / metersPerPixel / 100.0f;
    return {x, y};
}

void Maps::CachePlayerPos() {
    if (Transform* p = player.Get()) previouspos = p->localPosition;
}

void Maps::Awake() {
    // The material has to exist before BuildWorld hands it to the map plane and before Start and
    // Update set its colour; one assigned beforehand is kept.
    if (!mapcolor) mapcolor = std::make_shared<engine::Material>();
    if (engine::Engine* eng = engine::Engine::Current()) {
        if (!mapPoint) mapPoint = eng->GetResources().Load<engine::Prefab>(kMapPointPrefab);
        if (!mMapInstantCard) mMapInstantCard = eng->GetResources().Load<engine::Prefab>(kInstantCardPrefab);
    }
    BuildWorld();
}

// The world under the view: the map plane lying flat (map x east, y north), the
// player, the camera with its orbit, and the sun the day-night cycle turns.
void Maps::BuildWorld() {
    Object* root = Object::Create("HuntWorld");
    world = engine::Ref<Object>(root);
    Transform* rootT = Transform::Ensure(root);
    rootT->localRotation = engine::Quaternion::Euler(90, 0, 0);
    rootT->localScale = {kWorldScale, kWorldScale, kWorldScale};

    Object* plane = Object::Create("Map", root);
    // The 25.6 unit sprite becomes 3.2 map units wide, which at 1910.9 metres a unit is about 6115
    // metres, so the picture and the projected venues share one scale.
    Transform::Ensure(plane)->localScale = {kPictureScale, kPictureScale, 1};
    auto* picture = plane->AddComponent<engine::SpriteRenderer>();
    picture->material = mapcolor;
    picture->pixelsPerUnit = 100;
    // Hidden until PictureRoutine has a sprite to give it.
    picture->SetEnabled(false);
    mapsImages = {engine::Ref<engine::SpriteRenderer>(picture)};

    Object* marker = Object::Create("Player", root);
    Transform* markerT = Transform::Ensure(marker);
    // Undoes the root's scale of 30, so the marker's children are placed and sized in world units.
    markerT->localScale = {1 / kWorldScale, 1 / kWorldScale, 1 / kWorldScale};
    markerT->localRotation = engine::Quaternion::Euler(adjustAngle, 90, -90);  // north until the compass says otherwise
    player = engine::Ref<Transform>(markerT);
    // Where instant cards stand: in front of the user and to either side.
    const Vector3 places[] = {{0, 0, -6}, {5, 0, -3}, {-5, 0, -3}};
    for (const Vector3& at : places) {
        Object* place = Object::Create("InstantPoint", marker);
        Transform* placeT = Transform::Ensure(place);
        placeT->localPosition = at;
        // These places follow the marker as it moves and turns. Their number, three, is also the
        // most instant cards OnInstantVenues will show.
        mPointsPositions.push_back(engine::Ref<Transform>(placeT));
    }
    // The marker turns about the vertical; its arrow lies flat on the map, pointing along the heading.
    Object* arrow = Object::Create("Arrow", marker);
    Transform* arrowT = Transform::Ensure(arrow);
    // The marker's frame is the world's turned by heading + 90° about the vertical; this lays the
    // arrow flat with its point north at heading 0.
    arrowT->localRotation = engine::Quaternion::Euler(90, -90, 0);
    auto* arrowSprite = arrow->AddComponent<engine::SpriteRenderer>();
    arrowSprite->sprite = HuntArt::PlayerArrow();
    arrowSprite->pixelsPerUnit = 40;
    arrowSprite->sortingOrder = 2;
    if (!userPicture) userPicture = std::make_shared<engine::Material>();
    arrowSprite->material = userPicture;

    Object* cam = Object::Create("HuntCamera");
    Transform* camT = Transform::Ensure(cam);
    camT->localPosition = {0, 8, -8};
    camT->LookAt({0, 0, 0});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 400;
    main = engine::Ref<engine::Camera>(camera);
    auto* touch = cam->AddComponent<TouchOrbit>();
    touch->gameCamera = main;
    touch->target = player;
    touch->SetEnabled(false);
    orbit = engine::Ref<TouchOrbit>(touch);

    Object* sun = Object::Create("Sun");
    Transform::Ensure(sun)->localRotation = engine::Quaternion::Euler(50, -30, 0);
    auto* light = sun->AddComponent<engine::Light>();
    auto* cycle = sun->AddComponent<DayNightCycle>();
    cycle->directionLight = engine::Ref<engine::Light>(light);
    cycle->lightCruve = HuntArt::LightByHour();
    cycle->skyboxCurve = HuntArt::SkyByHour();
    dayNight = engine::Ref<DayNightCycle>(cycle);
    // Being outside the world root, these two do not follow it, so OnEnable, OnDisable and
    // OnDestroy walk this list as well as handling world.
    worldParts_ = {engine::Ref<Object>(cam), engine::Ref<Object>(sun)};

    if (engine::WorldView* v = GetObject()->GetComponentInChildren<engine::WorldView>(true)) {
        v->camera = main;
        view = engine::Ref<engine::WorldView>(v);
    }
}

void Maps::Start() {
    platform::Services::Gyro().SetEnabled(true);
    // The style and the address have to be settled before LoadMap, since PictureRoutine builds its
    // request from them. A url set beforehand wins over the configured one.
    if (platform::PlayerPrefs::HasKey(kStylePreference)) mapstyle = platform::PlayerPrefs::GetString(kStylePreference);
    if (url.empty()) url = AppConfig::Instance()->staticMapUrl;
    mapcolor->SetColor("_Color", {1, 1, 1, 0});
    mapcolorAlpha = {1, 1, 1, 0};
    AndroidPermissionManager::RequestPermissions({&AndroidPermission::ACCESS_FINE_LOCATION, &AndroidPermission::CAMERA});
    // Location has to be started before LoadMap, whose routine waits on this service's status.
    platform::Services::Location().Start(1.0f, 0.1f);
    platform::Services::DeviceCompass().SetEnabled(true);
    if (!platform::Services::Cameras().HasAuthorization()) platform::Services::Cameras().RequestAuthorization();
    if (!platform::PlayerPrefs::HasKey(kTutorialPreference))
        if (CardHunterController* screen = CardHunterController::Instance()) screen->CreateTutorialPopUp();
    LoadMap();
}

void Maps::OnEnable() {
    for (const engine::Ref<Object>& part : worldParts_)
        if (Object* o = part.Get()) o->SetActive(true);
    if (Object* w = world.Get()) w->SetActive(true);
    // Back on the map: the capture view of an instant venue is over.
    mIsInArMode = false;
    GetCardHunterSettings();
}

void Maps::OnDisable() {
    // Drops the pending toast of an empty venue list, so it does not fire after the map is left.
    // The name must match the one GetFeaturesPoints uses.
    CancelInvoke("ExploreVenues");
    for (const engine::Ref<Object>& part : worldParts_)
        if (Object* o = part.Get()) o->SetActive(false);
    if (Object* w = world.Get()) w->SetActive(false);
}

void Maps::LoadMap() {
    // Stopping the earlier load keeps two routines from writing the centre and the picture in
    // turn.
    if (loading_.id) StopRoutine(loading_);
    loading_ = StartRoutine(LoadRoutine());
}

void Maps::LocationAlert() {
    StoreCellKit::StoreAlert(StoreCellKit::Loc("PermissionRequired"), StoreCellKit::Loc("EnableLocationPermissions"),
                             AlertType::Information, {StoreCellKit::Upper(StoreCellKit::Loc("Ok"))}, [](bool) {
                                 // The answer is ignored: however the alert is closed, the hunt is
                                 // left for the home scene.
                                 ShellRoot::DismissAllSubviews();
                                 ShellRoot::SwitchScene(SceneType::HomeScene);
                             });
}

engine::Routine Maps::LoadRoutine() {
    // Update does nothing from here until the venue request is settled, so no marker or tap is
    // worked out against a half-changed centre. On the alert path below it stays false.
    maploaded = false;
    platform::LocationService& location = platform::Services::Location();
    int waits = 0;
    while (location.Status() == platform::LocationServiceStatus::Initializing && waits < kLocationWaits) {
        co_await engine::Wait(1.0);
        ++waits;
    }
    const platform::LocationInfo fix = location.LastData();
    // A service that never had a fix has no centre to show: the alert, not a map at 0, 0.
    if (waits >= kLocationWaits || location.Status() == platform::LocationServiceStatus::Failed ||
        location.Status() == platform::LocationServiceStatus::Initializing || fix.timestamp <= 0) {
        LocationAlert();
        co_return;
    }
    // The centre and the current position start out equal, which puts the marker at 0, 0 in the
    // middle of the picture.
    lat = static_cast<float>(fix.latitude);
    lng = static_cast<float>(fix.longitude);
    currentlat = lat;
    currentlan = lng;
    co_await PictureRoutine(kZoom);
    GetFeaturesPoints();
    ShowUserPicture();
    if (CardHunterController* screen = CardHunterController::Instance()) screen->map = engine::Ref<Maps>(this);
}

// The user's own picture becomes the marker's: its material's texture, and a
// picture standing over the arrow. Without one the marker keeps its arrow only.
void Maps::ShowUserPicture() {
    SharedRoot* root = RootAccess::Root();
    if (!root || !root->dataHandler || !root->dataHandler->userDataModel) return;
    const UserDetailsResponseModel& record = *root->dataHandler->userDataModel;
    if (record.profile_picture.empty()) return;
    engine::Ref<Maps> self(this);
    root->GetProfilePic(record.profile_picture, true, record.nick_name, [self](std::shared_ptr<engine::Sprite> sprite) {
        Maps* map = self.Get();
        if (!map || !sprite || !map->player) return;
        if (map->userPicture) map->userPicture->SetTexture("_MainTex", sprite->texture);
        Object* marker = map->player->GetObject();
        // Each reload comes through here again, so a picture object from an earlier load is reused
        // rather than stacked.
        Object* picture = marker->Find("Picture");
        if (!picture) {
            picture = Object::Create("Picture", marker);
            Transform::Ensure(picture)->localPosition = {0, 1.2f, 0};
            picture->AddComponent<engine::SpriteRenderer>()->sortingOrder = 3;
        }
        auto* renderer = picture->GetComponent<engine::SpriteRenderer>();
        renderer->sprite = sprite;
        // Using the width as pixels per unit makes the picture one unit wide at any resolution,
        // for example 256 pixels over 256. The floor of 1 keeps a zero width out of pixelsPerUnit.
        renderer->pixelsPerUnit = std::max(sprite->rect.width, 1.0f);
    });
}

// A failed request keeps the picture there was; the venues are asked for all the same.
engine::Routine Maps::PictureRoutine(int zoom) {
    ++pictureRequests;
    const std::string address =
            MapRequestUrl(url, lat, lng, zoom, AppConfig::Instance()->staticMapKey, mapstyle);
    requestedUrl = address;
    request_ = platform::HttpClient::Instance().Get(address);
    // The routine holds its own copy, so the operation outlives a reset of request_, while
    // OnDestroy can still cancel it through the member.
    auto request = request_;
    co_await request;
    if (!request->Response().IsSuccessStatus()) co_return;
    std::shared_ptr<const engine::Texture> texture = platform::ImageDecoder::DecodeDownloaded(request->Response().body, "map");
    request_.reset();
    if (!texture) co_return;
    // A centred pivot puts the requested centre on the plane's origin, where the projection has
    // its 0, 0.
    std::shared_ptr<const engine::Sprite> sprite = platform::ImageDecoder::MakeSprite(texture, {0.5f, 0.5f}, "map");
    for (const engine::Ref<engine::SpriteRenderer>& r : mapsImages)
        if (engine::SpriteRenderer* renderer = r.Get()) {
            renderer->sprite = sprite;
            renderer->pixelsPerUnit = 100;
            renderer->SetEnabled(true);
        }
}

void Maps::Update() {
    if (!isAppInForeground || !maploaded) return;
    const float dt = engine::Time::deltaTime;
    // The fade takes about 3.3 seconds at 0.3 a second. Setting before adding means no alpha above
    // 1 reaches the material, and a reload does not fade again because LoadMap leaves the value
    // alone.
    if (mapcolorAlpha.a <= 1) {
        mapcolor->SetColor("_Color", mapcolorAlpha);
        mapcolorAlpha.a += kFadePerSecond * dt;
    }
    const platform::LocationInfo fix = platform::Services::Location().LastData();
    if (fix.timestamp > 0) {
        currentlat = static_cast<float>(fix.latitude);
        currentlan = static_cast<float>(fix.longitude);
    }
    Transform* marker = player.Get();
    if (marker) {
        const Vector2 p = GetPixelPostionFromLatLng(currentlat, currentlan);
        marker->localPosition = {p.x, p.y, 0};
        // Each frame covers 2 * dt of the remaining turn, about 3% at 60 frames a second, which
        // smooths a jittery compass.
        const float heading = platform::Services::DeviceCompass().MagneticHeading() + adjustAngle;
        marker->localRotation = engine::Quaternion::Lerp(marker->localRotation, engine::Quaternion::Euler(heading, 90, -90),
                                                         2 * dt);
    }
    // Venue cards and the user's picture stand up toward the camera.
    UpdateNear();
    FaceCamera();
    if (!HandleTaps()) return;
    // One kilometre is about 0.52 map units, while the picture reaches 1.6 from its centre, so a
    // new one is asked for well before the marker nears the edge. The rest of the frame is skipped
    // because the centre is about to change.
    if (Utils::getDistanceFromLatLonInKm(lat, lng, currentlat, currentlan) > kReloadKm) {
        LoadMap();
        return;
    }
    LeaveRule();
    // Counted from the last time this fired or from CachePlayerPos; 0.3 map units are about 573
    // metres. The flag is only raised here, not lowered.
    if (marker && Vector3::Distance(marker->localPosition, previouspos) > kMovedUnits) {
        if (CardHunterController* screen = CardHunterController::Instance()) screen->IsPlayerMoving = true;
        previouspos = marker->localPosition;
    }
}

void Maps::OnApplicationPause(bool paused) { isAppInForeground = !paused; }

void Maps::OnDestroy() {
    platform::Services::Location().Stop();
    if (request_) request_->Cancel();
    // Ends the countdowns along with their markers. Instant cards need no step of their own, being
    // children of the world root destroyed last.
    ClearVenues();
    for (const engine::Ref<Object>& part : worldParts_)
        if (Object* o = part.Get()) engine::Destroy(o);
    if (Object* w = world.Get()) engine::Destroy(w);
}

}  // namespace CardHunter
