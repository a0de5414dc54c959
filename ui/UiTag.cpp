/*
 * Looks up an object's tag; null or untagged objects give an empty string.
 */
#include "ui/UiTag.h"

#include "engine/Object.h"

std::string UiTag::Of(const engine::Object* object) {
    if (!object) return {};
    const UiTag* t = object->GetComponent<UiTag>();
    return t ? t->tag : std::string{};
}
