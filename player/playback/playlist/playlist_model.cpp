/*
 * Holds the play list entries, a current index and a revision counter that changes raise. This
 * lets a caller that waited on other work tell that the list changed. append caps names; removeAt,
 * sortByName and shuffle each build an order of old indexes for reorder, which moves the entries
 * and carries the current index to its new slot.
 */
#include "player/playback/playlist/playlist_model.h"

#include <algorithm>
#include <numeric>

#include "platform/text.h"

namespace zt {

namespace {

char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// At most `maxChars` UTF-8 characters of `text`.
std::string limitChars(std::string text, size_t maxChars) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only lead bytes count as characters. With maxChars 2, "abc" counts 'a' and 'b', and at
        // 'c' chars equals 2, so the text is cut to "ab".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == maxChars) {
            text.resize(i);
            break;
        }
    }
    return text;
}

}  // namespace

bool nameLess(std::string_view a, std::string_view b) {
    // Only ASCII letters are folded. Bytes 0x80 and above compare unsigned, so non-ASCII names
    // sort after ASCII ones.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(foldAscii(x)) < static_cast<unsigned char>(foldAscii(y));
    });
}

std::string fileNameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    // A path without a slash is returned whole.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool isStreamAddress(std::string_view path) {
    static constexpr std::string_view kSchemes[] = {"http://", "https://", "mms://", "mmst://",
                                                    "mmsu://"};
    // A scheme is matched anywhere in the path, not only at its start.
    return std::any_of(std::begin(kSchemes), std::end(kSchemes),
                       [&](std::string_view s) { return path.find(s) != std::string_view::npos; });
}

bool isChannelEntry(std::string_view path) {
    return path.starts_with("CH");
}

const PlaylistEntry* PlaylistModel::current() const {
    // current_ is -1 when nothing is chosen and size() after the list ran off its end; both give
    // null.
    if (current_ < 0 || size_t(current_) >= entries_.size()) {
        return nullptr;
    }
    return &entries_[size_t(current_)];
}

void PlaylistModel::clear() {
    entries_.clear();
    current_ = -1;
    ++revision_;
}

void PlaylistModel::append(PlaylistEntry entry) {
    entry.displayName = limitChars(std::move(entry.displayName), kMaxNameChars);
    entries_.push_back(std::move(entry));
    ++revision_;
}

void PlaylistModel::assign(std::vector<PlaylistEntry> entries) {
    entries_.clear();
    entries_.reserve(entries.size());
    for (auto& entry : entries) {
        append(std::move(entry));
    }
    // This is set after the appends, because the reorder-free path does not reset it.
    current_ = -1;
}

void PlaylistModel::removeAt(std::vector<size_t> indexes) {
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    // Indexes past the end are ignored, and sorting and unique make duplicates harmless.
    std::vector<bool> removed(entries_.size(), false);
    for (size_t index : indexes) {
        if (index < entries_.size()) {
            removed[index] = true;
        }
    }
    std::vector<size_t> keep;
    keep.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!removed[i]) {
            keep.push_back(i);
        }
    }
    const bool currentInList = current_ >= 0 && size_t(current_) < entries_.size();
    const bool currentRemoved = currentInList && removed[size_t(current_)];
    // A past-end current stays past the end at the new size, so a later step still sees that the
    // list ended. For example, with 5 entries and current 5, removing 2 entries leaves current at
    // 3.
    const bool pastEnd = current_ >= 0 && size_t(current_) >= entries_.size();
    reorder(keep);
    if (currentRemoved) {
        current_ = -1;
    } else if (pastEnd) {
        current_ = int(entries_.size());
    }
}

void PlaylistModel::sortByName() {
    std::vector<size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        return nameLess(entries_[a].displayName, entries_[b].displayName);
    });
    reorder(order);
}

void PlaylistModel::shuffle(const std::function<size_t(size_t)>& randomBelow) {
    std::vector<size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Fisher-Yates from the back: every order is equally likely.
    for (size_t i = order.size(); i > 1; --i) {
        // randomBelow(i) must return a value below i, or the swap reads out of range.
        std::swap(order[i - 1], order[randomBelow(i)]);
    }
    reorder(order);
}

void PlaylistModel::reorder(const std::vector<size_t>& order) {
    std::vector<PlaylistEntry> next;
    next.reserve(order.size());
    int nextCurrent = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        // When the current entry is absent from `order`, as after a removal, nextCurrent stays -1.
        if (current_ >= 0 && order[i] == size_t(current_)) {
            nextCurrent = int(i);
        }
        next.push_back(std::move(entries_[order[i]]));
    }
    entries_ = std::move(next);
    current_ = nextCurrent;
    ++revision_;
}

}  // namespace zt
