// What sets the three push-button kinds (logics, bitmap, DIB) apart, as data: their defaults,
// where their icon sits, how they repaint, and their property tables. Each kind fills one
// PushKind; the shared push button walks it.
#pragma once

#include <cstdint>
#include <span>

namespace skivo {

// What a setter id does. Everything but `Kind` is the same for every kind that has it.
enum class PushAction {
    TextOffset,         // (a, b)
    IconOffset,         // (a, b); the text left edge moves with the x offset
    FontObject,         // pointer: a font to borrow
    CreateFont,         // bold a, height b, face pointer
    FrameNormalFramed,  // normal frame colour := a, framed := b
    FrameFramedNormal,  // framed frame colour := a, normal := b
    TextColours,        // focused := a, normal := b
    Caption,            // pointer, no repaint
    CaptionAndRepaint,  // pointer, then repaint
    Icon,               // file pointer, transparency a, key colour b
    AlwaysFrame,        // value (byte)
    FocusFrame,         // value (byte)
    NoFill,             // value (byte): the logics "hollow", the bitmap "transparent"
    BackColour,         // value
    DeleteIcon,
    Repaint,
    Kind,  // handled by the kind itself
};

// What a getter id returns.
enum class PushField { AlwaysFrame, FocusFrame, NoFill, Caption };

// Which area a state change invalidates.
enum class RepaintRule {
    ThroughParent,  // the parent's area under the button, then the button
    ThroughParentIfNoFill,
    Self,
};

struct PushSetter {
    int32_t id;
    PushAction action;
};

struct PushGetter {
    int32_t id;
    PushField field;
};

struct PushKind {
    uint32_t normalTextColour;  // colours are 0x00BBGGRR
    uint32_t focusedTextColour;
    uint32_t backColour;
    uint32_t normalFrameColour;
    uint32_t framedColour;
    bool noFill;  // initial "hollow" or "transparent"
    // The icon goes at (client left + icon x + iconLeft, (client height − icon height) / 2 +
    // icon y + iconTop), one pixel further right and down when pressed.
    int iconLeft;
    int iconTop;
    RepaintRule repaint;
    std::span<const PushSetter> setters;
    std::span<const PushGetter> getters;
};

// Tables list ids from 1 upward without gaps, so that an id is found at index id − 1.
template <typename Row, std::size_t N>
constexpr bool idsCountFromOne(const Row (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].id != int32_t(i + 1)) {
            return false;
        }
    }
    return true;
}

}  // namespace skivo
