#pragma once

#include <vector>

#include "engine/Handle.h"
#include "ui/BasePooler.h"

// A pooler that keeps what it handed out as a set (in the order handed out).
class SetPooler : public BasePooler {
public:
    std::vector<engine::Ref<Poolable>> Collection;

    bool Contains(const Poolable* item) const;
    void Enqueue(Poolable* item) override;
    Poolable* Dequeue() override;
    void EnqueueAll() override;
};
