#pragma once

#include "cards/CollectionGrid.h"
#include "cards/CollectionTeamCell.h"
#include "model/cards/CollectionRecords.h"

// A group's team grid.
class GridCollectionTeam : public CollectionGrid<CollectionTeam, CollectionTeamCell> {};
