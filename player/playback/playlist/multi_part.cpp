/*
 * Finds the later parts of a film split over several files by rewriting the part-one marker in its
 * path. findFirstPart scans from the end for a "cd1", and followingParts then tries 2, 3, ... in
 * its place through the caller's `exists` check.
 */
#include "player/playback/playlist/multi_part.h"

#include <cctype>

namespace zt {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Position of the last "cd1" (case-insensitive) that no digit follows, or npos.
size_t findFirstPart(const std::string& path) {
    // Paths shorter than three bytes skip the loop; stopping at i == 3 keeps `at` from
    // underflowing.
    for (size_t i = path.size(); i >= 3; --i) {
        const size_t at = i - 3;
        const bool cd = std::tolower(static_cast<unsigned char>(path[at])) == 'c' &&
                        std::tolower(static_cast<unsigned char>(path[at + 1])) == 'd';
        // A following digit is excluded so that "cd10" or "cd12" is not read as part one. For
        // example, "film_CD1.avi" gives at = 5.
        if (cd && path[at + 2] == '1' && (at + 3 == path.size() || !isDigit(path[at + 3]))) {
            return at;
        }
    }
    return std::string::npos;
}

}  // namespace

std::vector<std::string> followingParts(const std::string& path,
                                        const std::function<bool(const std::string&)>& exists,
                                        int maxParts) {
    std::vector<std::string> parts;
    const size_t at = findFirstPart(path);
    if (at == std::string::npos) {
        return parts;
    }
    // For "film_CD1.avi", head is "film_CD" and tail is ".avi", so the candidates are
    // "film_CD2.avi", "film_CD3.avi", and so on.
    const std::string head = path.substr(0, at + 2);  // up to and with "cd", its case kept
    const std::string tail = path.substr(at + 3);
    // With maxParts at zero or below, nothing is tried.
    for (int number = 2; number < 2 + maxParts; ++number) {
        std::string candidate = head + std::to_string(number) + tail;
        if (!exists(candidate)) {
            break;
        }
        parts.push_back(std::move(candidate));
    }
    return parts;
}

}  // namespace zt
