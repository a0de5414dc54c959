// The screens whose builders were rewritten as layout descriptions are painted as
// they come out of their prefabs and compared with the pictures the old builders
// painted (tests/fixtures/renders). A moved screen must look the same: few pixels
// may differ, and those only a little (text edges, rounding).
//
// QORV_RENDER_DIR=folder writes each picture painted here, to look at or to take
// as the new reference once a change to a screen is meant.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/screens/ShellLayout.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/RegisterGame.h"
#include "platform/image/ImageDecoder.h"
#include "platform/image/PngWriter.h"
#include "support/Harness.h"

namespace {

constexpr int kShotWidth = 768, kShotHeight = 1366;

struct Screen {
    const char* file;
    const char* prefab;
};

// Home, the album and its cards, and the pack reveal with what it shows.
constexpr Screen kScreens[] = {
    {"home", "Prefabs/Views/HomePanel"},
    {"album", "Prefabs/Views/AlbumPanel"},
    {"album-group", "Prefabs/Album/CollectionGroupTableView"},
    {"album-cards", "Prefabs/Album/CardsViewPanel"},
    {"album-filters", "Prefabs/Filters/CommonFiltersPanel"},
    {"album-status", "Prefabs/Views/SubCollectionScreen_Mystatus"},
    {"small-card", "Prefabs/Album/SmallCardCell"},
    {"big-card", "Prefabs/Album/AlbumCardPanel"},
    {"card-copies", "Prefabs/Store/ConsolidatedView"},
    {"pack-reveal", "Prefabs/Store/CardPanelController"},
    {"pack-animation", "Prefabs/Store/StorePackAnimSet"},
    {"purchase-popup", "Prefabs/Store/StorePurchasePopUp"},
    {"inventory", "Prefabs/Views/InventoryPanel"},
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class PrefabRender : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override { engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight); }
    void TearDown() override { engine::Screen::SetSize(1080, 1920); }

    // The prefab alone on a screen-sized canvas, after its first frames. Each text that is still
    // empty shows its object's name, so where every text sits, its colour and size are compared too.
    engine::Texture Paint(const std::string& path) {
        RegisterGame(h.Engine());
        engine::Object* canvas = ShellLayout::RootCanvas("Canvas", 0);
        auto prefab = h.Engine().GetResources().Load<engine::Prefab>(path);
        EXPECT_NE(prefab, nullptr) << path;
        if (prefab) engine::Instantiate(prefab, canvas);
        h.Frame();
        for (engine::Text* t : canvas->GetComponentsInChildren<engine::Text>(true))
            if (t->text.empty()) t->text = t->GetObject()->Name();
        h.Frame();
        engine::Renderer renderer(kShotWidth, kShotHeight);
        renderer.Render();
        return renderer.Snapshot();
    }

    test::Harness h;
};

TEST_P(PrefabRender, LooksAsTheOldBuilderPaintedIt) {
    const Screen& screen = GetParam();
    const engine::Texture now = Paint(screen.prefab);
    if (const char* dir = std::getenv("QORV_RENDER_DIR"); dir && *dir)
        platform::PngWriter::Write(now, std::string(dir) + "/" + screen.file + ".png");

    const std::string reference = std::string(QORV_TEST_FIXTURES_DIR) + "/renders/" + screen.file + ".png";
    std::string error;
    auto before = platform::ImageDecoder::Decode(ReadAll(reference), screen.file, &error);
    ASSERT_TRUE(before) << reference << ": " << error;
    ASSERT_EQ(before->width, now.width);
    ASSERT_EQ(before->height, now.height);

    // A pixel differs when a channel moved by more than a few steps; a text edge may, a box may not.
    long differing = 0, sum = 0;
    for (size_t i = 0; i + 3 < now.pixels.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int d = std::abs(static_cast<int>(now.pixels[i + c]) - static_cast<int>(before->pixels[i + c]));
            worst = std::max(worst, d);
            sum += d;
        }
        if (worst > 8) ++differing;
    }
    const double pixels = static_cast<double>(now.width) * now.height;
    EXPECT_LE(static_cast<double>(differing) / pixels, 0.002) << screen.file << ": " << differing << " pixels differ";
    EXPECT_LE(static_cast<double>(sum) / (pixels * 3), 0.5) << screen.file << ": mean difference per channel";
}

INSTANTIATE_TEST_SUITE_P(MovedScreens, PrefabRender, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             std::string name = info.param.file;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
