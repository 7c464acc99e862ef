// The window's own commands that open something: the configuration dialog (with the pages of
// the file types and the phone), the capture of the picture into the capture folder, and the
// portal's home page in the user's browser. UI thread only.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace zt {

class FileAssociations;
class PhoneFront;
class PlaybackController;
class PlaybackRouter;
class PlaylistPane;
class ScreenCapture;
class SettingsStore;
class VideoPane;
class WindowModes;
struct PlayerSettings;

class WindowDialogs {
  public:
    struct Parts {
        QWidget& window;  // the dialogs' parent
        SettingsStore& store;
        PlayerSettings& settings;  // the window's, changed by the dialog
        VideoPane& videoPane;
        PlaybackController& localPlayback;
        PlaybackRouter& router;
        WindowModes& modes;
        PlaylistPane& playList;
        std::function<FileAssociations*()> fileTypes;  // null before the settings are read
        std::function<PhoneFront&()> phone;
        std::function<bool(const QString& url)> openUrl;
    };
    explicit WindowDialogs(Parts parts);
    ~WindowDialogs();

    void showConfigDialog();
    void captureScreen();  // 'G'
    void openHomePage();

  private:
    Parts parts_;
    std::unique_ptr<ScreenCapture> capture_;  // its counter runs for the player's life
};

}  // namespace zt
