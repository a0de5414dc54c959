#pragma once

#include <string>
#include <vector>

#include "cards/ToggledListView.h"
#include "model/cards/CollectionRecords.h"

class SceneHandler;

// A group's teams, the most owned first.
class CollectionTeamView : public ToggledListView<CollectionTeam> {
public:
    static constexpr const char* kPrefab = "Prefabs/Album/CollectionTeamTableView";
    void SetData(std::vector<CollectionTeam> collectionTeamList, SceneHandler* handler);

protected:
    std::string NameOf(const CollectionTeam& t) const override { return t.tmNm; }
};
