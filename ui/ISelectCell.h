#pragma once

struct Card;
class TableViewCell;

// What a list cell reports to the screen that owns its list: taps, choices and
// purchases (with the cell's card, or none), and whether a choice may be made.
class ISelectCell {
public:
    virtual ~ISelectCell() = default;
    virtual void OnSelectCell(TableViewCell* selectedCell, const Card* card, bool isCellSelected) = 0;
    virtual bool CanSelectCell(TableViewCell* selectedCell) = 0;
};
