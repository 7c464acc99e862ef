// The video-phone engine as the player binds it: libMorvaPTVFW.so opened from the program folder
// at start and its exports resolved by name, in the order below. The player calls none of them;
// an entry stays empty when the library or the export is missing. UI thread only.
#pragma once

#include <filesystem>
#include <span>

namespace zt {

class EngineBinding {
  public:
    EngineBinding() = default;
    ~EngineBinding() { unload(); }
    EngineBinding(const EngineBinding&) = delete;
    EngineBinding& operator=(const EngineBinding&) = delete;

    // The exports resolved at start, in order.
    static std::span<const char* const> exportNames();

    // Opens `folder`/libMorvaPTVFW.so; a second request while it is open does nothing. True when
    // the library is open.
    bool load(const std::filesystem::path& folder);
    // Frees the library and forgets every entry.
    void unload();
    bool loaded() const { return handle_ != nullptr; }

    // The entry of export `name`, null when missing or not among exportNames().
    void* entry(const char* name) const;
    int resolvedCount() const;

  private:
    void* handle_ = nullptr;  // dlopen handle
    void* entries_[31] = {};  // in exportNames() order
};

}  // namespace zt
