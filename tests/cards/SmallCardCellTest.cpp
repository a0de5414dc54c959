/*
 * Binds the small grid cell from its prefab to made-up card records and checks what it draws and
 * what a tap does. Drawing tests call Bind and look child objects up by path; tap tests replace
 * the CardViewLauncher functions to catch what would have been opened. A cell with one copy leads
 * to the big card, while one with several first asks the backend for the copies and passes them
 * through PrepareCopies. In a trade, the toggle asks the picker before the cell's record changes.
 */
#include <memory>

#include "app/screens/ShellLayout.h"
#include "cards/CardAge.h"
#include "cards/CardLook.h"
#include "cards/SmallCardCell.h"
#include "engine/Texture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "platform/Device.h"
#include "support/CaseName.h"
#include "support/UiDriver.h"
#include "tests/cards/CardViewFixture.h"

namespace {
using cardtest::CardViewTest;
using cardtest::FakeTradeTutorial;
using cardtest::ScriptedPicker;
using cardtest::SecondsAgo;

// One owned copy whose count and id list agree. Tests that raise card_count also extend c_ids to
// keep it so.
Card Owned(const std::string& c_id = "c1") {
    Card card;
    card.c_id = c_id;
    card.cmId = "m1";
    card.nm = "Lio";
    card.player_first_name = "Lio";
    card.player_last_name = "Marr";
    card.plyrPos = "forward";
    card.powRank = 88;
    card.mulplr = 3;
    card.haveIt = true;
    card.card_count = 1;
    card.c_ids = {c_id};
    return card;
}

class SmallCardCellTest : public CardViewTest {
protected:
    SmallCardCell* cell = Spawn<SmallCardCell>(SmallCardCell::kPrefab);
    // The fixed false is the flag that later reaches showBigCard as its hide argument, and u1 is
    // the user id sent with the copies request. A test that needs other values calls LoadNew
    // itself.
    void Bind(const Card& card, bool inTrade = false, ISelectCell* picker = nullptr, const std::string& trade = "") {
        cell->LoadNew(card, 0, false, nullptr, inTrade, picker, "u1", trade);
    }
    bool ShownChild(const std::string& path) const { return Shown(cell->GetObject()->Find(path)); }
    ScriptedPicker* Picker() { return engine::Object::Create("Picker")->AddComponent<ScriptedPicker>(); }
};

struct NewCase {
    const char* name;
    // Age of the card counted back from now, not a point in time.
    int64_t secondsAgo;
    int count;
    bool newShown;
    bool countShown;
};

TEST_F(SmallCardCellTest, NewBadgeMeansAcquiredWithinADayAtAnyTimeZone) {
    // A device far from UTC: an offset added to the age would move every answer.
    platform::DeviceInfo device = platform::Device::Info();
    // The offset is 330 minutes, or 19,800 s. Added to an age of 23 h (82,800 s) it gives 102,600
    // s, past the day's 86,400; taken from 25 h (90,000 s) it leaves 70,200 s, inside the day.
    // Either mistake would change an answer below.
    device.utcOffsetMinutes = 5 * 60 + 30;
    platform::Device::Set(device);
    const NewCase cases[] = {
        {"23h", 23 * 3600, 1, true, false},
        {"25h", 25 * 3600, 1, false, false},
        {"two copies 23h", 23 * 3600, 2, false, true},
        {"one second", 1, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Card card = Owned();
        card.cDt = SecondsAgo(c.secondsAgo);
        card.card_count = c.count;
        // Several copies show the count in place of the new badge, even when acquired within the
        // day.
        if (c.count > 1) card.c_ids = {"c1", "c2"};
        Bind(card);
        EXPECT_EQ(ShownChild("New"), c.newShown);
        EXPECT_EQ(ShownChild("Count"), c.countShown);
        if (c.countShown) {
            EXPECT_EQ(cell->countText->text, std::to_string(c.count));
        }
    }
    // Device info is shared by the whole process, so the changed offset would carry over into
    // later tests.
    platform::Device::Reset();
}

TEST(CardAgeTest, ReadsInstantsAndRefusesGarbage) {
    EXPECT_EQ(CardAge::ParseInstant("1970-01-02T00:00:00Z"), 86400);
    // One o'clock at +01:00 is midnight UTC, so the offset is subtracted and both texts give
    // 86,400.
    EXPECT_EQ(CardAge::ParseInstant("1970-01-02T01:00:00+01:00"), 86400);
    // The fraction of a second is dropped, and a time without a zone is read as UTC.
    EXPECT_EQ(CardAge::ParseInstant("2025-03-01T10:00:00.123Z"), CardAge::ParseInstant("2025-03-01T10:00:00"));
    // In turn: nothing at all, no date, month 13, an unknown zone letter, and a date with neither
    // padding nor time.
    for (const char* bad : {"", "yesterday", "2025-13-01T00:00:00Z", "2025-03-01T10:00:00Q", "2025-3-1"})
        EXPECT_FALSE(CardAge::ParseInstant(bad)) << bad;
    EXPECT_FALSE(CardAge::IsNew("not a date", 0));
    EXPECT_FALSE(CardAge::IsNew("", 0));
}

TEST_F(SmallCardCellTest, LockBadgeIconFollowsTheRecordsOwnLockKind) {
    Card bid = Owned();
    bid.lock_status = true;
    bid.lock_undr = "bid";
    Bind(bid);
    EXPECT_TRUE(ShownChild("Lock"));
    // A bid lock has no icon of its own and uses the trade one. Icons are compared by sprite name.
    EXPECT_EQ(cell->lockPanel->sprite->name, CardLook::TradeLockIcon()->name);

    // Three copies, one locked under a contest: count 3 and the contest icon.
    Card group = Owned();
    group.card_count = 3;
    group.c_ids = {"c1", "c2", "c3"};
    group.lock_undr = "contest";
    // The lock sits on c3 alone and the group does not set its own lock_status, yet the group's
    // cell must show the badge.
    Card free1 = Owned("c1"), free2 = Owned("c2"), contest = Owned("c3");
    contest.lock_status = true;
    contest.lock_undr = "contest";
    group.SetSameCardInfo({free1, free2, contest});
    Bind(group);
    EXPECT_TRUE(ShownChild("Count"));
    EXPECT_EQ(cell->countText->text, "3");
    EXPECT_TRUE(ShownChild("Lock"));
    EXPECT_EQ(cell->lockPanel->sprite->name, CardLook::ContestLockIcon()->name);
    EXPECT_FALSE(ShownChild("New"));
}

TEST_F(SmallCardCellTest, NotOwnedCardShowsUpperCaseNameAndOverlayButNoBookmark) {
    Card card = Owned();
    card.haveIt = false;
    // The bookmark is set from the start, so the only thing hiding it is that the card is not
    // owned. The second Bind changes just haveIt and the badge appears.
    card.bookmarked = true;
    // These letters take two bytes each in UTF-8; upper-casing byte by byte as ASCII would leave
    // them small.
    card.player_first_name = "Jörg";
    card.player_last_name = "Öst";
    Bind(card);
    EXPECT_TRUE(ShownChild("Overlay"));
    EXPECT_EQ(cell->playerText->text, "JÖRG ÖST");
    EXPECT_FALSE(ShownChild("BookMark"));

    card.haveIt = true;
    Bind(card);
    EXPECT_FALSE(ShownChild("Overlay"));
    EXPECT_TRUE(ShownChild("BookMark"));
    EXPECT_EQ(cell->multiplierText->text, "3x");
    EXPECT_EQ(cell->positionNameText->text, "FW");
}

TEST_F(SmallCardCellTest, ChosenCardShowsSelectedAndItsToggleOnlyReportsIt) {
    ScriptedPicker* picker = Picker();
    Card chosen = Owned();
    // The record arrives already locked for the trade, which is how a chosen card looks when it is
    // bound.
    chosen.lock_status = true;
    chosen.lock_undr = "trade";
    Bind(chosen, true, picker, "T1");
    EXPECT_TRUE(ShownChild("SelectedInTrade"));
    EXPECT_TRUE(ShownChild("TradeButton/Active"));
    EXPECT_FALSE(ShownChild("TradeButton/InActive"));

    ASSERT_TRUE(test::UiDriver(h).Tap("Canvas/SmallCardCell(Clone)/TradeButton"));
    ASSERT_EQ(picker->reports.size(), 1u);
    EXPECT_TRUE(picker->reports[0].selected);
    EXPECT_EQ(picker->reports[0].c_id, "c1");
    // The cell reports the tap but does not unlock its own record: taking a card back out is left
    // to the picker.
    EXPECT_TRUE(cell->Item().lock_status);
    EXPECT_EQ(cell->Item().lock_undr, "trade");
}

struct ToggleCase {
    const char* name;
    bool withPicker;
    bool accepts;
    // Reports expected when a picker exists; a refusal is not recorded, so it leaves 0.
    size_t reports;
    bool chosenAfter;
};

TEST_F(SmallCardCellTest, FreeCardToggleAsksThePickerFirst) {
    const ToggleCase cases[] = {
        {"accepted", true, true, 1, true},
        {"refused", true, false, 0, false},
        {"no picker", false, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPicker* picker = c.withPicker ? Picker() : nullptr;
        if (picker) picker->accepts = c.accepts;
        // Binding a new record in each round removes the lock the accepted case left behind, so
        // every case starts from a free card.
        Bind(Owned(), true, picker, "T1");
        EXPECT_FALSE(ShownChild("SelectedInTrade"));
        cell->OnTradeButtonAction();
        if (picker) {
            ASSERT_EQ(picker->reports.size(), c.reports);
            if (c.reports) {
                EXPECT_FALSE(picker->reports[0].selected);
            }
        }
        EXPECT_EQ(cell->Item().lock_status, c.chosenAfter);
        // The lock kind must stay empty after a refusal, since a kind without a lock would leave
        // the record half changed.
        EXPECT_EQ(cell->Item().lock_undr, c.chosenAfter ? "trade" : "");
        EXPECT_EQ(ShownChild("SelectedInTrade"), c.chosenAfter);
        EXPECT_EQ(ShownChild("Lock"), c.chosenAfter);
    }
}

// Three copies: c1 free, c2 offered in this trade, c3 locked by another trade.
Card ThreeCopies() {
    Card card = Owned("c1");
    card.card_count = 3;
    card.c_ids = {"c1", "c2", "c3"};
    // Each entry holds copy id, lock kind and the id of the trade or contest behind it. With T1 as
    // the current trade, c2 is its own and c3 belongs elsewhere.
    card.locked_c_ids = {{"c2", "trade", "T1"}, {"c3", "trade", "T9"}};
    return card;
}

// The reply marks every copy as locked, even the free c1. The cell has to take the locks from its
// own locked_c_ids, or c1 would come out locked below.
platform::Json CopiesReply() {
    platform::Json list = platform::Json::array();
    for (const char* id : {"c1", "c2", "c3"})
        list.push_back({{"c_id", id}, {"cmId", "m1"}, {"lock_status", true}, {"lock_undr", "trade"}});
    return list;
}

TEST_F(SmallCardCellTest, MultiCopyTapOnTheTradeScreenListsFreeCopiesAndThoseOfThisTrade) {
    screen = ScreenId::Trade;
    backend.On("POST", "/inventory/v7/user/cards", test::FakeReply::Ok(CopiesReply()));
    std::vector<Card> shown;
    CardViewLauncher::Current().showCopies = [&](engine::Object* parent, const std::vector<Card>& copies,
                                                 SmallCardCell* from, bool, bool) {
        EXPECT_EQ(parent, topCanvas);
        EXPECT_EQ(from, cell);
        shown = copies;
        return true;
    };
    Bind(ThreeCopies(), true, Picker(), "T1");
    // In a trade the whole card is its trade toggle.
    EXPECT_FALSE(test::UiDriver(h).IsTappable("Canvas/SmallCardCell(Clone)/Card"));
    ASSERT_TRUE(test::UiDriver(h).Tap("Canvas/SmallCardCell(Clone)/TradeButton"));
    // The lookup is answered in real time, not by stepped frames, so this waits up to 5 s for the
    // launcher to be called.
    ASSERT_TRUE(h.RunUntilReal([&] { return !shown.empty(); }, 5));

    auto request = backend.LastTo("POST", "/inventory/v7/user/cards");
    // The page length l is 3, the number of copies, so one page is enough for all of them.
    EXPECT_EQ(request.target, "/inventory/v7/user/cards?p=0&u_id=u1&l=3");
    EXPECT_EQ(platform::Json::parse(request.body), platform::Json::parse(R"({"attributes":{"card_meta_id":"m1"}})"));
    // c3 is held by T9, so it is dropped; c1 is free and c2 is locked by T1 itself, so both stay.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].c_id, "c1");
    EXPECT_FALSE(shown[0].lock_status);
    EXPECT_EQ(shown[1].c_id, "c2");
    EXPECT_TRUE(shown[1].lock_status);
    EXPECT_EQ(shown[1].lock_undr, "trade");
    for (const auto& copy : shown) {
        // The reply carries neither count nor ownership, so both have to be filled in from the
        // record the cell is bound to.
        EXPECT_EQ(copy.card_count, 3);
        EXPECT_TRUE(copy.haveIt);
    }
    EXPECT_EQ(spinnerStarts, 1);
    EXPECT_FALSE(spinnerShown);
}

TEST_F(SmallCardCellTest, MultiCopyTapElsewhereKeepsEveryCopyWithItsLock) {
    // Outside a trade nothing is dropped: c2 and c3 come back locked and c1 free, although the
    // fetched records carry no lock.
    auto copies = SmallCardCell::PrepareCopies(ThreeCopies(), {Owned("c1"), Owned("c2"), Owned("c3")}, false, "");
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_FALSE(copies[0].lock_status);
    EXPECT_TRUE(copies[1].lock_status);
    EXPECT_TRUE(copies[2].lock_status);
    // Outside any trade a lock without a trade id counts as this one's.
    Card card = ThreeCopies();
    card.locked_c_ids = {{"c2", "trade", ""}, {"c3", "contest", "K1"}};
    // In a trade with an empty id, the empty source of c2 matches and it stays, while c3 belongs
    // to K1 and goes. That leaves c1 and c2.
    copies = SmallCardCell::PrepareCopies(card, {Owned("c1"), Owned("c2"), Owned("c3")}, true, "");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1].c_id, "c2");
}

TEST_F(SmallCardCellTest, FailedCopiesLookupStopsTheSpinnerAndOpensNothing) {
    backend.On("POST", "/inventory/v7/user/cards", test::FakeReply::Status(500, "down"));
    bool opened = false;
    CardViewLauncher::Current().showCopies = [&](auto*, const auto&, auto*, bool, bool) { return opened = true; };
    Bind(ThreeCopies());
    cell->TapAction();
    // The failure surfaces as an alert. The short step after it gives a late opening time to
    // happen before the checks.
    ASSERT_TRUE(h.RunUntilReal([&] { return alerts > 0; }, 5));
    h.Step(0.1);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(spinnerShown);
    EXPECT_EQ(cell->Item().card_count, 3);
}

TEST_F(SmallCardCellTest, SingleCopyTapOpensTheBigCardOrStopsTheSpinnerWhenItCannotBeBuilt) {
    Bind(Owned());
    // No big card prefab is registered yet, so the launch fails; the spinner started by the tap
    // must still be released.
    cell->TapAction();
    EXPECT_TRUE(spinnerShown);
    h.Step(0.1);
    EXPECT_FALSE(spinnerShown) << "no big card view could be built";

    Card got;
    // The trade flag starts out as the opposite of what is expected, so a false afterwards was
    // passed in by the call.
    bool hidden = true, trade = true;
    CardViewLauncher::Current().showBigCard = [&](auto prefab, engine::Object* parent, const Card& card, bool hide,
                                                  bool inTrade) {
        EXPECT_TRUE(prefab);
        EXPECT_EQ(parent, topCanvas);
        got = card;
        hidden = hide;
        trade = inTrade;
        return true;
    };
    // An empty prefab is enough here: it only has to load as non-null, because the replaced
    // launcher function builds nothing.
    h.Engine().GetResources().RegisterPrefab(CardViewLauncher::kBigCardPrefab, [](engine::Object&) {});
    // Called directly because Bind always passes false for the hide flag, which has to arrive as
    // true.
    cell->LoadNew(Owned("c7"), 0, true, nullptr, false, nullptr, "u1", "");
    cell->TapAction();
    h.Step(0.1);
    EXPECT_EQ(got.c_id, "c7");
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(trade);
    EXPECT_FALSE(spinnerShown) << "the tap's hold goes once the view is up";
}

TEST_F(SmallCardCellTest, TutorialOnScreenSwallowsATapInATrade) {
    FakeTradeTutorial& tutorial = *FakeTradeTutorial::Open();
    tutorial.ShowTutorial(TradeTutorialSeam::State::CardSelect, nullptr, nullptr);
    Bind(Owned(), true, Picker(), "T1");
    cell->TapAction();
    // A swallowed tap does not even start the spinner, so the count stays 0 until the tutorial is
    // dismissed.
    EXPECT_EQ(spinnerStarts, 0);
    // The toggle marks the step seen and dismisses it; the next tap goes through.
    cell->OnTradeButtonAction();
    EXPECT_FALSE(tutorial.IsShowingTutorial());
    EXPECT_FALSE(tutorial.CanShowTutorial("CardSelect"));
    // Bound again with no picker, still in the trade. The tap now gets through and starts the
    // first spinner.
    cell->LoadNew(Owned(), 0, false, nullptr, true, nullptr, "u1", "T1");
    cell->TapAction();
    EXPECT_EQ(spinnerStarts, 1);
}

TEST_F(SmallCardCellTest, CardHuntShowsTheCoverOfTheCardsKind) {
    scene = SceneType::CardHunterScene;
    Card insert = Owned();
    insert.typ = 1;
    Bind(insert);
    EXPECT_TRUE(cell->isInCardHunter);
    EXPECT_TRUE(cell->coverImage->Enabled());
    EXPECT_EQ(cell->coverImage->sprite, CardLook::InsertCover());
    EXPECT_EQ(engine::RectTransform::Of(cell->coverImage->GetObject())->sizeDelta, (engine::Vector2{325, 446}));
    // The card's front is shrunk for the hunt; binding in the home scene has to bring it back to
    // 1, as cells are bound again and again.
    EXPECT_FLOAT_EQ(cell->playerFrontTrans->localScale.x, 0.64f);
    EXPECT_FALSE(ShownChild("Frame"));
    scene = SceneType::HomeScene;
    // The scene is read while binding, so changing it shows only after another Bind.
    Bind(insert);
    EXPECT_FALSE(cell->coverImage->Enabled());
    EXPECT_FLOAT_EQ(cell->playerFrontTrans->localScale.x, 1.0f);
    EXPECT_TRUE(ShownChild("Frame"));
    EXPECT_TRUE(ShownChild("SpecialFrame"));
}

// The frames lie over the card's picture: an owned insert's picture shows through both
// as it is, not dimmed under a tinted plate.
TEST_F(SmallCardCellTest, AnOwnedInsertsPictureShowsUndimmedThroughItsFrames) {
    Card insert = Owned();
    insert.typ = 1;
    Bind(insert);
    ASSERT_TRUE(ShownChild("Frame") && ShownChild("SpecialFrame"));
    ASSERT_FALSE(Shown(cell->overlayPanel.Get()));
    auto red = std::make_shared<engine::Texture>();
    red->width = red->height = 4;
    // Sixteen pixels of four bytes, all zero. The loop then sets the first and fourth byte of each
    // pixel to 255, which makes opaque red.
    red->pixels.assign(4 * 4 * 4, 0);
    for (size_t i = 0; i < red->pixels.size(); i += 4) red->pixels[i] = red->pixels[i + 3] = 255;
    // Placed inside Card/Front so that the frames are drawn over it, as they are over a real
    // picture.
    engine::Object* picture = ShellLayout::Stretched("Picture", cell->GetObject()->Find("Card/Front"));
    picture->AddComponent<engine::RawImage>()->texture = red;
    h.Frame();

    constexpr int kWidth = 540, kHeight = 960;
    engine::Renderer renderer(kWidth, kHeight);
    renderer.Render();
    const engine::Texture painted = renderer.Snapshot();
    engine::Vector3 c[4];
    // Corners run from bottom left through top left and top right to bottom right, so c[0] and
    // c[2] are opposite ends and span the whole card.
    cell->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    // Factors from screen units to picture pixels, needed because the screen need not be 540 by
    // 960.
    const float sx = kWidth / engine::Screen::width, sy = kHeight / engine::Screen::height;
    // The middle and a point near the top of the card, inside the frames' borders.
    for (float up : {0.5f, 0.85f}) {
        SCOPED_TRACE(up);
        const int x = static_cast<int>((c[0].x + c[2].x) * 0.5f * sx);
        // World y grows upwards while picture rows count from the top. A point at scaled height
        // 480 lands in row 960 - 1 - 480 = 479.
        const int y = kHeight - 1 - static_cast<int>((c[0].y + (c[2].y - c[0].y) * up) * sy);
        // Checked before the index below is formed, since a card outside the picture would read
        // beyond the pixel array.
        ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
        // Rows lie one after another with four bytes per pixel, so x = 10, y = 2 starts at byte (2
        // * 540 + 10) * 4 = 4360.
        const uint8_t* px = &painted.pixels[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
        // The margin of 10 allows for rounding in blending and sampling. A half-transparent dark
        // plate over the picture would bring red down to about 128.
        EXPECT_GE(px[0], 245);
        EXPECT_LE(px[1], 10);
        EXPECT_LE(px[2], 10);
    }
}

}  // namespace
