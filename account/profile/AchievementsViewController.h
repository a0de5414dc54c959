/*
 * Declares the panel that lists the achievements; the prefab paths and scene handles are used when
 * the list is built.
 */
#pragma once

#include <memory>
#include <vector>

#include "app/screens/BaseView.h"
#include "engine/Handle.h"
#include "model/account/AccountRecords.h"

namespace engine {
class Object;
class RectTransform;
class ScrollRect;
}  // namespace engine

// Every achievement, one cell each, over the controller's shared entries.
class AchievementsViewController : public BaseView {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/AchievementsPanel";

    std::string cellObject = "Prefabs/Views/AchievementCell";
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::Object> noAchivementsObject;
    // Copies of the pointers, not of the entries: a claim made in a cell changes the same object
    // the controller holds.
    std::vector<std::shared_ptr<AchievementCellData>> achievements;

    void Start() override;
    void ShowList();
};
