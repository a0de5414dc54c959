#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "ui/LayoutTree.h"

namespace engine {
class Object;
struct Prefab;
class ScrollRect;
struct Texture;
}  // namespace engine
class RemoteImageBehaviour;

// Prefab pieces every screen with a card grid builds alike.
namespace cardgrid {

// A cell prefab named after the last part of its path.
std::shared_ptr<const engine::Prefab> CellPrefab(const std::string& path, std::function<void(engine::Object&)> build);
// A masked vertical scroll view "name" whose empty "Content" hangs from its top.
layout::Part ScrollBoxPart(const std::string& name, engine::Vector2 at, engine::Vector2 size);
engine::ScrollRect* ScrollBox(engine::Object* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size);
// What a remote picture shows until it arrives: the raised surface.
std::shared_ptr<const engine::Texture> PendingPicture();
// A remote loader on picture that shows the pending picture while loading and on failure.
RemoteImageBehaviour* RemotePicture(engine::Object* picture);
// The small card cell with a thumbnail loader over its front.
void BuildCardCell(engine::Object& root);

}  // namespace cardgrid
