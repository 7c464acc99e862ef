// The gallery: the gallery menu of modePanel (kind 64, timer 106) starts one of the two
// gallery pages in playPanel; an item the page forces starts again even while it plays.
// UI thread only.
#pragma once

#include "player/portal/flows/flow_context.h"

namespace zt {

class GalleryFlow {
  public:
    explicit GalleryFlow(const FlowContext& context) : c_(context) {}

    // Timer 106: the item ("GetGalleryPlayFile", else forced) and its page
    // ("GetGalleryPlayPage", else "ForceGetGalleryPlayPage").
    void pick();

  private:
    // The plain call's answer, else the forcing call's; `forced` tells which gave it.
    QString answerOrForced(ScriptCallId plain, ScriptCallId forcing, bool* forced) const;

    FlowContext c_;
};

}  // namespace zt
