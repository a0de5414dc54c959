/*
 * Maps an index and generation to a live EngineObject through one shared table, whose slots
 * constructors claim and destructors free for reuse.
 */
#include "engine/Handle.h"

namespace engine {
namespace {
// Never destroyed: objects held in statics may die after every other static.
std::vector<detail::HandleSlot>& Slots() {
    static auto* slots = new std::vector<detail::HandleSlot>(1);  // slot 0 is never used
    return *slots;
}
std::vector<uint32_t>& FreeSlots() {
    static auto* free = new std::vector<uint32_t>();
    return *free;
}
}  // namespace

EngineObject::EngineObject() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        handleIndex_ = free.back();
        free.pop_back();
    } else {
        // Read before the table grows, so the first object gets index 1.
        handleIndex_ = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[handleIndex_].ptr = this;
    handleGeneration_ = slots[handleIndex_].generation;
}

EngineObject::~EngineObject() {
    auto& slot = Slots()[handleIndex_];
    slot.ptr = nullptr;
    // Wraparound skips 0, which Ref::Get treats as empty without a lookup.
    if (++slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(handleIndex_);
}

namespace detail {
EngineObject* ResolveHandle(uint32_t index, uint32_t generation) {
    auto& slots = Slots();
    if (index >= slots.size()) return nullptr;
    const HandleSlot& slot = slots[index];
    // A handle made at generation 1 fails once its slot moves to 2, even with a new object in it.
    return slot.generation == generation ? slot.ptr : nullptr;
}
}  // namespace detail

}  // namespace engine
