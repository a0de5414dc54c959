#include <cmath>

#include "UiFixture.h"
#include "engine/physics/AnimationCurve.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Material.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"

namespace uitest {
namespace {

using engine::Transform;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(UiTest, TransformsComposeThroughParents) {
    Object* parent = Object::Create("Parent");
    auto* pt = Transform::Ensure(parent);
    pt->localPosition = {10, 0, 0};
    pt->localRotation = engine::Quaternion::Euler(0, 90, 0);
    pt->localScale = {2, 2, 2};
    auto* ct = Transform::Ensure(Object::Create("Child", parent));
    ct->localPosition = {0, 0, 1};
    // +z turned a quarter about y points along +x, doubled.
    ExpectNear(ct->Position(), {12, 0, 0});
    ct->SetPosition({10, 4, 0});
    ExpectNear(ct->localPosition, {0, 2, 0});
    ExpectNear(ct->InverseTransformPoint(ct->Position()), {0, 0, 0});
}

TEST_F(UiTest, CameraRayThroughTheScreenHitsTheNearestCollider) {
    Object* cam = Object::Create("Camera");
    Transform::Ensure(cam);
    auto* camera = cam->AddComponent<engine::Camera>();
    Object* box = Object::Create("Box");
    Transform::Ensure(box)->localPosition = {0, 0, 10};
    box->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    Object* ball = Object::Create("Ball");
    Transform::Ensure(ball)->localPosition = {0, 0, 20};
    ball->AddComponent<engine::SphereCollider>()->radius = 3;

    engine::Ray centre = camera->ScreenPointToRay({400, 300});
    ExpectNear(centre.direction, {0, 0, 1});
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(centre, hit));
    EXPECT_EQ(hit.collider->GetObject(), box);
    EXPECT_NEAR(hit.distance, 9 - camera->nearClipPlane, 1e-3);  // rays start on the near plane
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_EQ(engine::Physics::RaycastAll(centre).size(), 2u);

    // The top edge of the screen looks up by half the field of view.
    engine::Ray top = camera->ScreenPointToRay({400, 600});
    EXPECT_NEAR(std::atan2(top.direction.y, top.direction.z) * engine::kRad2Deg, 30, 1e-3);
    box->SetActive(false);
    ASSERT_TRUE(engine::Physics::Raycast(centre, hit, 100));
    EXPECT_EQ(hit.collider->GetObject(), ball);
    EXPECT_NEAR(hit.distance, 17 - camera->nearClipPlane, 1e-3);
    EXPECT_FALSE(engine::Physics::Raycast(centre, hit, 10));
}

TEST_F(UiTest, MaterialsLightsAndRenderSettingsAreData) {
    auto* r = Object::Create("Map")->AddComponent<engine::MeshRenderer>();
    r->material->SetColor("_Color", engine::Color(1, 0, 0, 1));
    r->material->SetFloat("_Glossiness", 0.4f);
    EXPECT_EQ(r->material->color, engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(r->material->GetFloat("_Glossiness"), 0.4f);
    EXPECT_TRUE(r->material->HasProperty("_Glossiness"));
    EXPECT_FALSE(r->material->HasProperty("_Other"));
    engine::RenderSettings::Current().fogColor = engine::Color(0, 0, 1, 1);
    EXPECT_EQ(engine::RenderSettings::Current().fogColor, engine::Color(0, 0, 1, 1));
}

TEST(AnimationCurveTest, EvaluatesThroughKeysAndClampsOutside) {
    auto lin = engine::AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(lin.Evaluate(1), 5);
    EXPECT_FLOAT_EQ(lin.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(lin.Evaluate(5), 10);
    auto ease = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_FLOAT_EQ(engine::AnimationCurve().Evaluate(3), 0);
}

TEST_F(UiTest, CanvasWithADisabledRaycasterTakesNoTaps) {
    Object* canvas = MakeCanvas("Canvas");
    MakeImage("Panel", canvas, {0, 0}, {100, 100});
    auto* rc = canvas->AddComponent<engine::GraphicRaycaster>();
    EXPECT_EQ(engine::EventSystem::Current()->RaycastAll({400, 300}).size(), 1u);
    rc->SetEnabled(false);
    EXPECT_TRUE(engine::EventSystem::Current()->RaycastAll({400, 300}).empty());
}

}  // namespace
}  // namespace uitest
