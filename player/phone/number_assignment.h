// Assigns the user's video-phone number from the portal: the user id from the mode page
// ("GetUserid"), the user's number from "g_s_taluvo.xml", or else a new number from
// "g_s_newtaluvo.xml" registered with "g_u_taluvo.xml" and read back. The number found is
// stored (system.ini VOIP/TALUVO). UI thread only; the list loads are synchronous.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace zt {

class PageCalls;
class XmlListLoader;

class NumberAssignment {
  public:
    struct Context {
        PageCalls& pages;
        XmlListLoader& lists;
        QString portalHost;
        // The portal user id from now on (the main page's address carries it).
        std::function<void(const QString& userId)> setPortalUserId;
        // Writes the number to the settings.
        std::function<void(const QString& number)> storeNumber;
        // Waits on the user-interface thread (500 ms between registering and reading back).
        std::function<void(int ms)> wait;
    };

    static constexpr int kRegisterWaitMs = 500;

    explicit NumberAssignment(Context context) : c_(std::move(context)) {}

    // The assigned number, nullopt when the assignment failed.
    std::optional<QString> assign();
    // The number the portal holds for `userId` ("g_s_taluvo.xml"), nullopt without a row.
    std::optional<QString> numberOf(const QString& userId);

  private:
    Context c_;
};

}  // namespace zt
