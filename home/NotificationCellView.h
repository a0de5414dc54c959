#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "model/home/HomeRecords.h"
#include "ui/TableViewCell.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Image;
class Object;
class Text;
struct Sprite;
}  // namespace engine

// One inbox alert: who it is about, what happened, when, and the kind's icon.
// A tap routes its payload as a push notification would.
class NotificationCellView : public TableViewCell {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kPlaceholderPicture = "Images/Social/dummypic";

    engine::Ref<engine::Object> levelObject;
    engine::Ref<engine::Object> friendObject;
    engine::Ref<engine::Text> levelNo_Text;
    engine::Ref<engine::Text> relationText;
    engine::Ref<engine::Text> friendNameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> sentTimeText;
    engine::Ref<engine::Image> profileImage;
    engine::Ref<engine::Image> rightIcon;
    std::shared_ptr<const engine::Sprite> tradeSprite;
    std::shared_ptr<const engine::Sprite> chatSprite;
    std::shared_ptr<const engine::Sprite> contestSprite;
    std::shared_ptr<const engine::Sprite> socialSprite;
    // Shared with the list it came from, so a tap marks the list's item read too.
    std::shared_ptr<Notification> notification = std::make_shared<Notification>();

    // Unix seconds now; the system clock unless replaced.
    static std::function<int64_t()> currentUnixTime;

    void LoadView(std::shared_ptr<Notification> item);
    void LoadView(const Notification& item) { LoadView(std::make_shared<Notification>(item)); }
    void OnButtonAction();

    static bool IsContestKind(const std::string& notificationType);
    // "MM/dd/yyyy " for an earlier day, "HH:mm:ss" for today, both in local time.
    static std::string SentTimeText(int64_t sentTime, int64_t now);
    static std::string RelationText(const std::string& relation);

private:
    int loadCount_ = 0;  // pictures of items the recycled cell showed before are ignored
};
