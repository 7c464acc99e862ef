// Films: the pick in the film menu of modePanel (timer 101) starts the film page in playPanel
// as a POST; the loaded film page (timer 108) gets the media and caption addresses from the
// template list, the play command, and the caption style. UI thread only.
#pragma once

#include "player/portal/flows/flow_context.h"

namespace zt {

class FilmFlow {
  public:
    explicit FilmFlow(const FlowContext& context) : c_(context) {}

    // Timer 101, once after the film menu loaded: "GetPlayFile".
    void pick();
    // Timer 108, once after a film page (kind 2) loaded in playPanel.
    void pageLoaded();

    // The film page's URL for `contentId` with the remote caption font set.
    static QString pageUrl(const FlowSettings& settings, const QString& contentId);

  private:
    void setMediaAndCaptions(const FlowSettings& settings);
    void styleCaptions(const FlowSettings& settings);

    FlowContext c_;
};

}  // namespace zt
