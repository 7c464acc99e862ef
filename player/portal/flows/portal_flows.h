// The play flows of the portal together: one object per flow over one context. The main window
// owns it; the page-kind polling forwards each polling timer's tick (101-110 and 20) to its
// flow. UI thread only.
#pragma once

#include "player/portal/flows/channel_flow.h"
#include "player/portal/flows/film_flow.h"
#include "player/portal/flows/gallery_flow.h"
#include "player/portal/flows/game_flow.h"
#include "player/portal/flows/local_audio_page.h"
#include "player/portal/flows/main_page_flow.h"
#include "player/portal/flows/remote_start_flow.h"
#include "player/portal/flows/shopping_flow.h"
#include "player/portal/flows/tv_flow.h"

namespace zt {

class PortalFlows {
  public:
    PortalFlows(FlowParts parts, FlowHost host);
    PortalFlows(const PortalFlows&) = delete;
    PortalFlows& operator=(const PortalFlows&) = delete;

    // A media path or a "remote:" command handed to the player.
    void startRemote(const QString& command) { remote_.start(command); }
    // A local file was opened by the player.
    void localFileOpened(const QString& path) { localAudio_.fileOpened(path); }

    // "GetCaptionSurpport" of the film page shown (1 until a film page says otherwise).
    int captionSupport() const { return state_.captionSupport; }
    const FlowState& state() const { return state_; }

    FilmFlow& film() { return film_; }
    TvFlow& tv() { return tv_; }
    GameFlow& game() { return game_; }
    ChannelFlow& channel() { return channel_; }
    GalleryFlow& gallery() { return gallery_; }
    ShoppingFlow& shopping() { return shopping_; }
    MainPageFlow& mainPage() { return mainPage_; }

  private:
    FlowHost host_;
    FlowState state_;
    FlowContext context_;  // refers to host_ and state_ above
    FilmFlow film_;
    TvFlow tv_;
    GameFlow game_;
    ChannelFlow channel_;
    GalleryFlow gallery_;
    ShoppingFlow shopping_;
    MainPageFlow mainPage_;
    RemoteStartFlow remote_;
    LocalAudioPage localAudio_;
};

}  // namespace zt
