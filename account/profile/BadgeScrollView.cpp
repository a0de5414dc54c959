/*
 * Shares one drag between the badge strip and the list around it, judging the direction from the
 * point where the drag began.
 */
#include "account/profile/BadgeScrollView.h"

#include <cmath>

bool BadgeScrollView::Sideways() const { return std::fabs(diffX) > std::fabs(diffY); }

void BadgeScrollView::OnBeginDrag(engine::PointerEventData& e) {
    startPoint = e.position;
    diffX = diffY = 0;
    engine::ScrollRect::OnBeginDrag(e);
    // The direction is not known yet, so both are started.
    if (engine::ScrollRect* outer = verticalScroll.Get()) outer->OnBeginDrag(e);
}

void BadgeScrollView::OnDrag(engine::PointerEventData& e) {
    diffX = startPoint.x - e.position.x;
    diffY = startPoint.y - e.position.y;
    // Decided anew on each move: 30 across and 10 down scrolls the strip, while a tie goes to the
    // outer list.
    if (Sideways()) {
        engine::ScrollRect::OnDrag(e);
    } else if (engine::ScrollRect* outer = verticalScroll.Get()) {
        outer->OnDrag(e);
    }
}

void BadgeScrollView::OnEndDrag(engine::PointerEventData& e) {
    engine::ScrollRect::OnEndDrag(e);
    if (Sideways()) return;
    if (engine::ScrollRect* outer = verticalScroll.Get()) outer->OnEndDrag(e);
}
