/*
 * Finds a grid cell's views by child path, which must match the prefab's hierarchy; a missing
 * label or loader object leaves its handle null.
 */
#include "cards/CollectionViewsHolder.h"

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/RemoteImageBehaviour.h"

void CollectionViewsHolder::CollectViews() {
    engine::RectTransform* rect = root.Get();
    if (!rect) return;
    engine::Object* o = rect->GetObject();
    views = o->Find("Views");
    engine::Object* label = o->Find("Views/NameLabel");
    nameLabel = label ? label->GetComponent<engine::Text>() : nullptr;
    engine::Object* loader = o->Find("MaskImage/CollectionType");
    image = loader ? loader->GetComponent<RemoteImageBehaviour>() : nullptr;
}
