// Agent frames read from a raw TCP socket in the tests of the agent server and its peers.
#pragma once

#include <poll.h>
#include <sys/socket.h>

#include <optional>

#include "engine/agent/agent_frame.h"
#include "engine/agent/frame_reassembler.h"

namespace zt::test {

// Reads from `fd` until a frame of `type` is whole; nullopt when the socket closes or stays
// silent for `silenceMs`. Frames of other types are passed over.
inline std::optional<agent::AgentFrame> nextFrame(int fd, agent::FrameReassembler& frames,
                                                  agent::FrameType type, int silenceMs) {
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, silenceMs) > 0) {
        char bytes[1024];
        const ssize_t n = recv(fd, bytes, sizeof bytes, 0);
        if (n <= 0) {
            break;
        }
        frames.append(bytes, size_t(n));
        while (const auto frame = frames.next()) {
            if (frame->type() == type) {
                return frame;
            }
        }
    }
    return std::nullopt;
}

}  // namespace zt::test
