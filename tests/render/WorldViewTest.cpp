#include <algorithm>
#include <cmath>
#include <string>

#include "RenderFixture.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Material.h"
#include "engine/physics/SpriteRenderer.h"
#include "engine/physics/Transform.h"
#include "engine/render/WorldView.h"
#include "platform/image/PngWriter.h"

namespace rendertest {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// A full-screen world view over a camera, the screen one pixel a point.
class WorldViewTest : public RenderTest {
protected:
    WorldViewTest() {
        Object* canvas = MakeCanvas("Canvas");
        Object* cam = Object::Create("Camera");
        camT = Transform::Ensure(cam);
        camera = cam->AddComponent<engine::Camera>();
        view = MakeRect("World", canvas, {0, 0}, {kSize, kSize})->GetObject()->AddComponent<engine::WorldView>();
        view->camera = engine::Ref<engine::Camera>(camera);
    }

    // A flat quad of one colour (or a texture), size units across, lying face up in the x-z plane.
    engine::MeshRenderer* Ground(Vector3 centre, float size, Color color, std::shared_ptr<const Texture> tex = nullptr) {
        Object* o = Object::Create("Ground");
        auto* t = Transform::Ensure(o);
        t->localPosition = centre;
        t->localRotation = Quaternion::Euler(90, 0, 0);
        t->localScale = {size, size, 1};
        auto* m = o->AddComponent<engine::MeshRenderer>();
        m->material->color = color;
        if (tex) m->material->SetTexture("_MainTex", tex);
        return m;
    }

    // Looks straight down from height, the screen's up along +z.
    void LookDown(float height, float halfExtent) {
        camT->localPosition = {0, height, 0};
        camT->localRotation = Quaternion::Euler(90, 0, 0);
        camera->fieldOfView = 2 * std::atan(halfExtent / height) * engine::kRad2Deg;
    }

    static std::shared_ptr<const Texture> Checker(int n) {
        std::vector<std::vector<Rgba>> rows(static_cast<size_t>(n));
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) rows[static_cast<size_t>(j)].push_back((i + j) % 2 ? kBlack : kWhite);
        return MakeTexture(rows);
    }

    // The view painted now at its size, the fast way or the plain one, over a buffer
    // spoilt first, so a pixel left out shows.
    Texture PaintView(bool fast) {
        view->fastPaths = fast;
        int w = 0, hgt = 0;
        view->BufferSize(w, hgt);
        if (view->texture) {
            auto& pixels = const_cast<Texture&>(*view->texture).pixels;
            for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37);
        }
        view->PaintAt(w, hgt);
        view->fastPaths = true;
        return *view->texture;
    }

    // Pixels of two pictures of one size more than tol apart in some channel, and the largest gap.
    static int Differences(const Texture& a, const Texture& b, int tol, int* largest = nullptr) {
        int n = 0, most = 0;
        for (size_t i = 0; i < a.pixels.size(); i += 4) {
            int d = 0;
            for (size_t k = 0; k < 4; ++k) d = std::max(d, std::abs(a.pixels[i + k] - b.pixels[i + k]));
            n += d > tol ? 1 : 0;
            most = std::max(most, d);
        }
        if (largest) *largest = most;
        return n;
    }

    Transform* camT = nullptr;
    engine::Camera* camera = nullptr;
    engine::WorldView* view = nullptr;
};

TEST_F(WorldViewTest, ACheckerSeenStraightDownShowsEachTexelWhereItLies) {
    Ground({0, 0, 0}, 10, Color::White(), Checker(10));
    LookDown(20, 5);
    Texture shot = Paint();
    // Texel (i, j) from the top-left covers pixels 10 i .. 10 i + 9 across and 10 j .. down; the pixel
    // nearest its centre is half a pixel off it, so bilinear filtering blends in 5 % of each neighbour.
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(testing::Message() << "texel " << i << "," << j);
            EXPECT_TRUE(Near(At(shot, 10 * i + 5, kSize - 1 - (10 * j + 5)), (i + j) % 2 ? kBlack : kWhite, 26));
        }
}

TEST_F(WorldViewTest, ATiltedPlanesEdgesConvergeTowardTheHorizon) {
    // A red strip 10 units wide from under the camera to 60 units ahead.
    Ground({0, 0, 30}, 1, Color{1, 0, 0, 1})->GetComponent<Transform>()->localScale = {10, 60, 1};
    camera->backgroundColor = Color::Black();
    camT->localPosition = {0, 6, 0};
    camT->localRotation = Quaternion::Euler(20, 0, 0);
    Texture shot = Paint();
    auto redRun = [&](int y) {
        int n = 0;
        for (int x = 0; x < kSize; ++x) n += At(shot, x, y).r > 200 ? 1 : 0;
        return n;
    };
    // The near edge runs off both sides; higher rows see the far part narrower.
    EXPECT_EQ(redRun(2), kSize);
    int upper = 0;
    for (int y = kSize - 1; y > 0 && !upper; --y) upper = redRun(y) ? y : 0;
    ASSERT_GT(upper, 10);
    EXPECT_LT(redRun(upper - 1), kSize / 2);
    EXPECT_LT(redRun(upper - 1), redRun(upper - 10));
}

TEST_F(WorldViewTest, BehindTheCameraNothingAndAcrossTheNearPlaneNoGarbage) {
    camera->backgroundColor = Color::Black();
    camT->localPosition = {0, 1, 0};
    Ground({0, 0, -20}, 10, Color{0, 1, 0, 1});
    Texture behind = Paint();
    for (int y = 0; y < kSize; y += 7)
        for (int x = 0; x < kSize; x += 7) EXPECT_TRUE(Near(At(behind, x, y), kBlack, 0));

    // A ground from behind the camera to far ahead: only the part past the near plane shows, in its colour.
    Ground({0, 0, 0}, 40, Color{0, 1, 0, 1});
    Texture across = Paint();
    int green = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Rgba c = At(across, x, y);
            bool isGreen = Near(c, kGreen, 0), isBlack = Near(c, kBlack, 0);
            EXPECT_TRUE(isGreen || isBlack) << x << "," << y << " " << c;
            green += isGreen;
        }
    EXPECT_GT(green, kSize * kSize / 4);
    EXPECT_TRUE(Near(At(across, 50, 2), kGreen, 0));
}

TEST_F(WorldViewTest, TheSunScalesColoursAndFarGroundTakesTheFog) {
    LookDown(10, 5);
    Ground({0, 0, 0}, 20, Color{0.8f, 0.4f, 1, 1});
    Object* sun = Object::Create("Sun");
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 0.5f;
    EXPECT_TRUE(Near(At(Paint(), 50, 50), {102, 51, 127, 255}, 2));

    light->intensity = 1;
    engine::RenderSettings& rs = engine::RenderSettings::Current();
    rs.fog = true;
    rs.fogColor = {0, 0, 1, 1};
    rs.fogMode = engine::RenderSettings::FogMode::Exponential;
    rs.fogDensity = 0.01f;
    Rgba nearFog = At(Paint(), 50, 50);
    EXPECT_NEAR(nearFog.r, 204 * std::exp(-0.1), 3);
    // The same ground 900 units away is the fog's colour.
    camT->localPosition = {0, 900, 0};
    EXPECT_TRUE(Near(At(Paint(), 50, 50), kBlue, 1));
    rs.fog = false;
}

TEST_F(WorldViewTest, SpritesSortByOrderThenFarToNearAndBlendTheirAlpha) {
    LookDown(10, 5);
    auto quad = [&](float height, int order, Color c) {
        Object* o = Object::Create("Marker");
        auto* t = Transform::Ensure(o);
        t->localPosition = {0, height, 0};
        t->localRotation = Quaternion::Euler(90, 0, 0);
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->sprite = MakeSprite(MakeTexture({{kWhite, kWhite}, {kWhite, kWhite}}));
        s->pixelsPerUnit = 0.5f;  // four units square
        s->color = c;
        s->sortingOrder = order;
        return s;
    };
    quad(0, 0, Color{1, 0, 0, 1});
    quad(2, 0, Color{0, 0, 1, 0.5f});  // nearer, half see-through
    quad(1, -1, Color{0, 1, 0, 1});    // drawn first by its order, so covered
    Rgba c = At(Paint(), 50, 50);
    EXPECT_TRUE(Near(c, {127, 0, 128, 255}, 2)) << c;
}

TEST_F(WorldViewTest, AWorldAtRestIsNotPaintedAgain) {
    LookDown(10, 5);
    engine::MeshRenderer* g = Ground({0, 0, 0}, 10, Color::White());
    Paint();
    const uint64_t viewPaints = view->Paints(), screenPaints = renderer->Paints();
    Paint();
    Paint();
    EXPECT_EQ(view->Paints(), viewPaints);
    EXPECT_EQ(renderer->Paints(), screenPaints);
    // Each of these changes the picture and paints it again.
    camT->localPosition = {0, 11, 0};
    Paint();
    EXPECT_EQ(view->Paints(), viewPaints + 1);
    g->material->SetColor("_Color", Color{1, 0, 0, 1});
    EXPECT_TRUE(Near(At(Paint(), 50, 50), kRed, 0));
    g->GetComponent<Transform>()->localPosition = {100, 0, 0};
    Paint();
    EXPECT_EQ(view->Paints(), viewPaints + 3);
    EXPECT_FALSE(view->raycastTarget);
}

TEST_F(WorldViewTest, TheSkyFollowsTheViewDirectionAndTurnsWithItsRotation) {
    auto sky = std::make_shared<engine::Material>();
    sky->SetColor("_SkyColor", {0, 0, 1, 1});
    sky->SetColor("_HorizonColor", {1, 1, 1, 1});
    sky->SetColor("_GroundColor", {0, 1, 0, 1});
    engine::RenderSettings::Current().skybox = sky;
    camT->localRotation = Quaternion::Euler(-90, 0, 0);  // straight up
    EXPECT_TRUE(Near(At(Paint(), 50, 50), kBlue, 4));
    camT->localRotation = Quaternion::Euler(90, 0, 0);  // straight down
    EXPECT_TRUE(Near(At(Paint(), 50, 50), kGreen, 4));
    camT->localRotation = Quaternion::Identity();
    EXPECT_TRUE(Near(At(Paint(), 50, 50), kWhite, 4));
    sky->SetFloat("_Exposure", 0.5f);
    EXPECT_TRUE(Near(At(Paint(), 50, 50), {127, 127, 127, 255}, 2));
    // A gradient looks the same at every turn: turning it paints nothing.
    const uint64_t paints = view->Paints();
    sky->SetFloat("_Rotation", 90);
    Paint();
    EXPECT_EQ(view->Paints(), paints);

    // A panorama, red in the half behind the start and blue ahead, turned half round swaps them.
    sky->SetFloat("_Exposure", 1);
    sky->SetFloat("_Rotation", 0);
    std::vector<std::vector<Rgba>> pano(8, std::vector<Rgba>(16));
    for (auto& row : pano)
        for (size_t x = 0; x < row.size(); ++x) row[x] = x >= 4 && x < 12 ? kBlue : kRed;
    sky->SetTexture("_MainTex", MakeTexture(pano));
    EXPECT_TRUE(Near(At(Paint(), 50, 50), kBlue, 4));
    sky->SetFloat("_Rotation", 180);
    EXPECT_TRUE(Near(At(Paint(), 50, 50), kRed, 4));
    EXPECT_EQ(view->Paints(), paints + 2);
}

TEST_F(WorldViewTest, TheSkyShowsWhereAQuadDoesNotReachAndWhereItIsSeeThrough) {
    // The default gradient, different in every row, behind a ground strip narrower than
    // the view and a card (from its lower-left corner) whose left half is see-through.
    engine::RenderSettings::Current().skybox = std::make_shared<engine::Material>();
    camT->localPosition = {0, 2, 0};
    camT->localRotation = Quaternion::Euler(10, 0, 0);
    const Texture sky = PaintView(true);
    const Rgba clear{0, 0, 0, 0};
    auto card = [&] {
        Object* o = Object::Create("Card");
        auto* t = Transform::Ensure(o);
        t->localPosition = {0, 2, 8};
        t->LookAt(t->Position() * 2 - camT->Position());
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->sprite = MakeSprite(MakeTexture({{clear, clear, kBlue, kBlue}}));
        s->pixelsPerUnit = 1;
        s->sortingOrder = 1;
        return o;
    };
    auto strip = [&] {
        engine::MeshRenderer* g = Ground({0, 0, 15}, 1, Color{1, 0, 0, 1});
        g->GetComponent<Transform>()->localScale = {2, 30, 1};
        return g->GetObject();
    };
    const struct {
        const char* name;
        bool strip, card;
    } cases[] = {{"opaque strip first", true, false}, {"see-through card first", false, true}, {"card over strip", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Object* a = c.strip ? strip() : nullptr;
        Object* b = c.card ? card() : nullptr;
        const Texture fast = PaintView(true), plain = PaintView(false);
        EXPECT_LE(Differences(fast, plain, 0), 2);
        // Beside the strip's near end and through the card's clear half: the sky as painted alone.
        EXPECT_TRUE(Near(At(fast, 6, 10), At(sky, 6, 10), 0));
        EXPECT_TRUE(Near(At(fast, 94, 30), At(sky, 94, 30), 0));
        EXPECT_TRUE(Near(At(fast, 56, 72), At(sky, 56, 72), 0));
        if (c.strip) {
            EXPECT_TRUE(Near(At(fast, 50, 10), kRed, 0));
        }
        if (c.card) {
            EXPECT_TRUE(Near(At(fast, 85, 72), kBlue, 2));
        }
        if (a) Clear(a);
        if (b) Clear(b);
    }
    engine::RenderSettings::Current().skybox = nullptr;
}

// A tilted map plane with markers turned to the camera, written for a person to look at.
TEST_F(WorldViewTest, ATiltedMapWithMarkersRendersAPicture) {
    engine::Screen::SetSize(540, 960);
    renderer->Resize(540, 960);
    view->GetComponent<RectTransform>()->sizeDelta = {540, 960};
    std::vector<std::vector<Rgba>> map(256, std::vector<Rgba>(256));
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            bool street = x % 32 < 3 || y % 32 < 3;
            bool park = (x / 32 + y / 32) % 5 == 0;
            map[static_cast<size_t>(y)][static_cast<size_t>(x)] =
                street ? Rgba{250, 250, 245, 255} : park ? Rgba{150, 200, 140, 255} : Rgba{225, 220, 210, 255};
        }
    Ground({0, 0, 0}, 26, Color::White(), MakeTexture(map));
    auto sky = std::make_shared<engine::Material>();
    engine::RenderSettings::Current().skybox = sky;
    engine::RenderSettings::Current().fog = true;
    engine::RenderSettings::Current().fogMode = engine::RenderSettings::FogMode::Linear;
    engine::RenderSettings::Current().fogStartDistance = 10;
    engine::RenderSettings::Current().fogEndDistance = 40;
    engine::RenderSettings::Current().fogColor = {0.78f, 0.86f, 0.94f, 1};
    camT->localPosition = {0, 5, -9};
    camT->LookAt({0, 0, 1});
    for (Vector3 p : {Vector3{3, 0, 3}, Vector3{-4, 0, 8}, Vector3{0, 0, 0}}) {
        Object* o = Object::Create("Marker");
        auto* t = Transform::Ensure(o);
        t->localPosition = p + Vector3{0, 0.6f, 0};
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->sprite = MakeSprite(MakeTexture({{kRed, kWhite}, {kWhite, kRed}}));
        s->pixelsPerUnit = 2;
        s->sortingOrder = 1;
        t->LookAt(t->Position() * 2 - camT->Position());  // faces the camera
    }
    Texture shot = Paint();
    if (const char* out = std::getenv("QORV_WORLD_PICTURE")) platform::PngWriter::Write(shot, out);
    // Painted in bands on several threads or on one, the picture is the same.
    std::vector<uint8_t> banded = view->texture->pixels;
    view->paintThreads = 1;
    view->PaintAt(540, 960);
    EXPECT_TRUE(view->texture->pixels == banded);
    view->paintThreads = 4;
    // Sky above, the map below, a marker at the centre ahead.
    EXPECT_GT(At(shot, 270, 950).b, At(shot, 270, 950).r);
    EXPECT_TRUE(Near(At(shot, 270, 40), {225, 220, 210, 255}, 40));

    // The fast way (texture coordinates exact every few pixels, no sky under the map)
    // looks as the plain way does, from this pose, rolled, low over the ground and steeply down.
    const struct {
        const char* name;
        Vector3 at, lookAt;
        float roll;
    } poses[] = {
        {"tilted", {0, 5, -9}, {0, 0, 1}, 0},
        {"rolled", {0, 5, -9}, {0, 0, 1}, 25},
        {"low", {2, 0.4f, -12}, {0, 0.2f, 0}, 0},
        {"steep", {1, 12, -3}, {0, 0, 0}, -40},
    };
    for (const auto& pose : poses) {
        SCOPED_TRACE(pose.name);
        camT->localPosition = pose.at;
        camT->LookAt(pose.lookAt);
        camT->localRotation = camT->localRotation * Quaternion::Euler(0, 0, pose.roll);
        const Texture fast = PaintView(true), plain = PaintView(false);
        // Colours a few levels apart at most, and only where an edge crosses a pixel's centre a flip.
        EXPECT_LT(Differences(fast, plain, 3), 540 * 960 / 1000);
        EXPECT_LE(Differences(fast, plain, 24), 4);
        if (const char* out = std::getenv("QORV_WORLD_PICTURE"))
            platform::PngWriter::Write(fast, std::string(out) + "." + pose.name + ".png");
    }
    engine::RenderSettings::Current().skybox = nullptr;
    engine::RenderSettings::Current().fog = false;
}

}  // namespace
}  // namespace rendertest
