// One RTP session of a call (audio with chat, or video) on an oRTP session, with our own poll
// thread while connected. RTCP (reports, source description, goodbye) is the library's.
//
// Threads: configure, connect and leave on the owner's (UI) thread; send from any thread; the
// receiver runs on the poll thread. `mutex_` serialises every use of the oRTP session (the
// library does not); leave() joins the poll thread before the session goes, so no receiver call
// is running or will run once leave() returns.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct _RtpSession;

namespace media {

class RtpLink {
  public:
    // Gets every RTP payload the link accepts, on the poll thread. `payloadType` is the link's
    // own (the packets' are not looked at); the bytes are valid only during the call.
    class Receiver {
      public:
        virtual ~Receiver() = default;
        virtual void onRtpPayload(uint8_t payloadType, const uint8_t* data, size_t size) = 0;
    };

    explicit RtpLink(bool audio);
    ~RtpLink();  // leaves first
    RtpLink(const RtpLink&) = delete;
    RtpLink& operator=(const RtpLink&) = delete;

    // Settings for the next connect.
    void setLocalAddress(const std::string& ip);  // empty: any address
    void setLocalPort(int port);
    void setDestination(const std::string& ip, int port);  // 0 when `ip` is not dotted IPv4
    void setPayloadType(uint8_t type);                     // also the default increment
    void setReceiver(Receiver* receiver);                  // while not connected

    // Binds local port (RTP) and port + 1 (RTCP), aims at the destination, starts the poll
    // thread. 1 on success, 0 when the session cannot be made (port taken, no destination).
    int connect();
    bool connected() const { return session_ != nullptr; }
    // One RTP packet; the timestamp advances by `timestampIncrement` after it. 0 unconnected.
    int send(const uint8_t* data, size_t size, uint8_t payloadType, bool marker,
             uint32_t timestampIncrement);
    // Stops the poll thread, sends the RTCP goodbye and closes the session; at most 10 s.
    void leave();

    bool audio() const { return audio_; }
    uint8_t payloadType() const { return payloadType_; }
    uint32_t timestampIncrement() const { return timestampIncrement_; }
    int localPort() const { return localPort_; }
    uint32_t destinationAddress() const { return destinationAddress_; }  // host order
    int destinationPort() const { return destinationPort_; }

  private:
    void poll();
    void drain();

    const bool audio_;
    std::string localAddress_;
    int localPort_ = 0;
    std::string destinationText_;
    uint32_t destinationAddress_ = 0;
    int destinationPort_ = 0;
    uint8_t payloadType_ = 0;
    uint32_t timestampIncrement_ = 0;
    Receiver* receiver_ = nullptr;  // read by the poll thread; changed only while unconnected

    std::mutex mutex_;  // guards session_'s library state and timestamps
    _RtpSession* session_ = nullptr;
    uint32_t sendTimestamp_ = 0;
    uint32_t receiveTimestamp_ = 0;
    std::atomic<bool> stopping_{false};
    int wake_[2] = {-1, -1};  // pipe: leave() wakes the poll thread at once
    std::thread poller_;      // joined by leave() before session_ is destroyed
};

}  // namespace media
