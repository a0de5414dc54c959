#pragma once

#include <functional>

#include "engine/Component.h"

// The storage-permission explanation panel.
class PermissionHelper : public engine::Behaviour {
public:
    std::function<void()> onPermissionDismiss;
    void OnClickAccept();
};

class StoragePermissionFlow;

// The denied panel: ask again, or open the app's settings.
class PermissionDeniedAlert : public engine::Behaviour {
public:
    engine::Ref<StoragePermissionFlow> flow;
    void OkButtonAction();
    void SettingsButtonAction();
};
