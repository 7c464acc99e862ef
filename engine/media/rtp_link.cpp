#include "engine/media/rtp_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <QLoggingCategory>
#include <chrono>

#include <ortp/ortp.h>

#include "engine/media/payload_types.h"

Q_LOGGING_CATEGORY(lcRtp, "zintaro.engine.rtp", QtWarningMsg)

namespace media {

namespace {

// The poll wakes for packets at once and for leave() through the wake pipe; the step only
// bounds how long the library's RTCP reports wait on a link that receives nothing.
constexpr int kPollStepMs = 200;
constexpr int kVideoMaxPacket = 65535;

void initLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        ortp_init();
        // Failures reach the caller as results; the library's own lines stay quiet.
        ortp_set_log_level_mask(ORTP_LOG_DOMAIN, ORTP_FATAL);
        ortp_set_log_level_mask(nullptr, ORTP_FATAL);
    });
}

}  // namespace

RtpLink::RtpLink(bool audio) : audio_(audio) {
    initLibrary();
}

RtpLink::~RtpLink() {
    leave();
}

void RtpLink::setLocalAddress(const std::string& ip) {
    localAddress_ = ip;
}

void RtpLink::setLocalPort(int port) {
    localPort_ = port;
}

void RtpLink::setDestination(const std::string& ip, int port) {
    in_addr parsed{};
    const bool ok = inet_pton(AF_INET, ip.c_str(), &parsed) == 1;
    destinationText_ = ok ? ip : std::string();
    destinationAddress_ = ok ? ntohl(parsed.s_addr) : 0;
    destinationPort_ = port;
}

void RtpLink::setPayloadType(uint8_t type) {
    payloadType_ = type;
    timestampIncrement_ = defaultTimestampIncrement(type);
}

void RtpLink::setReceiver(Receiver* receiver) {
    if (!session_) {
        receiver_ = receiver;
    }
}

int RtpLink::connect() {
    if (session_) {
        return 1;
    }
    if (destinationText_.empty() || localPort_ <= 0 || destinationPort_ <= 0) {
        return 0;
    }
    RtpSession* session = rtp_session_new(RTP_SESSION_SENDRECV);
    rtp_session_set_scheduling_mode(session, 0);
    rtp_session_set_blocking_mode(session, 0);
    rtp_session_set_profile(session, &av_profile);
    // Packets are handed on as they arrive: no jitter buffer, and a peer that starts a new
    // session (a new source) is heard from its first packet.
    rtp_session_enable_jitter_buffer(session, FALSE);
    rtp_session_set_ssrc_changed_threshold(session, 0);
    if (!audio_) {
        rtp_session_set_recv_buf_size(session, kVideoMaxPacket);
    }
    const char* local = localAddress_.empty() ? "0.0.0.0" : localAddress_.c_str();
    if (rtp_session_set_local_addr(session, local, localPort_, localPort_ + 1) < 0 ||
        rtp_session_set_remote_addr_and_port(session, destinationText_.c_str(), destinationPort_,
                                             destinationPort_ + 1) < 0) {
        qCWarning(lcRtp) << "rtp: cannot open" << local << localPort_ << "towards"
                         << destinationText_.c_str() << destinationPort_;
        rtp_session_destroy(session);
        return 0;
    }
    rtp_session_set_payload_type(session, payloadType_);
    {
        std::lock_guard lock(mutex_);
        session_ = session;
        sendTimestamp_ = 0;
        receiveTimestamp_ = 0;
    }
    stopping_ = false;
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        wake_[0] = wake_[1] = -1;
    }
    poller_ = std::thread([this] { poll(); });
    return 1;
}

int RtpLink::send(const uint8_t* data, size_t size, uint8_t payloadType, bool marker,
                  uint32_t timestampIncrement) {
    std::lock_guard lock(mutex_);
    if (!session_) {
        return 0;
    }
    mblk_t* packet = rtp_session_create_packet(session_, RTP_FIXED_HEADER_SIZE, data, size);
    rtp_set_markbit(packet, marker ? 1 : 0);
    rtp_set_payload_type(packet, payloadType);
    const int sent = rtp_session_sendm_with_ts(session_, packet, sendTimestamp_);
    sendTimestamp_ += timestampIncrement;
    return sent >= 0 ? 1 : 0;
}

void RtpLink::poll() {
    // Named apart from the host's own thread, so that a per-thread view of the process tells them.
    pthread_setname_np(pthread_self(), audio_ ? "rtp-audio" : "rtp-video");
    pollfd fds[3] = {};
    {
        std::lock_guard lock(mutex_);
        fds[0] = {rtp_session_get_rtp_socket(session_), POLLIN, 0};
        fds[1] = {rtp_session_get_rtcp_socket(session_), POLLIN, 0};
        fds[2] = {wake_[0], POLLIN, 0};
    }
    while (!stopping_) {
        ::poll(fds, wake_[0] >= 0 ? 3 : 2, wake_[0] >= 0 ? kPollStepMs : 10);
        if (!stopping_) {
            drain();
        }
    }
}

// One poll step: every packet the library has queued is taken out, handed to the receiver and
// freed, so nothing stays queued in the library. Reading also lets the library take in RTCP
// and send its reports.
void RtpLink::drain() {
    for (;;) {
        mblk_t* packet = nullptr;
        {
            std::lock_guard lock(mutex_);
            // The receive clock only has to move forward for the library's RTCP bookkeeping.
            receiveTimestamp_ += audio_ ? 80 : 1;
            packet = rtp_session_recvm_with_ts(session_, receiveTimestamp_);
        }
        if (!packet) {
            return;
        }
        unsigned char* payload = nullptr;
        const int size = rtp_get_payload(packet, &payload);
        if (receiver_ && size >= 0) {
            receiver_->onRtpPayload(payloadType_, payload, size_t(size));
        }
        freemsg(packet);
    }
}

void RtpLink::leave() {
    if (!session_) {
        return;
    }
    stopping_ = true;
    if (wake_[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(wake_[1], &byte, 1);
    }
    if (poller_.joinable()) {
        poller_.join();
    }
    for (int& fd : wake_) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
    // The goodbye is one datagram sent at once, well inside the 10 s the call may take.
    std::lock_guard lock(mutex_);
    rtp_session_bye(session_, nullptr);
    rtp_session_destroy(session_);
    session_ = nullptr;
}

}  // namespace media
