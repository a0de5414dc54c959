/*
 * Base for cells that show owned-of-total progress. A derived cell passes its counts to
 * ShowProgress, as CollectionTeamCell::Load does, and inherits the Start, OnEnable and OnDisable
 * overrides along with the subscription member they share.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cards/AlbumLists.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "ui/TableViewCell.h"

namespace engine {
class Image;
class Object;
class Text;
struct Sprite;
}  // namespace engine
class SceneHandler;

// Shared by the group and team cells: the fill bar and the percentage that
// alternates with owned-of-total on the root object's toggle.
class CollectionProgressCell : public TableViewCell {
public:
    engine::Ref<engine::Object> shineObject;
    engine::Ref<engine::Text> totalPercentageText;
    engine::Ref<engine::Image> iconImage;
    std::vector<engine::Ref<engine::Image>> frameImages;
    engine::Ref<engine::Object> progressBarBgLeft, progressBarBgRight, progressBarBgLeft_vip, progressBarBgRight_vip;
    engine::Ref<engine::Image> loadingImage;
    engine::Ref<engine::Object> loadingBarObject;
    engine::Ref<engine::Text> collectionNameText;
    // Shared ownership: a sprite stays alive for as long as the cell points to it.
    std::shared_ptr<const engine::Sprite> vipSprite, regSprite;
    int32_t index = 0;
    engine::Ref<SceneHandler> _sceneHandler;

    void Toggel(bool value);
    // The reference points into the cell, so copy the value if it must outlive the cell or the
    // next change of its progress.
    const albumlists::Progress& Progress() const { return progress_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void ShowProgress(int32_t owned, int32_t total);
    albumlists::Progress progress_;
    bool hasRecord_ = false;
    engine::EventSubscription toggleSub_;
};
