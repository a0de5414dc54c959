/*
 * Orders a group's teams by share, then fills the list with them.
 */
#include "cards/CollectionTeamView.h"

#include "app/screens/SceneHandler.h"


void CollectionTeamView::SetData(std::vector<CollectionTeam> list, SceneHandler* handler) {
    CollectionTeam::SortByShare(list);
    Fill(std::move(list), handler, "TeamCollections");
}
