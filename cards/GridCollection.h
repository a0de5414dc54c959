#pragma once

#include "cards/CollectionCell.h"
#include "cards/CollectionGrid.h"
#include "model/cards/CollectionRecords.h"

// The album's collection grid.
class GridCollection : public CollectionGrid<Collection, CollectionCell> {};
