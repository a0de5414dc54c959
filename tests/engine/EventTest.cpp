#include <gtest/gtest.h>

#include <vector>

#include "engine/Event.h"

using engine::Event;
using engine::EventSubscription;

TEST(EventTest, ListenersRunInOrderAndCanBeRemoved) {
    Event<int> e;
    std::vector<int> got;
    e.Raise(1);  // nobody listens: nothing happens
    auto a = e.Add([&](int v) { got.push_back(v * 10); });
    auto b = e.Add([&](int v) { got.push_back(v * 100); });
    e.Raise(2);
    a.Remove();
    a.Remove();  // twice is harmless
    e.Raise(3);
    EXPECT_EQ(got, (std::vector<int>{20, 200, 300}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, EditsDuringARaise) {
    Event<> e;
    std::vector<char> got;
    EventSubscription second;
    e.Add([&] {
        got.push_back('a');
        second.Remove();                      // removed: skipped at once
        e.Add([&] { got.push_back('n'); });   // added: from the next raise
    });
    second = e.Add([&] { got.push_back('b'); });
    e.Raise();
    EXPECT_EQ(got, (std::vector<char>{'a'}));
    got.clear();
    e.Raise();
    EXPECT_EQ(got, (std::vector<char>{'a', 'n'}));
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
    EventSubscription sub;
    {
        Event<> e;
        sub = e.Add([] {});
        EXPECT_TRUE(sub.IsValid());
    }
    EXPECT_FALSE(sub.IsValid());
    sub.Remove();
}

TEST(EventTest, ScopedSubscriptionRemovesOnExit) {
    Event<> e;
    int n = 0;
    {
        engine::ScopedSubscription s(e.Add([&] { ++n; }));
        e.Raise();
    }
    e.Raise();
    EXPECT_EQ(n, 1);
}
