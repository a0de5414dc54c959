/*
 * Runs small widgets through the UI harness and checks what a player would see or hear. The tween
 * and carousel cases put an object under the fixture's canvas, attach the component, set its
 * fields and then advance h, so the component has run at least one frame before its effect is
 * read. The queue case needs no canvas and instead waits in real time until its callbacks have
 * fired. PingPong is plain arithmetic and is tested without the fixture.
 */
#include "ToolkitFixture.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ColorTween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "ui/CustomWorker.h"
#include "ui/Postiontween.h"
#include "ui/ScrollSizeFitter.h"

namespace uikit {
namespace {

class WidgetTest : public ToolkitTest {};

TEST(PingPongTest, RunsUpToTheLengthAndBack) {
    EXPECT_FLOAT_EQ(ColorTween::PingPong(0.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(ColorTween::PingPong(0.25f, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(ColorTween::PingPong(0.5f, 0.5f), 0.5f);
    // 0.75 lies 0.25 past the length of 0.5, so the value has turned round and come back to 0.5 -
    // 0.25 = 0.25.
    EXPECT_FLOAT_EQ(ColorTween::PingPong(0.75f, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(ColorTween::PingPong(1.0f, 0.5f), 0.0f);
    // A length of zero leaves no span to run over and must give 0; a remainder taken by twice the
    // length would be NaN here.
    EXPECT_FLOAT_EQ(ColorTween::PingPong(1.0f, 0.0f), 0.0f);
}

TEST_F(WidgetTest, ColorTweenPulsesTheAlphaOfImageAndText) {
    Object* o = Object::Create("Glow", canvas);
    RectTransform::Ensure(o);
    auto* image = o->AddComponent<engine::Image>();
    auto* text = o->AddComponent<engine::Text>();
    o->AddComponent<ColorTween>();
    // The two start crossed, so the first alpha read replaces both. The 120 frames must reach both
    // ends of the pulse for the checks below to hold.
    float low = 1, high = 0;
    for (int i = 0; i < 120; ++i) {
        h.Frame();
        low = std::min(low, image->color.a);
        high = std::max(high, image->color.a);
        EXPECT_FLOAT_EQ(text->color.a, image->color.a);
    }
    EXPECT_NEAR(low, 0.4f, 0.02f);
    EXPECT_NEAR(high, 0.9f, 0.02f);
}

TEST_F(WidgetTest, PostiontweenMovesToItsTargetAndBack) {
    Object* o = Object::Create("Arrow", canvas);
    auto* rt = RectTransform::Ensure(o);
    auto* move = o->AddComponent<Postiontween>();
    move->targetPos = {0, 50, -20};
    move->speed = 1.0f;
    h.Frame();
    h.Step(0.99);
    EXPECT_NEAR(rt->anchoredPosition.y, 50, 1.0f);
    // The depth of the target comes along.
    EXPECT_NEAR(rt->localZ, -20, 0.5f);
    // About as much time again takes the object back to its start, so this also shows that the
    // tween turns round instead of stopping at the target.
    h.Step(1.0);
    EXPECT_NEAR(rt->anchoredPosition.y, 0, 1.0f);
    EXPECT_NEAR(rt->localZ, 0, 0.5f);
}

TEST_F(WidgetTest, CarouselPreparesItsOwnPlayerWithTheScrollSound) {
    Object* o = Object::Create("Carousel", canvas);
    RectTransform::Ensure(o);
    auto* fitter = o->AddComponent<ScrollSizeFitter>();
    std::vector<engine::AudioSource*> played;
    ToolkitShell::Current().playClip = [&](engine::AudioSource* source) { played.push_back(source); };
    h.Frame();
    engine::AudioSource* own = fitter->audisource.Get();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetObject(), o);
    ASSERT_TRUE(own->clip);
    EXPECT_GT(own->clip->length, 0.0f);

    Object* item = Object::Create("spain", o);
    RectTransform::Ensure(item);
    fitter->CenterToItem(item);
    fitter->CenterToItem(item);  // the same item again: no second sound
    EXPECT_EQ(played, (std::vector<engine::AudioSource*>{own}));
}

TEST_F(WidgetTest, CarouselSearchShowsMatchingItemsOrTheEmptyState) {
    Object* o = Object::Create("Carousel", canvas);
    RectTransform::Ensure(o);
    auto* scroll = o->AddComponent<engine::ScrollRect>();
    auto* c = RectTransform::Ensure(Object::Create("Content", o));
    scroll->content = c;
    for (const char* name : {"germany", "ghana", "spain"}) RectTransform::Ensure(Object::Create(name, c->GetObject()));
    Object* noData = Object::Create("NoData", o);
    auto* fitter = o->AddComponent<ScrollSizeFitter>();
    fitter->ScollRect = scroll;
    fitter->noData = noData;
    fitter->_MaskTransform = RectTransform::Ensure(o);
    h.Frame();
    EXPECT_FALSE(noData->ActiveSelf());

    // The capital letter finds lower-case names, so the match must ignore case.
    fitter->OnSearchEnter("G");
    EXPECT_TRUE(c->GetObject()->Find("germany")->ActiveSelf());
    EXPECT_TRUE(c->GetObject()->Find("ghana")->ActiveSelf());
    EXPECT_FALSE(c->GetObject()->Find("spain")->ActiveSelf());
    EXPECT_EQ(fitter->count, 2);
    EXPECT_FALSE(noData->ActiveSelf());

    fitter->OnSearchEnter("xyz");
    EXPECT_TRUE(noData->ActiveSelf());

    fitter->OnSearchEnter("");
    EXPECT_FALSE(noData->ActiveSelf());
    EXPECT_TRUE(c->GetObject()->Find("spain")->ActiveSelf());
}

TEST_F(WidgetTest, QueuedWorkersGetTheirItemsInTurn) {
    auto queue = std::make_shared<CustomWorker::Queue>();
    std::vector<std::string> worked, completed;
    int emptied = 0;
    for (std::string item : {"first.png", "second.png"}) {
        // Both callbacks of one item share this string through a shared_ptr, as the loop's own
        // variables are gone when the work is done. The any_cast needs exactly std::string, which
        // is why item is not a const char*.
        auto got = std::make_shared<std::string>();
        ASSERT_TRUE(CustomWorker::QueueWorker(
            queue, item, [got](const std::any& sender) { *got = std::any_cast<const std::string&>(sender); },
            [got, &completed] { completed.push_back(*got); }, [&emptied] { ++emptied; }, [](float, const std::string&) {}));
    }
    EXPECT_FALSE(CustomWorker::QueueWorker(nullptr, std::string("x"), [](const std::any&) {}, {}, {}, {}));
    ASSERT_TRUE(h.RunUntilReal([&] { return emptied > 0; }, 10.0));
    EXPECT_EQ(completed, (std::vector<std::string>{"first.png", "second.png"}));
    // The emptied callback went in with both items, yet it may fire just once, after the last.
    EXPECT_EQ(emptied, 1);
}

}  // namespace
}  // namespace uikit
