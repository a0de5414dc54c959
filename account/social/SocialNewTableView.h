#pragma once

#include "engine/Handle.h"
#include "model/account/UserRecords.h"
#include "ui/GridAdapter.h"
#include "ui/LazyList.h"

class RemoteImageBehaviour;
class SocialFriendItem;
class SocialUserTableView;

class FriendItemCellViewsHolder : public BaseItemViewsHolder {
public:
    engine::Ref<SocialFriendItem> item;
    engine::Ref<RemoteImageBehaviour> image;
    void CollectViews() override;
};

// One social list's grid of rows; it asks its list for the next page six rows
// before the end.
class SocialNewTableView : public GridAdapter<FriendItemCellViewsHolder> {
public:
    static constexpr int kPageLookAhead = 6;

    LazyList<UserDetailsResponseModel> Data;
    engine::Ref<SocialUserTableView> adataObject;

    void Refresh(bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;
    void OnEnable() override;

protected:
    void UpdateCellViewsHolder(FriendItemCellViewsHolder& holder) override;
    // Whether binding the row six before the end asks the list for its next page.
    virtual bool Pages() const { return true; }
};

// The same rows without paging: each shown row binds its user and loads the user's
// picture, and no next page is ever asked for.
using MySocialUserViewsHolder = FriendItemCellViewsHolder;
class GridSocialUser : public SocialNewTableView {
protected:
    bool Pages() const override { return false; }
};
