// What the commands ask of the window modes (WindowModes implements it). UI thread only.
#pragma once

namespace zt {

class ModeCommands {
  public:
    virtual ~ModeCommands() = default;
    virtual void toggleFullScreen() = 0;
    virtual void toggleAudioMode() = 0;
    virtual void toggleTransparentMode() = 0;
    virtual void toggleAlwaysOnTop() = 0;
    virtual void toggleOnTopWhilePlaying() = 0;
    virtual bool audioMode() const = 0;
};

}  // namespace zt
