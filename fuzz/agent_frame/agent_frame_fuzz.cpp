// Feeds arbitrary bytes, in arbitrary chunks, through the agent frame reassembler into the
// agent client, as a server's TCP stream would arrive. Every frame taken must be 203 bytes
// with its markers, every field read must stay within its width, and the client's state must
// stay one of its states.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/agent/agent_client.h"
#include "engine/agent/frame_reassembler.h"

namespace {

struct CheckingLink : agent::AgentLink {
    void sendFrame(const agent::AgentFrame& frame) override { check(frame); }
    void sendDatagram(const agent::AgentFrame& frame, int) override { check(frame); }
    void startTimer(int, int ms) override {
        if (ms <= 0) {
            std::abort();  // a timer that would spin
        }
    }
    void killTimer(int) override {}
    void notifyHost(int code, intptr_t value) override {
        if ((code == agent::CallArriveEvent || code == agent::RefusedWhileBusyEvent) && value) {
            if (std::strlen(reinterpret_cast<const char*>(value)) > 128) {
                std::abort();
            }
        }
        if (code == agent::SetRtpEvent && value) {
            const auto* block = reinterpret_cast<const agent::RtpBlock*>(value);
            if (block->rtpAddress[31] || block->rtcpAddress[31] || block->codec[127]) {
                std::abort();
            }
        }
    }
    void closeConnection() override {}
    void diagnostic(const std::string&) override {}

    static void check(const agent::AgentFrame& frame) {
        const auto view = frame.view();
        if (view.size() != agent::kFrameSize || view.front() != agent::kStx ||
            view.back() != agent::kEtx) {
            std::abort();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const size_t chunk = 1 + data[0] % 255;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;

    CheckingLink link;
    agent::AgentClient client(link);
    agent::BaseInfo info;
    info.userId = "fuzz";
    info.phoneNumber = "0700000000";
    info.vpnInfoFlag = 1;
    client.setBaseInfo(info);
    agent::FrameReassembler reassembler;
    for (size_t at = 0; at < length; at += chunk) {
        reassembler.append(bytes + at, at + chunk <= length ? chunk : length - at);
        while (auto frame = reassembler.next()) {
            CheckingLink::check(*frame);
            client.frameReceived(*frame);
            // The user acts between frames too: answer or dial, and hang up.
            client.call("0701111");
            if (frame->typeByte() & 1) {
                client.callDrop();
            }
        }
    }
    if (client.state() < agent::NotLoggedIn || client.state() > agent::Connected ||
        client.peerId().size() > 36 || client.token().size() > 10) {
        std::abort();
    }
    return 0;
}
