// scripts/check-layers run on small trees against the real docs/layers.md.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Builds a small source tree in a temporary folder, runs the Python layer checker on it as a child
// process, and judges it by exit status and printed text. Tests put files in place with Write,
// then call Check, which hands back both in a Result. The statuses told apart are 0 for a clean
// tree, 1 for violations and 2 for an order file that can't be used. The include table, the count
// test and the multi-violation test depend on the repository's own order, so changing that
// document can change their verdicts; the BadOrders cases supply an order file of their own.
const std::string kSource = QORV_SOURCE_DIR;

// The status stays -1 when the command could not be started or did not exit normally. No test
// expects that value, so such a run fails instead of passing as a verdict.
struct Result {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Gives each test a tree of its own, so files written by one case can't add violations or counts
// to another.
class LayerCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, which is why the template is a mutable
        // string and is copied to root only afterwards. If it fails, the assertion leaves root
        // empty and TearDown has nothing to remove.
        std::string tmpl = (fs::temp_directory_path() / "qorv-layers-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
    }
    void TearDown() override {
        // With an error code passed in, a removal that fails doesn't throw, so cleanup can't
        // change the outcome of a test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Creates the missing parent folders first, since opening a stream doesn't. The stream is a
    // temporary that closes at the end of the statement, so the text is on disk before Check
    // starts the script. Writing the same path again replaces the file.
    void Write(const fs::path& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }

    // Runs the script through the shell and collects everything it prints. Standard error is
    // merged into the pipe, so an expected message is found whichever stream it went to. Output is
    // read to its end before pclose, because a child blocked on a full pipe would never exit.
    Result Check(const fs::path& order) {
        std::string cmd = "python3 '" + kSource + "/scripts/check-layers' --root '" + root.string() + "' --order '" +
                          order.string() + "' 2>&1";
        Result run;
        FILE* pipe = ::popen(cmd.c_str(), "r");
        if (!pipe) return run;
        std::array<char, 4096> buf;
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) run.output.append(buf.data(), n);
        // pclose returns a wait status, not the exit code, so it has to be decoded before it can
        // be compared with 0, 1 or 2.
        int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
    Result Check() { return Check(kSource + "/docs/layers.md"); }

    fs::path root;
};

// One row of the table: a single file with one include under test, and the verdict expected for
// it. The name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
struct IncludeCase {
    std::string name;
    std::string file;     // the including file, relative to the tree
    std::string line;     // its third line
    std::string refusal;  // what the script reports after "file:3: ", empty when allowed
};

class Includes : public LayerCheck, public ::testing::WithParamInterface<IncludeCase> {};

TEST_P(Includes, GetTheirVerdict) {
    const IncludeCase& c = GetParam();
    std::string own = c.file.substr(0, c.file.find('/'));
    // An allowed include above the one under test, so the reported line number has to be the right one.
    Write(c.file, "#pragma once\n#include \"" + own + "/Own.h\"\n" + c.line + "\n");
    Result run = Check();
    // An allowed row needs the closing message as well as status 0, so a script that ends quietly
    // without checking doesn't pass. Rows in skipped folders expect the same message.
    if (c.refusal.empty()) {
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("no violation"), std::string::npos) << run.output;
    } else {
        EXPECT_EQ(run.status, 1) << run.output;
        // The whole report line is matched up to its newline, for example "net/Client.cpp:3:
        // includes "app/AlertView.h": net may not include app (above it)". Extra words at the end,
        // or a different reason, fail the row.
        EXPECT_NE(run.output.find(c.file + ":3: " + c.refusal + "\n"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(":2: "), std::string::npos) << run.output;
    }
}

// An empty last field means the include is allowed. The reason in brackets is part of the
// expectation: a folder above, a peer, a target outside the order, a target not in the folder's
// list, or an including folder outside the order. Relative paths are resolved before they are
// judged: from app/screens/sub, "../../root/GameManager.h" becomes app/root/GameManager.h and is
// refused as app/root. The included files don't exist in the tree, so verdicts rest on paths
// alone.
INSTANTIATE_TEST_SUITE_P(
    Table, Includes,
    ::testing::Values(
        // Downward.
        IncludeCase{"NetIncludesModel", "net/Client.cpp", "#include \"model/Card.h\"", ""},
        IncludeCase{"StoreIncludesCards", "store/StoreView.cpp", "#include \"cards/CardCell.h\"", ""},
        IncludeCase{"GameIncludesHunt", "game/main.cpp", "#include \"hunt/HuntScene.h\"", ""},
        // Against the order, in every source extension.
        IncludeCase{"NetIncludesApp", "net/Client.cpp", "#include \"app/AlertView.h\"",
                    "includes \"app/AlertView.h\": net may not include app (above it)"},
        IncludeCase{"ModelIncludesNet", "model/Card.inl", "#include \"net/Client.h\"",
                    "includes \"net/Client.h\": model may not include net (above it)"},
        IncludeCase{"EngineIncludesPlatform", "engine/Engine.cc", "#include \"platform/Http.h\"",
                    "includes \"platform/Http.h\": engine may not include platform (above it)"},
        IncludeCase{"AppIncludesStore", "app/GameManager.hpp", "#include \"store/Purchase.h\"",
                    "includes \"store/Purchase.h\": app may not include store (above it)"},
        // Features have an order of their own.
        IncludeCase{"CardsIncludesTrade", "cards/CardCell.h", "#include \"trade/TradeView.h\"",
                    "includes \"trade/TradeView.h\": cards may not include trade (above it)"},
        IncludeCase{"StoreIncludesAccount", "store/StoreView.cpp", "#include \"account/Profile.h\"",
                    "includes \"account/Profile.h\": store may not include account (above it)"},
        IncludeCase{"BattleIncludesHunt", "battle/BattleView.cpp", "#include \"hunt/HuntMap.h\"",
                    "includes \"hunt/HuntMap.h\": battle may not include hunt (a peer)"},
        IncludeCase{"HuntIncludesContest", "hunt/HuntMap.cpp", "#include \"contest/Contest.h\"",
                    "includes \"contest/Contest.h\": hunt may not include contest (a peer)"},
        // A seam: the upper side includes the lower side's header, never the other way.
        IncludeCase{"TradeFillsTheCardsSeam", "trade/TradeScenes.cpp", "#include \"cards/TradeTutorialSeam.h\"", ""},
        IncludeCase{"CardsIncludesTheTutorial", "cards/CardCell.cpp", "#include \"trade/TradeTutorial.h\"",
                    "includes \"trade/TradeTutorial.h\": cards may not include trade (above it)"},
        // Inside app/ the sub-folders have their order.
        IncludeCase{"AppRootIncludesScreens", "app/root/GameManager.cpp", "#include \"app/screens/UIManager.h\"", ""},
        IncludeCase{"AppStartupIncludesRoot", "app/startup/LoadingView.cpp", "#include \"app/root/GameManager.h\"", ""},
        IncludeCase{"AppScreensIncludesAlerts", "app/screens/UIManager.cpp", "#include \"app/alerts/Alert.h\"", ""},
        IncludeCase{"AppScreensIncludesRoot", "app/screens/UIManager.cpp", "#include \"app/root/GameManager.h\"",
                    "includes \"app/root/GameManager.h\": app/screens may not include app/root (above it)"},
        IncludeCase{"AppAlertsIncludesScreens", "app/alerts/AlertView.cpp", "#include \"app/screens/ShellRoot.h\"",
                    "includes \"app/screens/ShellRoot.h\": app/alerts may not include app/screens (above it)"},
        IncludeCase{"AppVipIncludesBilling", "app/vip/VIPManager.cpp", "#include \"app/billing/Purchase.h\"",
                    "includes \"app/billing/Purchase.h\": app/vip may not include app/billing (a peer)"},
        IncludeCase{"AppClimbsIntoRoot", "app/screens/sub/View.cpp", "#include \"../../root/GameManager.h\"",
                    "includes \"../../root/GameManager.h\": app/screens may not include app/root (above it)"},
        IncludeCase{"AppOwnSubFolder", "app/screens/View.cpp", "#include \"UIManager.h\"", ""},
        IncludeCase{"AppUnorderedSubFolder", "app/extra/Thing.cpp", "#include \"app/util/Timer.h\"",
                    "includes \"app/util/Timer.h\": app/extra may not include app/util "
                    "(the including folder is outside the order)"},
        IncludeCase{"AppIncludesUnorderedSubFolder", "app/root/GameManager.cpp", "#include \"app/extra/Thing.h\"",
                    "includes \"app/extra/Thing.h\": app/root may not include app/extra (outside the order)"},
        // Relative includes resolve from the including file.
        IncludeCase{"SameFolder", "net/Client.cpp", "#include \"Foo.h\"", ""},
        IncludeCase{"UpWithinItsFolder", "net/sub/Client.cpp", "#include \"../Foo.h\"", ""},
        IncludeCase{"ClimbsIntoApp", "net/Client.cpp", "#include \"../app/X.h\"",
                    "includes \"../app/X.h\": net may not include app (above it)"},
        // Folders outside the order.
        IncludeCase{"ToolsIncludesModel", "tools/backend/Server.cpp", "#include \"model/Card.h\"", ""},
        IncludeCase{"ToolsIncludesNet", "tools/backend/Server.cpp", "#include \"net/Client.h\"",
                    "includes \"net/Client.h\": tools may not include net (not in its list)"},
        IncludeCase{"NetIncludesTools", "net/Client.cpp", "#include \"tools/backend/Server.h\"",
                    "includes \"tools/backend/Server.h\": net may not include tools (outside the order)"},
        IncludeCase{"TestsIncludeGame", "tests/home/HomeTest.cpp", "#include \"game/Registry.h\"", ""},
        IncludeCase{"TestsIncludeTools", "tests/backend/ServerTest.cpp", "#include \"tools/backend/Server.h\"", ""},
        IncludeCase{"BenchIncludesHunt", "bench/hunt_map.cpp", "#include \"hunt/HuntMap.h\"", ""},
        // How the line is written.
        IncludeCase{"AngleIncludeIgnored", "net/Client.cpp", "#include <app/AlertView.h>", ""},
        IncludeCase{"SpacedDirective", "net/Client.cpp", "  #  include \"app/AlertView.h\"",
                    "includes \"app/AlertView.h\": net may not include app (above it)"},
        // Not walked.
        IncludeCase{"BuildFolderSkipped", "net/build/Generated.cpp", "#include \"app/AlertView.h\"", ""},
        IncludeCase{"UnnamedFolderSkipped", "resources/Thing.h", "#include \"app/AlertView.h\"", ""}),
    [](const auto& info) { return info.param.name; });

// The two files are Client.h and Client.cpp; the three includes are model/Card.h, net/Client.h and
// engine/Log.h. The angle include is left out of the count, and the .txt file is not read, or its
// app include would be a violation. Comparing the whole output also rules out stray warnings.
TEST_F(LayerCheck, CountsFilesAndIncludesWhenClean) {
    Write("net/Client.h", "#pragma once\n#include \"model/Card.h\"\n#include <string>\n");
    Write("net/Client.cpp", "#include \"net/Client.h\"\n#include \"engine/Log.h\"\n");
    Write("net/notes.txt", "#include \"app/AlertView.h\"\n");
    Result run = Check();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "layers: 2 files, 3 includes checked, no violation\n");
}

TEST_F(LayerCheck, ReportsEveryViolation) {
    Write("model/Card.h", "#include \"net/Client.h\"\n");
    Write("cards/CardCell.cpp", "#include \"cards/CardCell.h\"\n\n#include \"store/Store.h\"\n#include \"trade/Trade.h\"\n");
    Result run = Check();
    EXPECT_EQ(run.status, 1) << run.output;
    for (const char* line : {"model/Card.h:1: ", "cards/CardCell.cpp:3: ", "cards/CardCell.cpp:4: "})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

// One order file the script must refuse, with a name that follows the same rule as in IncludeCase.
struct OrderCase {
    std::string name;
    std::string text;  // the order file; empty leaves it missing
};

class BadOrders : public LayerCheck, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(BadOrders, StopWithStatusTwo) {
    const OrderCase& c = GetParam();
    fs::path order = root / "order.md";
    if (!c.text.empty()) Write("order.md", c.text);
    // Under the real order this include is a violation and would give status 1. Expecting 2 shows
    // that a bad order file stops the run before the tree gets a verdict.
    Write("net/Client.cpp", "#include \"app/AlertView.h\"\n");
    Result run = Check(order);
    EXPECT_EQ(run.status, 2) << run.output;
    // The message has to name the order file that was passed in, so the reader knows which
    // document to correct.
    EXPECT_NE(run.output.find(order.string()), std::string::npos) << run.output;
}

// Each text has one defect, and the rest of it is kept well formed. In FolderTwice, engine stands
// alone and again beside net; in OutsideNamesUnknown, model is listed for tools but is in no
// layer; in InsideUnknownFolder, app gets an inner order without being a layer itself. A new row
// should likewise break a single rule, or it won't show which one was caught.
INSTANTIATE_TEST_SUITE_P(
    Table, BadOrders,
    ::testing::Values(OrderCase{"Missing", ""},
                      OrderCase{"NoLayersBlock", "# Layers\n\n```outside\ntests: *\n```\n"},
                      OrderCase{"NoOutsideBlock", "```layers\nengine\nnet\n```\n"},
                      OrderCase{"FolderTwice", "```layers\nengine\nnet, engine\n```\n```outside\ntests: *\n```\n"},
                      OrderCase{"OutsideNamesUnknown", "```layers\nengine\n```\n```outside\ntools: engine, model\n```\n"},
                      OrderCase{"OutsideWithoutColon", "```layers\nengine\n```\n```outside\ntools engine\n```\n"},
                      OrderCase{"InsideUnknownFolder",
                                "```layers\nengine\n```\n```outside\ntests: *\n```\n```inside app\nutil\n```\n"},
                      OrderCase{"InsideSubFolderTwice",
                                "```layers\napp\n```\n```outside\ntests: *\n```\n```inside app\nutil\nroot, util\n```\n"},
                      OrderCase{"InsideEmpty", "```layers\napp\n```\n```outside\ntests: *\n```\n```inside app\n```\n"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
