// The two libraries the player binds by name from the program folder: the skinned controls
// (libMorvaGDI.so) and the video-phone engine (libMorvaPTVFW.so). Either may be missing: the
// player runs without it. Unloaded in reverse order when this object ends, after every window.
#pragma once

#include <filesystem>
#include <string>

namespace zt {

class ProgramLibraries {
  public:
    explicit ProgramLibraries(const std::filesystem::path& programFolder);
    ~ProgramLibraries();
    ProgramLibraries(const ProgramLibraries&) = delete;
    ProgramLibraries& operator=(const ProgramLibraries&) = delete;

    void* controls() const { return controls_; }
    void* engine() const { return engine_; }
    // An export by name, null when the library or the name is missing.
    static void* symbol(void* library, const char* name);

  private:
    void* controls_ = nullptr;  // dlopen handles
    void* engine_ = nullptr;
};

}  // namespace zt
