// The page playPanel shows beside a local audio file: the lyrics list of the portal for the
// file, or the local "g_music.html" while the portal cannot be reached. UI thread only.
#pragma once

#include "player/portal/flows/flow_context.h"

namespace zt {

class LocalAudioPage {
  public:
    explicit LocalAudioPage(const FlowContext& context) : c_(context) {}

    // The player opened the local file `path`.
    void fileOpened(const QString& path);

    // ".wav", ".mpa", ".mp2", ".mp3", ".wma", ".mid", ".midi", ".ogg", in any case.
    static bool isAudioFile(const QString& path);

  private:
    FlowContext c_;
};

}  // namespace zt
