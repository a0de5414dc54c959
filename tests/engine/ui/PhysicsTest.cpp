/*
 * Checks the 3D maths and scene components: transforms, rotations, matrices, camera rays,
 * colliders, curves and materials, plus one UI raycaster test. Values are read straight after they
 * are set, with no frame stepped, so results must not depend on an update. The expected numbers
 * rest on +z being forward, +y up, angles in degrees and a screen of 800 x 600. Vectors are
 * compared within a tolerance, and rotations by what they do to vectors.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/Matrix4x4.h"
#include "engine/physics/AnimationCurve.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Material.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"

namespace uitest {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// The tolerance applies to each axis separately. The checks are non-fatal, so a mismatch on one
// axis still lets the others report.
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
    // The parent's scale applies first, then its rotation, then its position: (0, 0, 1) becomes
    // (0, 0, 2), then (2, 0, 0), then (12, 0, 0).
    ct->localPosition = {0, 0, 1};
    // +z turned a quarter about y points along +x, doubled.
    ExpectNear(ct->Position(), {12, 0, 0});
    // Setting a world position runs that chain backwards: the offset from the parent is (0, 4, 0),
    // the turn about y leaves it alone, and the scale halves it.
    ct->SetPosition({10, 4, 0});
    ExpectNear(ct->localPosition, {0, 2, 0});
    ExpectNear(ct->InverseTransformPoint(ct->Position()), {0, 0, 0});
}

TEST_F(UiTest, CameraRayThroughTheScreenHitsTheNearestCollider) {
    Object* cam = Object::Create("Camera");
    Transform::Ensure(cam);
    auto* camera = cam->AddComponent<engine::Camera>();
    Object* box = Object::Create("Box");
    // A box of size 2 centred at 10 has its near face at 9, and the ball of radius 3 at 20 begins
    // at 17. The distances below come from these.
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
    // A deactivated collider drops out of queries at once, so the same ray now reaches the ball
    // behind it.
    box->SetActive(false);
    ASSERT_TRUE(engine::Physics::Raycast(centre, hit, 100));
    EXPECT_EQ(hit.collider->GetObject(), ball);
    EXPECT_NEAR(hit.distance, 17 - camera->nearClipPlane, 1e-3);
    // The ball lies about 17 away, beyond the limit of 10.
    EXPECT_FALSE(engine::Physics::Raycast(centre, hit, 10));
}

TEST_F(UiTest, MaterialsLightsAndRenderSettingsAreData) {
    auto* r = Object::Create("Map")->AddComponent<engine::MeshRenderer>();
    // The named property and the color member must be two views of one value, as the check below
    // reads the member.
    r->material->SetColor("_Color", engine::Color(1, 0, 0, 1));
    r->material->SetFloat("_Glossiness", 0.4f);
    EXPECT_EQ(r->material->color, engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(r->material->GetFloat("_Glossiness"), 0.4f);
    EXPECT_TRUE(r->material->HasProperty("_Glossiness"));
    EXPECT_FALSE(r->material->HasProperty("_Other"));
    engine::RenderSettings::Current().fogColor = engine::Color(0, 0, 1, 1);
    // Current() is called a second time, so the setting has to live in shared state and not in a
    // returned copy.
    EXPECT_EQ(engine::RenderSettings::Current().fogColor, engine::Color(0, 0, 1, 1));
}

TEST(AnimationCurveTest, EvaluatesThroughKeysAndClampsOutside) {
    auto lin = engine::AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(lin.Evaluate(1), 5);
    EXPECT_FLOAT_EQ(lin.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(lin.Evaluate(5), 10);
    auto ease = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // Easing starts slowly, so early on the curve lies below the straight line, though both pass
    // through the middle at 0.5.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(engine::AnimationCurve().Evaluate(3), 0);
}

TEST_F(UiTest, CanvasWithADisabledRaycasterTakesNoTaps) {
    Object* canvas = MakeCanvas("Canvas");
    MakeImage("Panel", canvas, {0, 0}, {100, 100});
    auto* rc = canvas->AddComponent<engine::GraphicRaycaster>();
    EXPECT_EQ(engine::EventSystem::Current()->RaycastAll({400, 300}).size(), 1u);
    // Disabling the component takes the whole canvas out of pointer hits, though the panel itself
    // remains active.
    rc->SetEnabled(false);
    EXPECT_TRUE(engine::EventSystem::Current()->RaycastAll({400, 300}).empty());
}

// Two rotations that turn every vector alike (q and -q are one rotation).
void ExpectSameTurn(Quaternion a, Quaternion b) {
    // Rotation is linear, so two rotations that agree on the three axes agree on every vector.
    // Comparing components would wrongly reject q against -q.
    for (Vector3 v : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}}) ExpectNear(a * v, b * v, 1e-3f);
}

TEST_F(UiTest, EulerAnglesRoundTripThroughTheRotation) {
    // The list includes x at 90 and 270, where the y and z turns share an axis and several angle
    // triples describe one rotation. The loop therefore compares the rotations, not the angles.
    const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 37, 0}, {0, 0, 45}, {10, 20, 30}, {350, 120, 200}, {80, 300, 10},
                             {270, 0, 0}, {90, 45, 0}, {-20, -100, 15}};
    for (Vector3 e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.EulerAngles();
        for (float c : {back.x, back.y, back.z}) {
            // Angles come back in the range 0 up to but not including 360, so -20 returns as 340
            // and -100 as 260.
            EXPECT_GE(c, 0);
            EXPECT_LT(c, 360);
        }
        ExpectSameTurn(Quaternion::Euler(back), q);
    }
    // Away from the poles the angles themselves come back.
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
    ExpectNear(Quaternion::Euler(-20, -100, 15).EulerAngles(), {340, 260, 15}, 1e-3f);

    Object* o = Object::Create("Turned");
    auto* t = Transform::Ensure(o);
    t->SetLocalEulerAngles({0, 90, 0});
    ExpectNear(t->Forward(), {1, 0, 0}, 1e-3f);
    ExpectNear(t->LocalEulerAngles(), {0, 90, 0}, 1e-3f);
}

// The result lies above -180 and up to 180. A half turn comes out as +180 in both directions, and
// whole turns drop out: 0 to 540 is 180, 0 to -181 is 179.
TEST_F(UiTest, DeltaAngleIsTheShortestTurn) {
    struct Case {
        float from, to, want;
    } cases[] = {{0, 90, 90}, {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {180, 0, 180},
                 {0, 540, 180}, {-720, 45, 45}, {90, 90, 0}, {0, -181, 179}};
    for (const Case& c : cases) EXPECT_NEAR(engine::DeltaAngle(c.from, c.to), c.want, 1e-3) << c.from << " -> " << c.to;
}

TEST_F(UiTest, QuaternionBlendsClampAndTakeTheShortWay) {
    Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    // Blend factors outside 0 to 1 stop at the ends and do not extrapolate.
    ExpectSameTurn(Quaternion::Lerp(a, b, 3), b);
    ExpectSameTurn(Quaternion::Lerp(a, b, -2), a);
    ExpectSameTurn(Quaternion::Slerp(a, b, 7), b);
    ExpectSameTurn(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // -b is the same rotation: the blend must not swing the long way round.
    Quaternion nb{-b.x, -b.y, -b.z, -b.w};
    // Without flipping the sign of one end, the midpoint would be 135 degrees the other way
    // instead of 45.
    ExpectSameTurn(Quaternion::Slerp(a, nb, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-2);
    ExpectSameTurn(Quaternion::AngleAxis(90, {0, 1, 0}), b);
    // Direction and length are blended separately: halfway between x and z in direction, and
    // halfway from 1 to 2 in length, which gives the factor 1.5.
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 0, 2}, 0.5f), Vector3{std::sqrt(0.5f), 0, std::sqrt(0.5f)} * 1.5f, 1e-3f);
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 0, 2}, 4), {0, 0, 2}, 1e-3f);
}

TEST_F(UiTest, LookRotationAndLookAtPointForwardAtTheTarget) {
    ExpectNear(Quaternion::LookRotation({0, 0, 1}) * Vector3{1, 0, 0}, {1, 0, 0}, 1e-3f);
    // With forward pointing straight down, the second argument settles the roll: local +y has to
    // end up along +z.
    Quaternion down = Quaternion::LookRotation({0, -1, 0}, {0, 0, 1});
    ExpectNear(down * Vector3{0, 0, 1}, {0, -1, 0}, 1e-3f);
    ExpectNear(down * Vector3{0, 1, 0}, {0, 0, 1}, 1e-3f);
    // Forward along up: still a rotation that looks that way.
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3{0, 0, 1}, {0, 1, 0}, 1e-3f);

    Object* o = Object::Create("Looker");
    auto* t = Transform::Ensure(o);
    t->localPosition = {1, 2, 3};
    // The target is (3, 0, 4) away, a length of 5, at the same height, so the up vector stays
    // vertical.
    t->LookAt({4, 2, 7});
    ExpectNear(t->Forward(), Vector3{3, 0, 4} / 5, 1e-3f);
    ExpectNear(t->Up(), {0, 1, 0}, 1e-3f);
}

TEST_F(UiTest, MatricesComposeAndInvert) {
    engine::Matrix4x4 m = engine::Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 40, 70), {2, 3, 4});
    Vector3 p{0.5f, -1, 2};
    // Scale comes first, turning (0.5, -1, 2) into (1, -3, 8); then the rotation, then the
    // translation.
    ExpectNear(m.MultiplyPoint3x4(p), Vector3{1, 2, 3} + Quaternion::Euler(10, 40, 70) * Vector3{1, -3, 8}, 1e-3f);
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f);
    engine::Matrix4x4 proj = engine::Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    ExpectNear((proj.Inverse() * proj).MultiplyPoint({0.3f, 0.2f, 0.1f}), {0.3f, 0.2f, 0.1f}, 1e-3f);
    // The near and far planes land on -1 and 1.
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, -0.3f}).z, -1, 1e-4);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, -1000}).z, 1, 1e-3);
    // A scale of zero has no inverse; the expected entry is 0, not infinity or NaN.
    EXPECT_EQ(engine::Matrix4x4::Scale({0, 1, 1}).Inverse().m[0][0], 0);
}

TEST_F(UiTest, AScreenPointsRayPassesThroughTheWorldPointItCameFrom) {
    Object* cam = Object::Create("Camera");
    auto* t = Transform::Ensure(cam);
    t->localPosition = {2, 25, -30};
    // Turned about three axes, so a swapped axis or sign cannot cancel out as it could with a
    // camera at rest.
    t->localRotation = Quaternion::Euler(35, 20, 5);
    auto* camera = cam->AddComponent<engine::Camera>();
    const Vector3 points[] = {{0, 0, 0}, {10, 0, 5}, {-7, 3, 20}, {2, 25, 10}, {30, -4, 60}, {0, 0, -10}};
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        camera->orthographicSize = 12;
        for (Vector3 p : points) {
            SCOPED_TRACE(testing::Message() << (ortho ? "ortho " : "perspective ") << p.x << "," << p.y << "," << p.z);
            Vector3 s = camera->WorldToScreenPoint(p);
            // Fatal, because the ray starts on the near plane and a point nearer than that would
            // make the rest of the check meaningless.
            ASSERT_GT(s.z, camera->nearClipPlane);
            engine::Ray ray = camera->ScreenPointToRay({s.x, s.y});
            // Measures how far along the ray the point lies; if the ray really passes through p,
            // walking that distance returns to p.
            float along = Vector3::Dot(p - ray.origin, ray.direction);
            // The tolerance grows with the distance, as rounding errors in the direction do.
            ExpectNear(ray.GetPoint(along), p, 2e-3f * (1 + along));
            // z is the depth along the view axis.
            EXPECT_NEAR(s.z, Vector3::Dot(p - t->Position(), t->Forward()), 1e-3 * (1 + s.z));
        }
    }
    // The loop ends with the orthographic mode on, so perspective is restored before the last
    // check.
    camera->orthographic = false;
    Vector3 centre = camera->WorldToViewportPoint(t->Position() + t->Forward() * 9);
    ExpectNear(centre, {0.5f, 0.5f, 9}, 1e-3f);
}

}  // namespace
}  // namespace uitest
