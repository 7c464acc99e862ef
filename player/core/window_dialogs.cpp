/*
 * Runs the main window's dialogs and one-shot actions from the parts it is given: the
 * configuration dialog, a screen capture of the video pane, and the portal home page. The dialog
 * is modal through exec. Caption settings and the repeat display are applied again only after it
 * closes, so changes made in it take effect then.
 */
#include "player/core/window_dialogs.h"

#include <QObject>

#include "player/config/config_dialog.h"
#include "player/core/config_pages.h"
#include "player/core/player_settings.h"
#include "player/core/settings_keys.h"
#include "player/core/window_modes.h"
#include "player/phone/phone_front.h"
#include "player/playback/adjust/screen_capture.h"
#include "player/playback/caption_settings.h"
#include "player/playback/playback_controller.h"
#include "player/playback/playback_router.h"
#include "player/playback/playlist/playlist_pane.h"

namespace zt {

WindowDialogs::WindowDialogs(Parts parts) : parts_(std::move(parts)) {}

WindowDialogs::~WindowDialogs() = default;

void WindowDialogs::showConfigDialog() {
    ConfigDialog dialog(parts_.store, parts_.settings, &parts_.window);
    addConfigPages(dialog, {parts_.store, parts_.settings, parts_.videoPane, parts_.fileTypes()});
    QObject::connect(&dialog, &ConfigDialog::alwaysOnTopChanged, &parts_.window,
                     [this](bool on) { parts_.modes.setAlwaysOnTop(on); });
    parts_.phone().addInfoPage(dialog);
    dialog.exec();
    PlaybackController& local = parts_.localPlayback;
    applyCaptionSettings(local, parts_.settings, local.captionsShown());
    parts_.playList.showRepeatSetting();
}

void WindowDialogs::captureScreen() {
    if (!capture_) {
        // Created on first use and kept for later captures.
        capture_ = std::make_unique<ScreenCapture>();
    }
    capture_->capture(parts_.videoPane, QString::fromStdString(parts_.settings.captureFolder));
    parts_.router.notifyChanged();  // the capture pauses a playing video on the pane itself
}

void WindowDialogs::openHomePage() {
    const std::string& stored = parts_.settings.portalHost;
    const QString host =
        QString::fromStdString(stored.empty() ? std::string(kDefaultPortalHost) : stored);
    parts_.openUrl(QStringLiteral("http://%1/").arg(host));
}

}  // namespace zt
