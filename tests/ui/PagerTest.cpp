/*
 * Drives the page scrollers through drags, direct selection and elapsed time, then checks the page
 * number, the panel's position and the dots. The finite pager stops at its first and last page,
 * while the endless ones let the page number grow and rotate their page objects to keep up. Pages
 * are 1536 units apart, so page n is in view when the panel's x is -1536 x n. A page change starts
 * a glide, and tests step the clock before they read the final position.
 */
#include "ToolkitFixture.h"
#include "engine/ui/Image.h"
#include "ui/InfinitePageScroll.h"
#include "ui/PageScroll.h"

namespace uikit {
namespace {

class PagerTest : public ToolkitTest {
protected:
    // Sprites are compared by pointer, so the two objects only have to be distinct. Sounds are
    // recorded through the shell instead of being played.
    PagerTest() {
        selected = std::make_shared<engine::Sprite>();
        selected->name = "on";
        unselected = std::make_shared<engine::Sprite>();
        unselected->name = "off";
        ToolkitShell::Current().playSound = [this](const std::string& s) { sounds.push_back(s); };
    }
    // A panel of `pages` page objects at x = i x 1536 and one dot per page.
    template <class P>
    P* MakePager(int pages, int dots) {
        // The dots are children of the pager, not of the panel, so PageOrder sees pages alone. The
        // caller still has to set count or totalCount, which differ between the pager types.
        Object* o = Object::Create("Pager", canvas);
        RectTransform::Ensure(o);
        Object* p = Object::Create("Panel", o);
        panel = RectTransform::Ensure(p);
        for (int i = 0; i < pages; ++i) {
            auto* page = RectTransform::Ensure(Object::Create("Page" + std::to_string(i), p));
            page->anchoredPosition = {1536.0f * i, 0};
        }
        P* pager = o->AddComponent<P>();
        pager->panel = panel;
        pager->selectedSprite = selected;
        pager->unSelectedSprite = unselected;
        for (int i = 0; i < dots; ++i) {
            Object* d = Object::Create("Dot" + std::to_string(i), o);
            RectTransform::Ensure(d);
            pager->pageDots.push_back(d->AddComponent<engine::Image>());
        }
        return pager;
    }
    template <class P>
    void Release(P* pager, float x) {
        // The drag starts at the panel's old position and ends at x. Without the frame in the
        // middle the pager would decide from the position it read before the move.
        engine::PointerEventData e;
        pager->OnBeginDrag(e);
        panel->anchoredPosition.x = x;
        h.Frame();  // the pager reads the panel's position every frame
        pager->OnEndDrag(e);
    }
    template <class P>
    int SelectedDot(P* pager) const {
        // Stays -1 when no dot has the selected sprite, which is how tests see that the dots were
        // never touched.
        int found = -1;
        for (size_t i = 0; i < pager->pageDots.size(); ++i)
            if (pager->pageDots[i]->sprite == selected) found = static_cast<int>(i);
        return found;
    }
    std::vector<std::string> PageOrder() const {
        std::vector<std::string> names;
        // Sibling order is what the endless pager changes when it rotates its pages.
        for (Object* c : panel->GetObject()->Children()) names.push_back(c->Name());
        return names;
    }
    std::shared_ptr<engine::Sprite> selected, unselected;
    RectTransform* panel = nullptr;
    std::vector<std::string> sounds;
};

struct ThresholdCase {
    int from;
    float releasedAt;
    int to;
};

class PageThreshold : public PagerTest, public ::testing::WithParamInterface<ThresholdCase> {};

// The drag must pass 40 units, not just reach it: -41 turns from page 0 to 1 and -40 springs back.
// The swipe sound plays once per release, whether or not the page turns.
TEST_P(PageThreshold, SwipePastFortyUnitsTurnsThePage) {
    const ThresholdCase& c = GetParam();
    PageScroll* pager = MakePager<PageScroll>(3, 3);
    pager->count = 3;
    pager->currentPage = c.from;
    Release(pager, c.releasedAt);
    EXPECT_EQ(pager->currentPage, c.to);
    EXPECT_EQ(sounds, (std::vector<std::string>{"generic_swipe"}));
    EXPECT_EQ(SelectedDot(pager), c.to == c.from ? -1 : c.to);  // dots change only with the page
    h.Step(2.0);
    EXPECT_EQ(panel->anchoredPosition.x, -1536.0f * c.to);  // the glide ends exactly on the page
}

// Pairs on each side of the limit in both directions, then a swipe beyond the last page and one
// before the first, which both stay where they are.
INSTANTIATE_TEST_SUITE_P(Thresholds, PageThreshold,
                         ::testing::Values(ThresholdCase{0, -41, 1}, ThresholdCase{0, -40, 0}, ThresholdCase{1, -1536 + 41, 0},
                                           ThresholdCase{1, -1536 + 40, 1}, ThresholdCase{2, -3072 - 100, 2},
                                           ThresholdCase{0, 100, 0}),
                         [](const ::testing::TestParamInfo<ThresholdCase>& info) {
                             // Test names may not contain a minus sign, so it is spelled out: the
                             // release at -1536 + 41 becomes FromPage1ReleasedAtMinus1495.
                             const int at = static_cast<int>(info.param.releasedAt);
                             return "FromPage" + std::to_string(info.param.from) + "ReleasedAt" +
                                    (at < 0 ? "Minus" : "") + std::to_string(at < 0 ? -at : at);
                         });

// The dots start with no sprite selected, so even choosing the page already shown has to set one.
// The panel must not move for it. Selecting page 2 then skips page 1 and glides straight to -3072.
TEST_F(PagerTest, SelectingTheCurrentPageOnlyRefreshesTheDots) {
    PageScroll* pager = MakePager<PageScroll>(3, 3);
    pager->count = 3;
    pager->OnPageSelect(0);
    EXPECT_EQ(SelectedDot(pager), 0);
    h.Step(0.5);
    EXPECT_EQ(panel->anchoredPosition.x, 0);
    pager->OnPageSelect(2);
    h.Step(2.0);
    EXPECT_EQ(panel->anchoredPosition.x, -3072);
    EXPECT_EQ(SelectedDot(pager), 2);
}

TEST_F(PagerTest, PagerWithoutPagesStaysOnPageZero) {
    PageScroll* pager = MakePager<PageScroll>(0, 0);
    pager->count = 0;
    // 500 units is far past the turning limit, so it is the missing next page that holds the pager
    // at 0.
    Release(pager, -500);
    EXPECT_EQ(pager->currentPage, 0);
}

TEST_F(PagerTest, EndlessPagerRotatesItsPagesForwardAndBack) {
    InfinitePageScroll* pager = MakePager<InfinitePageScroll>(3, 3);
    pager->totalCount = 3;
    Release(pager, 30);  // right on page 0: stays, nothing rotates
    EXPECT_EQ(pager->currentPage, 0);
    EXPECT_EQ(PageOrder(), (std::vector<std::string>{"Page0", "Page1", "Page2"}));

    // 21 units are enough here, where PageScroll needs more than 40. Going forward, the first page
    // object moves behind the last, to 3 x 1536 = 4608, so there is a page ahead again.
    Release(pager, -21);
    EXPECT_EQ(pager->currentPage, 1);
    EXPECT_EQ(PageOrder(), (std::vector<std::string>{"Page1", "Page2", "Page0"}));
    EXPECT_FLOAT_EQ(panel->GetObject()->Find("Page0")->GetComponent<RectTransform>()->anchoredPosition.x, 3 * 1536.0f);
    EXPECT_EQ(SelectedDot(pager), 1);

    // Lets the glide finish so the next drag starts from page 1 at rest. Two seconds is well short
    // of the automatic advance.
    h.Step(2.0);
    // Going back undoes the rotation: Page0 returns to the front and to x = 0.
    Release(pager, -1536 + 21);
    EXPECT_EQ(pager->currentPage, 0);
    EXPECT_EQ(PageOrder(), (std::vector<std::string>{"Page0", "Page1", "Page2"}));
    EXPECT_FLOAT_EQ(panel->GetObject()->Find("Page0")->GetComponent<RectTransform>()->anchoredPosition.x, 0);
}

TEST_F(PagerTest, EndlessPagerAdvancesTenSecondsAfterASwipeThenEveryFive) {
    InfinitePageScroll* pager = MakePager<InfinitePageScroll>(3, 3);
    pager->totalCount = 3;
    h.Step(12.0);
    EXPECT_EQ(pager->currentPage, 0);  // no auto-advance before the first swipe
    // A release that turns no page is still enough to start the timer. The advance then comes
    // between 9.9 and 10.1 seconds, and the next one five seconds later.
    Release(pager, 0);
    h.Step(9.9);
    EXPECT_EQ(pager->currentPage, 0);
    h.Step(0.2);
    EXPECT_EQ(pager->currentPage, 1);
    h.Step(5.0);
    EXPECT_EQ(pager->currentPage, 2);
    // Dragging holds it; a page beyond the distinct pages wraps on the dots.
    pager->currentPage = 5;
    // Moves on from 5 to 6. The page number isn't wrapped, only the dot is: 6 mod 3 = 0.
    pager->ChangePage();
    EXPECT_EQ(pager->currentPage, 6);
    EXPECT_EQ(SelectedDot(pager), 0);
    engine::PointerEventData e;
    pager->OnBeginDrag(e);
    // The drag is never ended, and twelve seconds is longer than either waiting time, so only the
    // held drag can be stopping the advance.
    h.Step(12.0);
    EXPECT_EQ(pager->currentPage, 6);
}

// Unlike the plain endless pager, this one needs no swipe. The first advance falls between 3.9 and
// 4.1 seconds and the second within five seconds after that.
TEST_F(PagerTest, AdBannerAdvancesFromTheStart) {
    AdsInfinitePageScroll* pager = MakePager<AdsInfinitePageScroll>(3, 3);
    pager->totalCount = 3;
    h.Step(3.9);
    EXPECT_EQ(pager->currentPage, 0);
    h.Step(0.2);
    EXPECT_EQ(pager->currentPage, 1);
    h.Step(5.0);
    EXPECT_EQ(pager->currentPage, 2);
}

// The dot index is the page modulo totalCount, so zero distinct pages must skip the dots instead
// of dividing by zero.
TEST_F(PagerTest, EndlessPagerWithoutDistinctPagesLeavesTheDotsAlone) {
    InfinitePageScroll* pager = MakePager<InfinitePageScroll>(2, 2);
    pager->totalCount = 0;
    pager->OnPageSelect(3);
    EXPECT_EQ(SelectedDot(pager), -1);
}

}  // namespace
}  // namespace uikit

namespace uikit {
namespace {

// Far along (the home banners reach page 84 in seven minutes), a glide's last
// steps are smaller than the position's precision: it must still land.
TEST_F(PagerTest, TheSnapGlideLandsOnFarPages) {
    // Starts on the page before, selects the page and lets the glide run.
    auto glide = [&](auto* pager, int page) {
        // Puts the pager at rest one page short, so a single glide is tested without walking
        // through all the pages before it.
        pager->currentPage = page - 1;
        panel->anchoredPosition.x = -1536.0f * static_cast<float>(page - 1);
        pager->OnPageSelect(page);
        h.Step(3.0);
        // Exact equality is fair, since even 5000 x 1536 = 7,680,000 fits a float exactly.
        // Neighbouring floats there are 0.5 apart, so a smaller step can round away to nothing.
        EXPECT_EQ(panel->anchoredPosition.x, -1536.0f * static_cast<float>(page));
        engine::Destroy(pager->GetObject());
        h.Frame();
    };
    for (int page : {84, 300, 5000}) {
        SCOPED_TRACE(page);
        InfinitePageScroll* endless = MakePager<InfinitePageScroll>(3, 3);
        endless->totalCount = 3;
        glide(endless, page);
        PageScroll* finite = MakePager<PageScroll>(3, 3);
        // Makes the target the last valid page; with fewer the finite pager would have no such
        // page.
        finite->count = page + 1;
        glide(finite, page);
    }
}

TEST_F(PagerTest, AGlideOnAStoppedClockWaitsInsteadOfJumping) {
    PageScroll* pager = MakePager<PageScroll>(3, 3);
    pager->count = 3;
    // The time scale is static and shared with every other test, so it has to be put back.
    const float saved = engine::Time::timeScale;
    engine::Time::timeScale = 0;
    pager->OnPageSelect(1);
    // Frames still run here, but no scaled time passes. The glide has to stay pending and finish
    // once the scale is restored.
    h.Step(0.5);
    EXPECT_EQ(panel->anchoredPosition.x, 0.0f);
    engine::Time::timeScale = saved;
    h.Step(3.0);
    EXPECT_EQ(panel->anchoredPosition.x, -1536.0f);
}

}  // namespace
}  // namespace uikit
