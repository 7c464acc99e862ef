// The play list as data: its entries in list order and the entry that plays or played last.
// No window and no file system here (see list_file.h, multi_part.h, play_stepper.h); the pane
// owns one model on the UI thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

struct PlaylistEntry {
    std::string displayName;  // UTF-8, shown in the list; the file name for entries we add
    std::string path;         // UTF-8 file path or stream address
    bool present = false;     // added by the player (not read from a list file)
};

class PlaylistModel {
  public:
    // Longest display name kept, in characters (longer names are cut on a character boundary).
    static constexpr size_t kMaxNameChars = 811;

    const std::vector<PlaylistEntry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const PlaylistEntry& at(size_t index) const { return entries_.at(index); }

    // -1 for none; may equal size() after the list ran off its end with repeat off.
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index) {
        current_ = index;
        ++revision_;
    }
    // The current entry, or null when the index is outside the list.
    const PlaylistEntry* current() const;

    // Counts every change of the entries or of the current index: whoever waits on the user
    // (a message box runs other work meanwhile) sees whether the list changed under it.
    unsigned revision() const { return revision_; }

    void clear();
    void append(PlaylistEntry entry);
    void assign(std::vector<PlaylistEntry> entries);  // current becomes -1

    // Removes the entries at `indexes` (any order, duplicates allowed). The current entry keeps
    // being current at its new place; when it is removed itself the index becomes -1.
    void removeAt(std::vector<size_t> indexes);

    // Case-insensitive by display name (ASCII letters fold; other characters in code point
    // order, which is dictionary order for Hangul); equal names keep their order.
    void sortByName();

    // A uniformly random order. `randomBelow(n)` returns a value in [0, n).
    void shuffle(const std::function<size_t(size_t)>& randomBelow);

  private:
    // Reorders by `order` (order[newIndex] = oldIndex) and carries the current entry along.
    void reorder(const std::vector<size_t>& order);

    std::vector<PlaylistEntry> entries_;
    int current_ = -1;
    unsigned revision_ = 0;
};

// Case-insensitive (ASCII) ordering of display names.
bool nameLess(std::string_view a, std::string_view b);

// The file name of a '/'-separated path (the whole text when it has no '/').
std::string fileNameOf(std::string_view path);

// A stream address rather than a file: contains "http://", "https://", "mms://", "mmst://" or
// "mmsu://".
bool isStreamAddress(std::string_view path);

// An entry of the portal's channel kind (handed to the portal, never opened here).
bool isChannelEntry(std::string_view path);

}  // namespace zt
