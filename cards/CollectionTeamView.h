#pragma once

#include <string>
#include <vector>

#include "cards/ToggledListView.h"
#include "model/cards/CollectionRecords.h"

namespace layout {
struct DeclaredParts;
}
class SceneHandler;

// A group's teams, the most owned first.
class CollectionTeamView : public ToggledListView<CollectionTeam> {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kPrefab = "Prefabs/Album/CollectionTeamTableView";
    void SetData(std::vector<CollectionTeam> collectionTeamList, SceneHandler* handler);

protected:
    std::string NameOf(const CollectionTeam& t) const override { return t.tmNm; }
};
