// The number service the separate video-phone program "Taluvo" asks through the player's local
// socket (the copy-data messages): 1793 asks the number of a user id, 1794 asks whether a
// text is a phone number. Replies: 1795 success, 1796 failure, each with a text. Plain logic:
// the portal look-up is the caller's.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace zt {

enum NumberServiceCode : uint64_t {
    kAskUserNumber = 1793,
    kCheckNumber = 1794,
    kNumberFound = 1795,
    kNumberRefused = 1796,
};

struct NumberReply {
    uint64_t code = 0;
    QByteArray text;  // UTF-8, no terminator
    bool operator==(const NumberReply&) const = default;
};

class NumberService {
  public:
    // The user's number from the portal ("g_s_taluvo.xml?id="), nullopt without a row.
    using Lookup = std::function<std::optional<QString>(const QString& userId)>;

    static constexpr int kMaxRequest = 255;     // characters of a request taken
    static constexpr int kMaxNumberReply = 63;  // the number of a 1795 answer to 1793
    static constexpr int kMaxOtherReply = 127;  // any other reply text

    explicit NumberService(Lookup lookup) : lookup_(std::move(lookup)) {}

    // The reply to request `code` with `request`; nullopt for codes that are not the
    // service's (they go to the default handling).
    std::optional<NumberReply> answer(uint64_t code, const QByteArray& request) const;

  private:
    Lookup lookup_;
};

}  // namespace zt
