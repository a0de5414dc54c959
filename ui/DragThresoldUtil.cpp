/*
 * Adjusts two application-wide settings once, at Start.
 */
#include "ui/DragThresoldUtil.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "ui/ToolkitShell.h"

int DragThresoldUtil::ScaledThreshold(int threshold, float dpi) {
    // The threshold never shrinks: 10 becomes 20 at 320 dpi, but at 120 dpi the result 7 loses to
    // 10.
    return std::max(threshold, static_cast<int>(dpi * static_cast<float>(threshold) / 160.0f));
}

void DragThresoldUtil::Start() {
    if (engine::EventSystem* events = engine::EventSystem::Current()) {
        int threshold = static_cast<int>(events->dragThreshold);
        events->dragThreshold = static_cast<float>(ScaledThreshold(threshold, ToolkitShell::ScreenDpi()));
    }
    ToolkitShell::SetTargetFrameRate(60);
}
