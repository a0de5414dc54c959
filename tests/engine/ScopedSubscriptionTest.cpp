#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/Event.h"

using engine::Event;
using engine::ScopedSubscription;

TEST(ScopedSubscriptionTest, ListenerStopsWhenTheHolderDies) {
    Event<int> e;
    std::vector<int> got;
    {
        ScopedSubscription s = e.Add([&](int v) { got.push_back(v); });
        EXPECT_TRUE(s.IsValid());
        e.Raise(1);
    }
    e.Raise(2);
    EXPECT_EQ(got, (std::vector<int>{1}));
    EXPECT_TRUE(e.Empty());
}

TEST(ScopedSubscriptionTest, MoveKeepsTheListener) {
    Event<> e;
    int n = 0;
    std::optional<ScopedSubscription> kept;
    {
        ScopedSubscription first = e.Add([&] { ++n; });
        kept.emplace(std::move(first));
        EXPECT_FALSE(first.IsValid());  // the moved-from holder is empty
    }
    e.Raise();
    EXPECT_EQ(n, 1);
    ScopedSubscription assigned;
    assigned = std::move(*kept);
    kept.reset();
    e.Raise();
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(assigned.IsValid());
}

TEST(ScopedSubscriptionTest, ReassigningRemovesTheOld) {
    Event<> e;
    std::vector<char> got;
    ScopedSubscription s = e.Add([&] { got.push_back('a'); });
    s = e.Add([&] { got.push_back('b'); });
    e.Raise();
    s = engine::EventSubscription{};
    e.Raise();
    EXPECT_EQ(got, (std::vector<char>{'b'}));
    EXPECT_TRUE(e.Empty());
}

TEST(ScopedSubscriptionTest, ResetAndRelease) {
    Event<> e;
    int n = 0;
    ScopedSubscription reset = e.Add([&] { ++n; });
    reset.Reset();
    reset.Reset();  // twice is harmless
    EXPECT_FALSE(reset.IsValid());
    engine::EventSubscription raw;
    {
        ScopedSubscription released = e.Add([&] { n += 10; });
        raw = released.Release();
    }
    e.Raise();
    EXPECT_EQ(n, 10);  // released: the holder's end no longer removes it
    raw.Remove();
    EXPECT_TRUE(e.Empty());
}

TEST(ScopedSubscriptionTest, RemovingDuringARaiseIsSafe) {
    Event<> e;
    std::vector<char> got;
    ScopedSubscription self;
    ScopedSubscription later;
    std::optional<ScopedSubscription> dying;
    self = e.Add([&] {
        got.push_back('s');
        self.Reset();   // the running listener removes itself
        dying.reset();  // and a holder of a later one dies
    });
    dying.emplace(e.Add([&] { got.push_back('d'); }));
    later = e.Add([&] { got.push_back('l'); });
    e.Raise();
    e.Raise();
    EXPECT_EQ(got, (std::vector<char>{'s', 'l', 'l'}));
}

TEST(ScopedSubscriptionTest, OutlivingTheEventIsHarmless) {
    ScopedSubscription s;
    {
        Event<> e;
        s = e.Add([] {});
    }
    EXPECT_FALSE(s.IsValid());
    s.Reset();
}
