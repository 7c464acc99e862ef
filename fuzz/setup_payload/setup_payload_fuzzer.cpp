// Fuzzes the program folder carried by an installer file (downloaded from the network before it
// runs). Input: the compressed payload bytes.
//
// Checked: a payload that decodes names only paths that stay inside the install folder, and
// encoding it again gives a payload that decodes to the same files.
#include <QByteArray>
#include <cstdlib>

#include "setup_payload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto payload = setup::decodePayload(bytes);
    if (!payload) {
        return 0;
    }
    for (const auto& file : payload->files) {
        if (!setup::isSafeRelativePath(file.path)) {
            std::abort();
        }
    }
    const auto again = setup::decodePayload(setup::encodePayload(*payload));
    if (!again || again->version != payload->version ||
        again->files.size() != payload->files.size()) {
        std::abort();
    }
    for (qsizetype i = 0; i < again->files.size(); ++i) {
        if (again->files[i].path != payload->files[i].path ||
            again->files[i].data != payload->files[i].data) {
            std::abort();
        }
    }
    return 0;
}
