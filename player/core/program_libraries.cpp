/*
 * Opens the two program libraries at construction and closes them in the destructor, the engine
 * before the controls. A missing file is logged at info level and a failed load at warning level.
 * In both cases the handle stays null, which symbol answers with null.
 */
#include "player/core/program_libraries.h"

#include <dlfcn.h>

#include <QLoggingCategory>

#include "platform/paths.h"

Q_LOGGING_CATEGORY(lcLibraries, "zintaro.core.libraries", QtWarningMsg)

namespace zt {

namespace {

void* load(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        qCInfo(lcLibraries) << "not installed:" << file.c_str();
        return nullptr;
    }
    // RTLD_NOW resolves every symbol at load, so an incomplete library fails here rather than at a
    // later call; RTLD_LOCAL keeps its exports out of the global namespace.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qCWarning(lcLibraries) << "cannot load" << file.c_str() << ":" << dlerror();
    }
    return handle;
}

}  // namespace

ProgramLibraries::ProgramLibraries(const std::filesystem::path& programFolder)
    : controls_(load(programFolder / "libMorvaGDI.so")),
      engine_(load(programFolder / "libMorvaPTVFW.so")) {}

ProgramLibraries::~ProgramLibraries() {
    if (engine_) {
        dlclose(engine_);
    }
    if (controls_) {
        dlclose(controls_);
    }
}

void* ProgramLibraries::symbol(void* library, const char* name) {
    return library ? dlsym(library, name) : nullptr;
}

}  // namespace zt
