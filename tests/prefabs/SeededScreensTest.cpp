// The screens a user walks, filled with the seeded demo data and read as a
// person reads them: no text cut where nothing says it is cut ("…"), no two
// texts (or a text and an icon) over each other unless one is the other's badge,
// no picture without its sprite, and every control at least 44 x 44 points and
// not covered where it is tapped. A finding names the prefab (its instance in
// the path) and the part.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "prefabs/ScreenReading.h"
#include "support/DemoJourney.h"

namespace {

class SeededScreens : public test::DemoJourney {
protected:
    std::string ReadScene(const std::string& screen) {
        std::string report;
        engine::Object* canvas = engine::Object::FindObjectByName("Canvas");
        if (!canvas) return "\n  " + screen + ": no canvas";
        for (const std::string& f : screenreading::Read(screen, canvas, Options())) report += "\n  " + f;
        return report;
    }
    static screenreading::Options Options() {
        screenreading::Options o;
        // The level's number is printed on its badge.
        o.overlapsByDesign = {{"Level", "LevelIcon"}};
        return o;
    }
};

TEST_F(SeededScreens, TheMainScreensReadCleanly) {
    ASSERT_TRUE(StartHome());
    Settle(1.5);
    std::string report = ReadScene("home");
    struct Stop {
        const char* name;
        SceneType scene;
    };
    for (const Stop& stop : {Stop{"album", SceneType::AlbumScene}, Stop{"store", SceneType::StoreScene},
                             Stop{"trade", SceneType::TradeScene}, Stop{"settings", SceneType::SettingsScene},
                             Stop{"profile", SceneType::ProfileScene}}) {
        if (!OpenScene(stop.scene)) {
            report += std::string("\n  ") + stop.name + ": did not open";
            continue;
        }
        Settle(1.5);
        Shot(std::string("seeded-") + stop.name);
        report += ReadScene(stop.name);
    }
    EXPECT_TRUE(report.empty()) << report;
}

}  // namespace
