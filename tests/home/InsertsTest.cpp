/*
 * Exercises the home carousel of insert cards, the cells in it, a collection cell and the text
 * formatter. Carousel feeds made-up records to the pager and waits for the build, after which
 * Pages reads back names and positions in child order. SetUp fills the shell root with hooks that
 * write scene starts, popups and prompts into the fixture's vectors, so a tap is judged by what it
 * recorded. The hooks read the fixture's fields when they are called, which lets a test switch
 * registration, onboarding or the controller halfway through.
 */
#include "HomeFixture.h"
#include "home/HomeInsertCell.h"
#include "home/HomeInsertViewController.h"
#include "app/screens/SceneController.h"
#include "app/root/ShellRoot.h"
#include "app/localization/TextFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/text/Text.h"

namespace hometest {
namespace {

// Each record has its own id, name and picture addresses, so a page or download can be traced to
// its index. A count of 0 gives an empty list, which serves as the empty reply.
std::vector<HomeInsertCardModel> Records(int count, const std::string& src = "Trade") {
    std::vector<HomeInsertCardModel> list;
    for (int i = 0; i < count; ++i) {
        HomeInsertCardModel m;
        m._id = "r" + std::to_string(i);
        m.nn = "player" + std::to_string(i);
        m.src = src;
        m.cnt = 1;
        m.profpic = "https://cdn.example.test/p/" + std::to_string(i) + ".png";
        m.cthumb = "https://cdn.example.test/c/" + std::to_string(i) + ".png";
        list.push_back(m);
    }
    return list;
}

// Expected labels pass through the same localization table as the app's, so the tests compare keys
// and don't depend on the wording.
std::string Upper(const std::string& key) {
    return platform::Text::ToUpper(LocalizationManager::Instance().GetText(key));
}

class InsertsTest : public HomeTest {
protected:
    // Held by pointer so that a test can swap it. The hook in SetUp calls get() each time it is
    // asked and so returns the current controller.
    std::unique_ptr<SceneController> controller = std::make_unique<SceneController>();
    std::vector<SceneType> started;
    std::vector<std::string> prompts, popups;
    bool registered = true;
    int onBoarding = 1;

    // The root is reset before the hooks go in, because a reset afterwards would drop them. They
    // capture this fixture, so TearDown resets again while the members they refer to still exist.
    void SetUp() override {
        ShellRoot::Reset();
        controller->OnSceneLoadingStart.Add([this](SceneType s) { started.push_back(s); });
        ShellRoot::Current().sceneController = [this] { return controller.get(); };
        auto& s = ShellRoot::Current().home;
        s.isRegisteredUser = [this] { return registered; };
        s.onBoarding = [this] { return onBoarding; };
        s.showPacksPopUp = [this](const std::string& id) { popups.push_back(id); };
        // Title and description are joined with "|" so that one string comparison covers both; the
        // flag is not recorded.
        s.createOnboardingAlert = [this](const std::string& t, const std::string& d, bool) {
            prompts.push_back(t + "|" + d);
        };
    }
    void TearDown() override { ShellRoot::Reset(); }

    // The frame after spawning comes before the records are handed over. The build then runs over
    // several frames, so the pager is returned once IsBuilding is false, or after 1 second at
    // most.
    HomeInsertViewController* Carousel(int records) {
        auto* pager = Spawn<HomeInsertViewController>("Prefabs/Home/Inserts");
        h.Frame();
        pager->OnUpdateInsertCards(Records(records));
        h.RunUntil([pager] { return !pager->IsBuilding(); }, 1);
        return pager;
    }
    static engine::Object* Panel(HomeInsertViewController* pager) { return pager->panel->GetObject(); }
    // (record id, x) of each page in child order.
    static std::vector<std::pair<std::string, float>> Pages(HomeInsertViewController* pager) {
        std::vector<std::pair<std::string, float>> out;
        for (engine::Object* child : Panel(pager)->Children())
            out.emplace_back(child->GetComponent<HomeInsertCell>()->playerName->text,
                             child->GetComponent<engine::RectTransform>()->LocalPosition().x);
        return out;
    }
    HomeInsertCell* Cell() { return Spawn<HomeInsertCell>("Prefabs/Home/InsertCell"); }
};

TEST_F(InsertsTest, ThreeRecordsGiveThreePagesAndTheLastAddsNothing) {
    HomeInsertViewController* pager = Carousel(3);
    EXPECT_EQ(pager->totalCount, 3);
    // Pages are 1536 apart, so page i stands at i * 1536 and the third at 3072. The names are in
    // capitals because the cell converts them.
    EXPECT_EQ(Pages(pager), (std::vector<std::pair<std::string, float>>{{"PLAYER0", 0}, {"PLAYER1", 1536}, {"PLAYER2", 3072}}));
    EXPECT_FALSE(pager->noInsertsObject->ActiveSelf());
    // Index 2 is the last page, the point at which a longer list would load more. All three
    // records are already shown, so the count stays at 3.
    pager->OnPageSelect(1);
    pager->OnPageSelect(2);
    EXPECT_EQ(Panel(pager)->ChildCount(), 3u);
}

TEST_F(InsertsTest, PagesAreAddedOneAFrame) {
    auto* pager = Spawn<HomeInsertViewController>("Prefabs/Home/Inserts");
    h.Frame();
    pager->OnUpdateInsertCards(Records(25));
    // One page per frame: the first frame gives one child, the second gives two. The placeholder
    // stays up until the build is done, and the build stops at ten of the 25 records.
    h.Frame();
    EXPECT_EQ(Panel(pager)->ChildCount(), 1u);
    h.Frame();
    EXPECT_EQ(Panel(pager)->ChildCount(), 2u);
    EXPECT_TRUE(pager->noInsertsObject->ActiveSelf());
    h.RunUntil([pager] { return !pager->IsBuilding(); }, 1);
    EXPECT_EQ(Panel(pager)->ChildCount(), 10u);
    EXPECT_FALSE(pager->noInsertsObject->ActiveSelf());
}

TEST_F(InsertsTest, TwentyFiveRecordsLoadTenMoreAtEachLastPage) {
    HomeInsertViewController* pager = Carousel(25);
    ASSERT_EQ(Panel(pager)->ChildCount(), 10u);
    // Index 9 is the last of the first ten pages, so reaching it brings the next ten. No frame is
    // run before the count is checked: unlike the first build, these pages exist when the call
    // returns.
    for (int i = 1; i <= 9; ++i) pager->OnPageSelect(i);
    ASSERT_EQ(Panel(pager)->ChildCount(), 20u);
    auto pages = Pages(pager);
    // The selected page (record 9) stays first; records 10 to 19 follow it; the older
    // pages moved right by ten pages.
    EXPECT_EQ(pages[0].first, "PLAYER9");
    EXPECT_FLOAT_EQ(pages[0].second, 9 * 1536);
    for (int j = 0; j < 10; ++j) {
        // New pages are placed directly after the selected one: page 9 is at 9 * 1536, records 10
        // to 19 take the places 10 to 19, and record 0 comes next at place 20.
        EXPECT_EQ(pages[j + 1].first, "PLAYER" + std::to_string(10 + j));
        EXPECT_FLOAT_EQ(pages[j + 1].second, (10 + j) * 1536.0f);
    }
    EXPECT_EQ(pages[11].first, "PLAYER0");
    EXPECT_FLOAT_EQ(pages[11].second, 20 * 1536.0f);

    // Index 19 is the last of twenty pages. Five records are left, so this load adds 5 and not 10,
    // which makes 25.
    for (int i = 10; i <= 19; ++i) pager->OnPageSelect(i);
    ASSERT_EQ(Panel(pager)->ChildCount(), 25u);
    pages = Pages(pager);
    EXPECT_EQ(pages[0].first, "PLAYER19");
    EXPECT_EQ(pages[1].first, "PLAYER20");
    EXPECT_EQ(pages[5].first, "PLAYER24");
    // Checked relative to the selected page: PLAYER24 is the fifth of the new pages and so stands
    // five page widths to its right.
    EXPECT_FLOAT_EQ(pages[5].second, pages[0].second + 5 * 1536);
    // The indexes run on past 24, the last record, to show that selecting further pages neither
    // loads nor duplicates anything.
    for (int i = 20; i <= 30; ++i) pager->OnPageSelect(i);
    EXPECT_EQ(Panel(pager)->ChildCount(), 25u);  // all loaded: it only cycles
}

TEST_F(InsertsTest, EmptyReplyKeepsThePlaceholder) {
    HomeInsertViewController* pager = Carousel(0);
    EXPECT_EQ(Panel(pager)->ChildCount(), 0u);
    EXPECT_TRUE(pager->noInsertsObject->ActiveSelf());
    // The placeholder is a button too, and its tap is reported with "Trade" as the action.
    pager->OnNoInsertButtonAction();
    auto call = platform::Services::Sandbox().engagement.Log().Last("TrackEvent");
    EXPECT_EQ(call.args[0], "TapInHome");
    EXPECT_EQ(call.payload["Action"], "Trade");
}

TEST_F(InsertsTest, RecordsComeFromTheBackend) {
    HomeBackend home;
    platform::Json data = platform::Json::array();
    data.push_back({{"_id", "a"}, {"nn", "Zoe"}, {"src", "Store"}, {"cnt", 2}, {"colId", "c7"}});
    home.backend.On("GET", "/inserts", test::FakeReply::Ok(data));
    auto* pager = Spawn<HomeInsertViewController>("Prefabs/Home/Inserts");
    h.Frame();
    pager->LoadInsertAlerts();
    // Both conditions are needed. Before the reply arrives the pager isn't building either, so
    // IsBuilding alone could end the wait too early; the record count shows that the reply is in.
    ASSERT_TRUE(h.RunUntilReal([pager] { return pager->insertModels.size() == 1 && !pager->IsBuilding(); }, 5));
    ASSERT_EQ(Panel(pager)->ChildCount(), 1u);
    EXPECT_EQ(Pages(pager)[0].first, "ZOE");
}

// The button, cards and info fields are localization keys, not shown texts. An empty info means
// that the cell must leave its info text untouched.
struct TextCase {
    const char* name;
    int cnt;
    const char* src;
    const char* button;
    const char* cards;
    const char* info;
};

class InsertTextTest : public InsertsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(InsertTextTest, TextsFollowTheCountAndSource) {
    const TextCase& c = GetParam();
    HomeInsertCell* cell = Cell();
    // The marker tells an untouched text from one that was cleared: an unknown source has to leave
    // "before" in place.
    cell->infoText->text = "before";
    HomeInsertCardModel m = Records(1, c.src)[0];
    m.cnt = c.cnt;
    // The accented first letter checks that capitals work beyond ASCII; a byte by byte conversion
    // would leave it small.
    m.nn = "Émile";
    cell->Load(m);
    EXPECT_EQ(cell->playerName->text, "ÉMILE");
    EXPECT_EQ(cell->cardsCountText->text, std::to_string(c.cnt));
    EXPECT_EQ(cell->buttonText->text, Upper(c.button));
    EXPECT_EQ(cell->cardsText->text, Upper(c.cards));
    EXPECT_EQ(cell->infoText->text,
              std::string(c.info).empty() ? std::string("before") : LocalizationManager::Instance().GetText(c.info));
}

// The count picks between singular and plural, and the source picks the info text. Counts 2 and 3
// give the plural keys, 1 gives the singular ones, and so does 0. An unknown source still gets its
// button and card labels.
INSTANTIATE_TEST_SUITE_P(
    Texts, InsertTextTest,
    ::testing::Values(TextCase{"OneFromStore", 1, "Store", "ChaseThisCard", "SpecialCard", "JustOpenedPack"},
                      TextCase{"TwoFromTrade", 2, "Trade", "chasethesecards", "Specialcards", "JustGotSomeInserts"},
                      TextCase{"CaseBreaker", 3, "CaseBreaker", "chasethesecards", "Specialcards", "JustPickedaSpot"},
                      TextCase{"Battle", 1, "Battle", "ChaseThisCard", "SpecialCard", "JustHasaPackBattle"},
                      TextCase{"CardHunter", 1, "CardHunter", "ChaseThisCard", "SpecialCard", "JustFoundCardHunter"},
                      TextCase{"UnknownSource", 0, "Lottery", "ChaseThisCard", "SpecialCard", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InsertsTest, PicturesGoToTheirImages) {
    HomeInsertCell* cell = Cell();
    cell->Load(Records(1)[0]);
    // The owner's picture comes from the root object's service, as another user's.
    EXPECT_EQ(pictureAsks, (std::vector<PictureAsk>{{"https://cdn.example.test/p/0.png", false, "player0"}}));
    EXPECT_EQ(cell->iconImage->sprite->name, "picture of player0");
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].url, "https://cdn.example.test/c/0.png");
    EXPECT_EQ(downloads[0].fileName, ShellRoot::CacheFileName(downloads[0].url));
    EXPECT_EQ(cell->cardImage->sprite->name, downloads[0].fileName);
    auto shown = cell->cardImage->sprite;
    cell->SetView("", "https://cdn.example.test/c/0.png", "x");  // the same picture: kept
    EXPECT_EQ(cell->cardImage->sprite, shown);
    // Both addresses end in 0.png, so a comparison or cache name based on the last segment would
    // keep showing the old picture.
    cell->SetView("", "https://cdn.example.test/other/0.png", "x");  // same last segment, another picture
    EXPECT_NE(cell->cardImage->sprite, shown);
    EXPECT_EQ(cell->cardImage->sprite->name, ShellRoot::CacheFileName("https://cdn.example.test/other/0.png"));
}

TEST_F(InsertsTest, TheTradeDetailsRoutineOpensTheTradeSceneOnItsDetailsTab) {
    HomeInsertViewController* pager = Carousel(1);
    TradeResponse trade;
    trade._id = "t7";
    bool done = false;
    // The lambda captures nothing and gets its data as parameters, because a coroutine copies its
    // parameters into its own frame. Captures would live in the temporary lambda object, which is
    // gone at the end of this statement while the routine still runs.
    pager->StartRoutine([](HomeInsertViewController* p, TradeResponse t, bool* finished) -> engine::Routine {
        co_await p->CreateTradeDetailsInfoScreen(std::move(t));
        *finished = true;
    }(pager, trade, &done));
    // No frame has run yet: StartRoutine carries the routine up to its first wait, and the scene
    // start happens before that.
    EXPECT_EQ(started, std::vector<SceneType>{SceneType::TradeScene});
    ASSERT_TRUE(controller->Data().has_value());
    // any_cast needs the exact stored type, so these lines also pin that the tab is an int and the
    // data a TradeResponse by value. Any other type would throw.
    EXPECT_EQ(std::any_cast<int>(controller->Data()->data->at("loadTab")), 3);
    EXPECT_EQ(std::any_cast<TradeResponse>(controller->Data()->data->at("Data"))._id, "t7");
    // The routine is still waiting here and ends within the next two frames, so a caller that
    // awaits it resumes later than the scene start.
    EXPECT_FALSE(done);
    h.Frame();
    h.Frame();
    EXPECT_TRUE(done);
}

TEST_F(InsertsTest, ACollectionPictureLoadsUnderALoaderOverItsIconAndEndsTheShine) {
    engine::Object* o = engine::Object::Create("Collection", canvas);
    auto* cell = o->AddComponent<HomeCollectionCell>();
    engine::Object* icon = engine::Object::Create("Icon", o);
    cell->iconImage = icon->AddComponent<engine::Image>();
    cell->shineObject = engine::Object::Create("Shine", o);
    // The shine starts switched off, so finding it on after the failed picture proves that SetView
    // turned it on. Only a picture that arrives turns it off again.
    cell->shineObject->SetActive(false);
    failingPictures = {"https://cdn.example.test/col/gone.png"};
    cell->SetView(failingPictures[0]);
    EXPECT_TRUE(cell->shineObject->ActiveSelf());  // nothing came: still loading-looking
    cell->SetView("https://cdn.example.test/col/1.png");
    ASSERT_EQ(downloads.size(), 2u);
    // The loader hangs under the icon object, not under the cell, so it covers just the picture.
    EXPECT_EQ(downloads[1].loaderParent, icon);
    EXPECT_EQ(downloads[1].fileName, ShellRoot::CacheFileName("https://cdn.example.test/col/1.png"));
    EXPECT_EQ(cell->iconImage->sprite->name, downloads[1].fileName);
    EXPECT_FALSE(cell->shineObject->ActiveSelf());
}

TEST_F(InsertsTest, TapsLeadWhereTheCardsComeFrom) {
    auto tap = [this](const std::string& src, const std::string& colId = "") {
        // Each tap gets a new controller, so a scene load begun by the tap before can't influence
        // this one. The listener belongs to the controller and has to be added again.
        controller = std::make_unique<SceneController>();
        controller->OnSceneLoadingStart.Add([this](SceneType s) { started.push_back(s); });
        HomeInsertCell* cell = Cell();
        HomeInsertCardModel m = Records(1, src)[0];
        m.colId = colId;
        cell->Load(m);
        cell->OnSelectCell();
        return cell;
    };
    // Store cards open the packs popup for their collection and start no scene. The cell ends up
    // unselected, with or without a collection.
    HomeInsertCell* store = tap("Store", "col9");
    EXPECT_EQ(popups, (std::vector<std::string>{"col9"}));
    EXPECT_FALSE(store->isSelected);
    HomeInsertCell* bare = tap("Store");
    EXPECT_EQ(popups.size(), 1u);  // no collection: nothing opens
    EXPECT_FALSE(bare->isSelected);
    tap("Trade");
    tap("Battle");
    tap("CardHunter");
    EXPECT_EQ(started,
              (std::vector<SceneType>{SceneType::TradeScene, SceneType::PackwarScene, SceneType::CardHunterScene}));
    HomeInsertCell* caseBreak = tap("CaseBreaker");
    EXPECT_TRUE(caseBreak->isSelected);
    // "Trade" would open a scene, so the unchanged count of 3 shows that the selected flag stops
    // the second tap and not the source.
    caseBreak->sourceType = "Trade";
    caseBreak->OnSelectCell();  // still selected: ignored
    EXPECT_EQ(started.size(), 3u);

    // A guest gets the warning in place of the scene, and the cell is left unselected.
    registered = false;
    HomeInsertCell* guest = tap("Battle");
    EXPECT_EQ(started.size(), 3u);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], "WARNING|" + Upper("OnlyRegisteredUsers"));
    EXPECT_FALSE(guest->isSelected);

    registered = true;
    // The fixture's default for onBoarding is 1; with 0 the same "Trade" tap that opened a scene
    // above does nothing.
    onBoarding = 0;
    tap("Trade");
    EXPECT_EQ(started.size(), 3u);  // the tour ignores taps
}

struct FormatCase {
    const char* text;
    const char* shown;
};

class TextFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextFormatTest, ShowsTheTextWhateverItsBraces) {
    EXPECT_EQ(TextFormat::WithoutArguments(GetParam().text), GetParam().shown);
}

// Doubled braces shrink to single ones as in a format string, but a lone brace or a placeholder
// such as {0} comes out as written, because there are no arguments to fill it and the text must
// still be shown.
INSTANTIATE_TEST_SUITE_P(Braces, TextFormatTest,
                         ::testing::Values(FormatCase{"plain", "plain"}, FormatCase{"{{doubled}}", "{doubled}"},
                                           FormatCase{"stray { brace", "stray { brace"},
                                           FormatCase{"closing } alone", "closing } alone"},
                                           FormatCase{"needs {0}", "needs {0}"}, FormatCase{"{", "{"},
                                           FormatCase{"", ""}));

}  // namespace
}  // namespace hometest
