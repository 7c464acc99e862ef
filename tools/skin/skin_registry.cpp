/*
 * Keeps one function-local vector that each SkinRegistration appends its rows to, and skinImages
 * hands it out read-only.
 */
#include "skin_registry.h"

namespace skin {

namespace {
std::vector<SkinImage>& table() {
    static std::vector<SkinImage> images;
    return images;
}
}  // namespace

SkinRegistration::SkinRegistration(std::span<const SkinImage> rows) {
    table().insert(table().end(), rows.begin(), rows.end());
}

const std::vector<SkinImage>& skinImages() {
    return table();
}

}  // namespace skin
