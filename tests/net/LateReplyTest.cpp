/*
 * Checks that a reply still reaches its callback when the object behind the request has been
 * destroyed in the meantime. Both tests delay the reply by 0.2 seconds, destroy an object while
 * the request is under way, run a frame and then wait: first the screen that asked, then the
 * client's own object.
 */
#include <string>

#include "NetFixture.h"
#include "engine/Object.h"

namespace {

using API::ReplyOutcome;

// A screen that asks the backend for something and shows the answer.
class ScoreScreen : public engine::Component {
public:
    std::string shown;
};

class LateReplyTest : public NetFixture {};

TEST_F(LateReplyTest, ReplyAfterTheScreenIsGoneDoesItsNonUiWork) {
    SignIn();
    test::FakeReply slow = test::FakeReply::Ok(42);
    slow.delaySeconds = 0.2;
    backend.On("GET", "/v3/score", slow);
    engine::Object* object = engine::Object::Create("ScoreScreen");
    engine::Ref<ScoreScreen> screen(object->AddComponent<ScoreScreen>());
    int stored = 0;
    bool called = false;
    api->Call<BaseResponse>({.name = "Score"}, backend.Url("/v3/score"), "",
                            [&stored, &called, screen](ReplyOutcome outcome, const BaseResponse&) {
                                called = true;
                                if (outcome == ReplyOutcome::Success) ++stored;  // the non-UI part
                                if (ScoreScreen* s = screen.Get()) s->shown = "42";
                            });
    engine::Destroy(object);
    harness.Frame();
    EXPECT_FALSE(screen);
    ASSERT_TRUE(Await([&] { return called; }));
    EXPECT_EQ(stored, 1);
}

TEST_F(LateReplyTest, ReplyAfterTheClientIsGoneStillCallsBack) {
    SignIn();
    test::FakeReply slow = test::FakeReply::Ok();
    slow.delaySeconds = 0.2;
    slow.timestamp = 1700000000;
    backend.On("GET", "/v3/late", slow);
    std::optional<ReplyOutcome> outcome;
    // Anchor makes the reply set the client's clock, so handling it has to cope with a client that
    // no longer exists.
    api->Call<BaseResponse>({.name = "Late", .clock = API::ClockRule::Anchor}, backend.Url("/v3/late"), "",
                            [&](ReplyOutcome o, const BaseResponse&) { outcome = o; });
    engine::Destroy(api->GetObject());
    harness.Frame();
    ASSERT_TRUE(Await([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, ReplyOutcome::Success);
}

}  // namespace
