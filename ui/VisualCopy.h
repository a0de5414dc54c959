#pragma once

namespace engine {
class Object;
}

// A copy of what an object tree looks like: names, active flags, layout
// rectangles and the graphics a renderer draws (images, raw images, texts,
// canvas groups), under parent. Behaviours are not copied, and the copied
// graphics take no pointer hits, so the copy can follow a finger without
// hiding what lies under it.
engine::Object* CopyVisual(engine::Object* source, engine::Object* parent);
