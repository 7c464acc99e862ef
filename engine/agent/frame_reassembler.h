// Cuts a TCP byte stream into 203-byte agent frames. A frame may arrive in pieces or several
// frames in one read; bytes that cannot start a well-formed frame are skipped up to the next
// STX, so one damaged frame costs that frame and not the rest of the connection.
#pragma once

#include <optional>
#include <string>

#include "engine/agent/agent_frame.h"

namespace agent {

class FrameReassembler {
  public:
    void append(const char* data, size_t size) { buffer_.append(data, size); }
    // The next whole, well-formed frame; nullopt when more bytes are needed.
    std::optional<AgentFrame> next();
    // Bytes skipped because they did not form a frame, since construction.
    size_t skipped() const { return skipped_; }
    size_t buffered() const { return buffer_.size() - start_; }
    void clear() {
        buffer_.clear();
        start_ = 0;
    }

  private:
    void skip(size_t count);

    std::string buffer_;
    size_t start_ = 0;  // first unread byte of buffer_
    size_t skipped_ = 0;
};

}  // namespace agent
