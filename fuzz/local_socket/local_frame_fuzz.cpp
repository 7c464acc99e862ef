// Feeds arbitrary bytes, in arbitrary chunks, to the local socket's frame decoder; every frame
// it accepts must encode back to the bytes it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/local_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const size_t chunk = 1 + data[0] % 64;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    platform::FrameDecoder decoder;
    QByteArray accepted;
    for (size_t at = 0; at < length; at += chunk) {
        decoder.append(bytes + at, at + chunk <= length ? chunk : length - at);
        while (auto frame = decoder.next()) {
            accepted += platform::encodeFrame(*frame);
        }
    }
    if (accepted.size() > qsizetype(length) ||
        QByteArray(bytes, qsizetype(accepted.size())) != accepted) {
        std::abort();
    }
    return 0;
}
