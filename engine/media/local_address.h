// The local IPv4 address the engine's media bind and announce, process-wide like the media
// ports: empty means any address (and the agent client announces what it finds). Set by the
// host before a call; read by the RTP links when they connect and by the agent client when it
// forms its announcements.
#pragma once

#include <mutex>
#include <string>

namespace media {

inline std::mutex& localAddressMutex() {
    static std::mutex m;
    return m;
}
inline std::string& localAddressValue() {
    static std::string value;
    return value;
}
inline std::string localMediaAddress() {
    std::lock_guard lock(localAddressMutex());
    return localAddressValue();
}
inline void setLocalMediaAddress(const std::string& ip) {
    std::lock_guard lock(localAddressMutex());
    localAddressValue() = ip;
}

}  // namespace media
