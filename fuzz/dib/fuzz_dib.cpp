// Feeds arbitrary bytes to the bitmap decoder: it must refuse or decode, never read outside
// the input or hand back an image that disagrees with its header.
#include "controls/dib_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto decoded = skivo::decodeDibFile({data, size});
    if (decoded) {
        const QImage& image = decoded->image;
        if (image.width() != decoded->width || image.height() != decoded->height ||
            image.format() != QImage::Format_RGB32) {
            std::abort();
        }
        // Read every pixel: the buffer must really be as large as the header says.
        volatile uint32_t sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                sum = sum + line[x];
            }
        }
    }
    return 0;
}
