// The player's side of the video phone: the engine binding, the phone notice, the number
// service for the separate program "Taluvo" (copy-data over the player's local socket), the
// information page of the configuration dialog, and finding and closing "Taluvo"'s window.
// Owned by the main window, which forwards to it; UI thread only.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/message.h"
#include "player/phone/engine_binding.h"
#include "player/phone/number_service.h"
#include "player/phone/phone_settings.h"

class QWidget;

namespace zt {

class CamUserInfoPage;
class ConfigDialog;
class PageCalls;
struct PlayerSettings;
class SettingsStore;
class XmlListLoader;

class PhoneFront {
  public:
    struct Context {
        const SettingsStore& store;
        PageCalls& pages;
        // The program's list loader; null while there is none (no web panels).
        std::function<XmlListLoader*()> lists;
        // The player's settings: the portal host is read from them, a user id the portal names
        // while a number is assigned is kept in them for the rest of the run.
        PlayerSettings& player;
        // That user id, for the others that address the portal with it (the web panels); may
        // be empty.
        std::function<void(const QString& userId)> userIdChanged;
    };

    static constexpr const char* kTaluvoTitle = "Taluvo";

    // Loads the settings and binds the engine from `programFolder`.
    PhoneFront(Context context, const std::filesystem::path& programFolder);

    const EngineBinding& engine() const { return engine_; }
    const PhoneSettings& settings() const { return settings_; }

    // The notice of the menu entry "화상통신" and the bar's phone button.
    static void showNotice(QWidget* parent);

    // WM_COPYDATA from the local socket: answers the number service's requests (the reply
    // travels back to the asker before this returns); 0 for any other code.
    intptr_t copyDataReceived(const platform::Message& message);

    // The page "정보" under "타루보"; opening it assigns a number when there is none yet.
    void addInfoPage(ConfigDialog& dialog);
    CamUserInfoPage* createInfoPage(QWidget* parent = nullptr);

    static bool taluvoRunning();
    static void closeTaluvo();

  private:
    QString portalHost() const;
    void setUserId(const QString& userId);
    std::optional<QString> lookUp(const QString& userId);
    std::optional<QString> assignNumber();

    Context c_;
    PhoneSettings settings_;
    EngineBinding engine_;
    NumberService numbers_;
};

}  // namespace zt
