#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/GridAdapter.h"

namespace engine {
class InputField;
class Object;
}  // namespace engine
class SceneHandler;

// One level of the browser: its full list, the search result over it and the
// empty state. The grid reads Shown().
template <class T>
class CollectionListView : public engine::Behaviour {
public:
    engine::Ref<GridAdapterBase> tableView;
    std::vector<T> items;
    std::optional<std::vector<T>> searchedItems;
    engine::Ref<engine::Object> noCollectionObject;
    engine::Ref<engine::InputField> searchField;
    engine::Ref<SceneHandler> _sceneHandler;

    const std::vector<T>& Shown() const { return searchedItems ? *searchedItems : items; }
    bool IsSearch() const { return searchedItems.has_value(); }
    // Rebuilds the grid over what is shown.
    virtual void Rebuild();
    void OnSearchEnter(const std::string& value);

protected:
    virtual bool CanSearch() const { return true; }
    virtual std::string NameOf(const T& item) const = 0;
    void DropSearch();
};
