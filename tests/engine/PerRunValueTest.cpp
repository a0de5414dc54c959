#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/PerEngine.h"

namespace {
struct Entries {
    std::string value;
};
}  // namespace

// Entries set during one run never reach the next: they point into that run's objects.
TEST(PerRunValueTest, ANewEngineStartsFromTheDefaults) {
    {
        engine::Engine first;
        engine::PerRunValue<Entries>().value = "first run";
        EXPECT_EQ(engine::PerRunValue<Entries>().value, "first run");
    }
    engine::Engine second;
    EXPECT_EQ(engine::PerRunValue<Entries>().value, "");
}

TEST(PerRunValueTest, WithoutAnEngineTheValueIsItsOwn) {
    engine::PerRunValue<Entries>().value = "detached";
    {
        engine::Engine run;
        EXPECT_EQ(engine::PerRunValue<Entries>().value, "");
        engine::PerRunValue<Entries>().value = "in the run";
    }
    EXPECT_EQ(engine::PerRunValue<Entries>().value, "detached");
    engine::PerRunValue<Entries>().value.clear();
}
