/*
 * Loads the phone engine's shared library from the given folder and looks up a fixed table of
 * export names. Each address goes into the entries_ slot with the same index. entry() finds a name
 * in that table, resolvedCount() counts the addresses found, and unload() clears the slots and
 * closes the library.
 */
#include "player/phone/engine_binding.h"

#include <dlfcn.h>

#include <QLoggingCategory>
#include <array>
#include <cstring>

Q_LOGGING_CATEGORY(lcEngineBinding, "zintaro.phone.engine", QtWarningMsg)

namespace zt {

namespace {

// The position of a name here is the index of its address in entries_.
constexpr std::array<const char*, 31> kExports = {
    "MorvaPT_CreateCallObject",   "MorvaPT_DeleteCallObject",
    "MorvaPT_Initialize",         "MorvaPT_Finalize",
    "MorvaPT_VideoOnOff",         "MorvaPT_AudioOnOff",
    "MorvaPT_SendRTPVideoOnOff",  "MorvaPT_SendRTPAudioOnOff",
    "MorvaPT_SetLocalInfo",       "MorvaPT_SetRemoteInfo",
    "MorvaPT_SetConfiguration",   "MorvaPT_SetRemoteVideoFrame",
    "MorvaPT_SendChatPacket",     "MorvaPT_ZoomSide",
    "MorvaPT_SetCapture",         "MorvaPT_RtpConnect",
    "MorvaPT_RtpDisconnect",      "MorvaPT_AudioSetDevice",
    "MorvaPT_SetVPNInfo",         "MorvaPT_CLCreateSockObject",
    "MorvaPT_CLDeleteSockObject", "MorvaPT_CLStartClient",
    "MorvaPT_CLStopClient",       "MorvaPT_CLSend",
    "MorvaPT_CLUDPSend",          "MorvaPT_CLLogin",
    "MorvaPT_CLLogout",           "MorvaPT_CLSetBaseInfo",
    "MorvaPT_CLSendVPNInfo",      "MorvaPT_CLCall",
    "MorvaPT_CLCallDrop",
};

}  // namespace

std::span<const char* const> EngineBinding::exportNames() {
    return kExports;
}

bool EngineBinding::load(const std::filesystem::path& folder) {
    // A second load while a handle is held does nothing and reports success.
    if (handle_) {
        return true;
    }
    const std::filesystem::path file = folder / "libMorvaPTVFW.so";
    // RTLD_NOW resolves everything at open, RTLD_LOCAL keeps the symbols out of the global scope,
    // and RTLD_NODELETE keeps the library mapped after dlclose.
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle_) {
        qCInfo(lcEngineBinding) << "engine not loaded:" << dlerror();
        return false;
    }
    for (size_t i = 0; i < kExports.size(); ++i) {
        // A missing export leaves its slot null and load still returns true; resolvedCount tells
        // how many were found.
        entries_[i] = dlsym(handle_, kExports[i]);
    }
    return true;
}

void EngineBinding::unload() {
    // The slots are cleared even when nothing was loaded.
    std::fill(std::begin(entries_), std::end(entries_), nullptr);
    if (handle_) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}

void* EngineBinding::entry(const char* name) const {
    // A linear string search; an unknown or unresolved name gives nullptr.
    for (size_t i = 0; i < kExports.size(); ++i) {
        if (std::strcmp(kExports[i], name) == 0) {
            return entries_[i];
        }
    }
    return nullptr;
}

int EngineBinding::resolvedCount() const {
    return int(std::count_if(std::begin(entries_), std::end(entries_),
                             [](void* e) { return e != nullptr; }));
}

}  // namespace zt
