#include "engine/agent/frame_reassembler.h"

namespace agent {

void FrameReassembler::skip(size_t count) {
    start_ += count;
    skipped_ += count;
}

std::optional<AgentFrame> FrameReassembler::next() {
    for (;;) {
        // Resynchronise: a frame starts with STX.
        const size_t stx = buffer_.find(kStx, start_);
        skip((stx == std::string::npos ? buffer_.size() : stx) - start_);
        if (buffer_.size() - start_ < kFrameSize) {
            break;
        }
        if (auto frame = AgentFrame::fromBytes(buffer_.data() + start_, kFrameSize)) {
            start_ += kFrameSize;
            return frame;
        }
        skip(1);  // an STX without its ETX 202 bytes later is not a frame start
    }
    // Keep the buffer small: drop what has been read once it is most of the buffer.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    return std::nullopt;
}

}  // namespace agent
