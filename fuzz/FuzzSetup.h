#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Files.h"

// One engine on a manual clock with its own data folder, for the whole run.
// Never destroyed: it would outlive the engine's own static tables at exit.
inline engine::Engine& FuzzEngine() {
    static engine::Engine* engine = [] {
        engine::Debug::SetQuiet(true);
        engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
        std::string tmpl = (std::filesystem::temp_directory_path() / "qorv-fuzz-XXXXXX").string();
        const char* dir = mkdtemp(tmpl.data());
        platform::Files::SetPersistentDataPath(dir ? dir : "/tmp");
        platform::Files::SetTemporaryCachePath(dir ? dir : "/tmp");
        auto* e = new engine::Engine(std::make_unique<engine::ManualClock>());
        e->GetResources().SetRoot(QORV_FUZZ_RESOURCES_DIR);
        return e;
    }();
    return *engine;
}
