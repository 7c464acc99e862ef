// Received video payloads as they reach the receive path from the video link: each input is one
// H.263 picture. Checks that nothing reads past the payload and that a shown picture is always
// the full QCIF picture and nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/media/video/video_receiver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint8_t> shown(media::video::kPictureBytes);
    static media::video::VideoReceiver receiver("/dev/null", [](const uint8_t* rgb) {
        // Touches every byte of the picture, so the sanitizer sees a short one.
        std::copy_n(rgb, media::video::kPictureBytes, shown.begin());
    });
    receiver.setRemoteShown(true);
    // An exact-size heap copy, so that the sanitizer sees any read past the payload.
    auto* payload = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    std::copy_n(data, size, payload);
    receiver.onRtpPayload(34, payload, size);
    std::free(payload);
    return 0;
}
