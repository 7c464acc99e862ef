// The media-graph player: uridecodebin, then for the picture videoconvert -> appsink (the
// decoder's YUV, converted by the pane straight into the window) or, with the caption element,
// videoconvert -> ztbgrxconvert -> captrel -> appsink (BGRx), for the sound audioconvert ->
// audioresample -> equalizer-nbands -> volume -> the audio sink. The picture passes videobalance ->
// gamma right after videoconvert; brightness, contrast and saturation go into the conversion to
// the window's pixels instead where they can (ztbgrxconvert's in filter mode, the pane's
// otherwise; PictureControl). Either way captions are drawn
// onto the adjusted picture, not adjusted themselves.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include "player/playback/captions/caption_image.h"
#include "player/playback/gst_ref.h"
#include "player/playback/media_player_base.h"

namespace zt {

class MediaPipeline;

class GraphPlayer : public MediaPlayerBase {
  public:
    explicit GraphPlayer(QWidget* ownerPane);
    ~GraphPlayer() override;

    qint64 getDurationMs() override;
    qint64 getPositionMs() override;
    void seekToMs(qint64 ms) override;
    bool open(const QString& path, bool noCaptions) override;
    void play() override;
    void stop() override;
    void close() override;
    void togglePause() override;
    QString getMediaInfo() override;
    void setVolume(int v) override;
    int getVolume() override;
    // Steps of open(): the caption element (or the overlay's share) after the source, and the
    // caption surface once the picture's size is known. False fails the open.
    virtual bool addSpecialFilter();
    virtual bool prepareCaptionSurface();
    std::vector<GraphEvent> drainEvents() override;
    VideoFrame takeFrame() override;
    void redrawCaption() override;
    bool wantsCaptionWindow() const override;
    void setAdjustments(const MediaAdjustments& adjustments) override;
    bool adjustsSound() const override { return equalizer_.load() != nullptr; }
    bool adjustsPicture() const override { return balance_.load() != nullptr; }

    // The caption element of this graph (null in overlay mode, for sound, or when the plug-in is
    // not installed). Held by this player until close() and by the pipeline.
    GstElement* captionElement() const { return captionElement_.get(); }
    // The equalizer of the sound branch (null until a sound stream appeared) and the picture
    // adjustments of the picture branch (null without a picture or without the elements).
    GstElement* equalizer() const { return equalizer_.load(); }
    GstElement* pictureBalance() const { return balance_.load(); }
    GstElement* pictureGamma() const { return gamma_.load(); }
    // What the conversion to the window's pixels applies to the pictures from now on.
    ColourAdjust converterAdjust() const {
        std::lock_guard lock(adjustMutex_);
        return converterAdjust_;
    }
    bool hasVideo() const { return videoLinked_.load(); }
    bool hasAudio() const { return volume_.load() != nullptr; }
    // Captions are drawn into the picture: the element is there and its image is prepared.
    bool drawsCaptionsIntoPicture() const;
    // The caption image the element merges now (null while the merge is off).
    const captions::CaptionImage* mergedCaptionImage() const;
    // Presentation time of the last picture handed out, ns (-1 before any).
    qint64 lastFramePts() const { return lastFramePts_; }

    // Preroll bounds: a local file should be ready at once, a stream may need the network.
    static constexpr int kFilePrerollMs = 10000;
    static constexpr int kStreamPrerollMs = 15000;

  protected:
    // Adds the caption element to the picture branch when filter captions are on.
    bool wantsCaptionElement() const { return filterCaptions_ && !audioOnly_; }

  private:
    static void onPadAdded(GstElement* source, GstPad* pad, gpointer self);
    static GstFlowReturn onNewSample(GstAppSink* sink, gpointer self);
    static GstFlowReturn onNewPreroll(GstAppSink* sink, gpointer self);
    // A new sample around what `pulled` carries.
    static GstRef<GstSample> ownSample(GstRef<GstSample> pulled);
    void linkPad(GstPad* pad);  // streaming thread
    bool linkVideo(GstPad* pad);
    bool linkAudio(GstPad* pad);
    // videobalance and gamma with the current picture values (and the converter element's share,
    // when there is one); false (both null) when either element is not installed: the picture
    // then goes unadjusted.
    bool makePictureElements(GstRef<GstElement>& balance, GstRef<GstElement>& gamma,
                             GstElement* toBgrx);
    // The picture values to the elements and the converters; adjustMutex_ held.
    void applyPicture(GstElement* balance, GstElement* gamma, GstElement* toBgrx);
    static GstPadProbeReturn onPictureCaps(GstPad* pad, GstPadProbeInfo* info, gpointer self);
    static GstPadProbeReturn onPictureEntering(GstPad* pad, GstPadProbeInfo* info, gpointer self);
    void storeSample(GstRef<GstSample> sample);  // streaming thread
    void readNativeSize();
    void notifyPane(GstMessageType type);
    void switchCaptionMergeOff();

    // Streaming threads: pad-added and the appsink callbacks.
    std::atomic<bool> videoLinked_{false};
    std::atomic<GstElement*> volume_{nullptr};     // owned by the pipeline
    std::atomic<GstElement*> equalizer_{nullptr};  // owned by the pipeline
    std::atomic<GstElement*> balance_{nullptr};    // owned by the pipeline
    std::atomic<GstElement*> gamma_{nullptr};      // owned by the pipeline
    // Guards adjustments_, the adjusting of the elements above and below and the converter's
    // share, so that a branch made on a streaming thread and a change from the UI thread cannot
    // miss one another.
    mutable std::mutex adjustMutex_;
    MediaAdjustments adjustments_;
    GstElement* toBgrx_ = nullptr;  // ztbgrxconvert of filter mode, owned by the pipeline
    bool yuvPictures_ = true;       // the pictures leaving the elements are YUV (from their caps)
    // What the converter applies: ztbgrxconvert's in filter mode, else handed to the pane with
    // each picture (BGRx pictures ignore it).
    ColourAdjust converterAdjust_;
    // converterAdjust_ as it was when the picture now passing the elements entered them.
    ColourAdjust passingAdjust_;
    std::atomic<double> linearVolume_{1.0};  // applied to a sound branch made later
    std::atomic<bool> framePending_{false};  // a UM_FRAME_READY is on its way
    std::mutex frameMutex_;                  // guards pendingSample_, pendingAdjust_
    GstRef<GstSample> pendingSample_;        // newest picture
    ColourAdjust pendingAdjust_;             // the converter's share when it arrived

    // UI thread.
    GstElement* appsink_ = nullptr;      // owned by the pipeline
    GstRef<GstElement> captionElement_;  // ours, and the pipeline's too once added
    GstRef<GstTagList> tags_;            // merged tags of all streams
    qint64 lastFramePts_ = -1;
    // Filter mode: two images of the video's size. The element reads one in place while the
    // other is drawn, so no frame shows a half-drawn caption; an image is drawn again only after
    // the element has been handed the other one (then it never reads the old one again).
    std::array<captions::CaptionImage, 2> captionImages_;
    int mergedImage_ = -1;  // index of the image the element reads, -1 while the merge is off
    // Destroyed first: stopping it ends the streaming threads that touch the members above.
    std::unique_ptr<MediaPipeline> pipeline_;
};

}  // namespace zt
