#pragma once

#include "cards/CollectionGrid.h"
#include "cards/CollectionGroupCell.h"
#include "model/cards/CollectionRecords.h"

// A collection's group grid.
class GridCollectionGroup : public CollectionGrid<CollectionGroup, CollectionGroupCell> {};
