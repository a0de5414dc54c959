#pragma once

#include "engine/Component.h"

// The pager of the hunt's first-visit tutorial: its close button ends it and
// lets the hunt screen's tips toast follow.
class TutorialScreenScroll : public engine::Behaviour {
public:
    int page = 0;
    int pageCount = 1;

    void SelectView(int index);
    void OnTutorialDestroy();
};
