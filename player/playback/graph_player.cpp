#include "player/playback/graph_player.h"

#include <QDebug>
#include <QWidget>
#include <array>
#include <vector>

#include <gst/app/gstappsink.h>
#include <gst/pbutils/missing-plugins.h>
#include <gst/video/video.h>

#include "caption_filter/captrel_overlay.h"
#include "platform/message.h"
#include "player/playback/bgrx_convert.h"
#include "player/playback/equalizer_control.h"
#include "player/playback/media_pipeline.h"
#include "player/playback/media_routing.h"
#include "player/playback/pane_messages.h"
#include "player/playback/picture_control.h"
#include "player/playback/playback_log.h"
#include "player/playback/volume_curve.h"

namespace zt {

namespace {

// Lets the decoder hand its own buffers (with their padded rows) straight to the pane: the
// sink takes frames described by a video meta, so no one copies them into a tight layout.
GstPadProbeReturn answerAllocation(GstPad*, GstPadProbeInfo* info, gpointer) {
    GstQuery* query = GST_PAD_PROBE_INFO_QUERY(info);
    if (GST_QUERY_TYPE(query) != GST_QUERY_ALLOCATION) {
        return GST_PAD_PROBE_OK;
    }
    gst_query_add_allocation_meta(query, GST_VIDEO_META_API_TYPE, nullptr);
    return GST_PAD_PROBE_HANDLED;
}

// Pictures up to this many pixels decode on one thread: one core is far faster than real time
// there, and frame threads would cost more in hand-overs (about a tenth of the decoding time) than
// they save. Larger pictures keep the decoder's own choice.
constexpr int kSingleThreadPixels = 1280 * 720;

GstPadProbeReturn chooseDecoderThreads(GstPad* pad, GstPadProbeInfo* info, gpointer) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS) {
        return GST_PAD_PROBE_OK;
    }
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    gint width = 0;
    gint height = 0;
    if (gst_structure_get_int(s, "width", &width) && gst_structure_get_int(s, "height", &height)) {
        const GstRef<GstElement> decoder(gst_pad_get_parent_element(pad));
        if (decoder) {
            const bool small = gint64(width) * height <= kSingleThreadPixels;
            g_object_set(decoder.get(), "max-threads", small ? 1 : 0, nullptr);
        }
    }
    return GST_PAD_PROBE_OK;
}

// Every element the decoding bin makes: the video decoders of the libav family get their thread
// count from the picture size before they open.
void onDeepElementAdded(GstBin*, GstBin*, GstElement* element, gpointer) {
    GObjectClass* klass = G_OBJECT_GET_CLASS(element);
    const gchar* kind =
        gst_element_class_get_metadata(GST_ELEMENT_GET_CLASS(element), GST_ELEMENT_METADATA_KLASS);
    if (!g_object_class_find_property(klass, "max-threads") || !kind || !strstr(kind, "Decoder") ||
        !strstr(kind, "Video")) {
        return;
    }
    const GstRef<GstPad> sink(gst_element_get_static_pad(element, "sink"));
    if (sink) {
        gst_pad_add_probe(sink.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, chooseDecoderThreads,
                          nullptr, nullptr);
    }
}

GstRef<GstElement> makeElement(const char* factory) {
    GstRef<GstElement> element = sinkRef(gst_element_factory_make(factory, nullptr));
    if (!element) {
        qCWarning(lcPlayback, "the element \"%s\" is not installed", factory);
    }
    return element;
}

}  // namespace

GraphPlayer::GraphPlayer(QWidget* ownerPane) : MediaPlayerBase(ownerPane) {
    setFilterCaptions(true);
}

GraphPlayer::~GraphPlayer() {
    close();
}

void GraphPlayer::notifyPane(GstMessageType) {
    platform::post(ownerPane_, UM_GRAPH_EVENT, 0, serial_);
}

bool GraphPlayer::addSpecialFilter() {
    if (!wantsCaptionElement()) {
        return true;
    }
    // The caption element is optional: without it the media plays without captions drawn in.
    captionElement_ = sinkRef(gst_element_factory_make("captrel", "Brivo Caption Filter"));
    static bool told = false;
    if (!captionElement_ && !told) {
        told = true;
        qCInfo(lcPlayback, "caption element \"captrel\" not found; playing without it");
    }
    return true;
}

// The caption images of the video's size, once the element knows it. Without them captions go
// to the overlay window (wantsCaptionWindow); the media plays either way.
bool GraphPlayer::prepareCaptionSurface() {
    mergedImage_ = -1;
    CaptrelCaptionOverlay* overlay = captrel_caption_overlay_from_object(captionElement_.get());
    if (!overlay || !videoLinked_) {
        return true;
    }
    gint width = 0;
    gint height = 0;
    captrel_caption_overlay_get_video_size(overlay, &width, &height);
    for (captions::CaptionImage& image : captionImages_) {
        if (!image.prepare(width, height)) {
            qCInfo(lcPlayback, "no caption image for a %dx%d picture", width, height);
            return true;
        }
        image.setStyle(captionStyle_);
    }
    return true;
}

bool GraphPlayer::drawsCaptionsIntoPicture() const {
    return captrel_caption_overlay_from_object(captionElement_.get()) != nullptr &&
           captionImages_[0].isReady();
}

bool GraphPlayer::wantsCaptionWindow() const {
    return filterCaptions_ && !audioOnly_ && hasVideo() && !drawsCaptionsIntoPicture();
}

const captions::CaptionImage* GraphPlayer::mergedCaptionImage() const {
    return mergedImage_ < 0 ? nullptr : &captionImages_[size_t(mergedImage_)];
}

void GraphPlayer::switchCaptionMergeOff() {
    captrel_caption_overlay_set_overlay_bitmap(
        captrel_caption_overlay_from_object(captionElement_.get()), CAPTREL_CAPTION_KEY_COLOUR,
        nullptr, 0, 0, 0);
    mergedImage_ = -1;
}

// Draws into the image the element does not read and hands that one over; hidden or empty
// captions switch the merge off, so frames pass untouched.
void GraphPlayer::redrawCaption() {
    if (!drawsCaptionsIntoPicture()) {
        MediaPlayerBase::redrawCaption();
        return;
    }
    if (!captionsOn_ || captionText_.isEmpty()) {
        switchCaptionMergeOff();
        return;
    }
    const int next = mergedImage_ == 0 ? 1 : 0;
    captions::CaptionImage& image = captionImages_[size_t(next)];
    image.setStyle(captionStyle_);
    image.redraw({captionText_, captionColourTags_, {}, true, fullScreen_});
    CaptrelCaptionOverlay* overlay = captrel_caption_overlay_from_object(captionElement_.get());
    const QRect rect = image.captionRect();
    captrel_caption_overlay_set_caption_rect(overlay, rect.x(), rect.y(), rect.width(),
                                             image.captionHeight());
    const bool handed = captrel_caption_overlay_set_overlay_bitmap(
        overlay, captions::kCaptionKeyColour, image.pixels(), rect.width(), rect.height(),
        rect.width() * 4);
    mergedImage_ = handed ? next : -1;
}

bool GraphPlayer::open(const QString& path, bool noCaptions) {
    close();
    lastError_.clear();
    buildFailed_ = false;
    ensureMediaFramework();
    rememberPath(path);
    loadCaptions(path, noCaptions);
    pipeline_ = std::make_unique<MediaPipeline>([this](GstMessageType t) { notifyPane(t); });
    const GstRef<GstElement> source = makeElement("uridecodebin");
    if (!source) {
        lastError_ = QStringLiteral("uridecodebin missing");
        buildFailed_ = true;
        pipeline_.reset();
        return false;
    }
    g_object_set(source.get(), "uri", mediaUri(path).toUtf8().constData(), nullptr);
    g_signal_connect(source.get(), "pad-added", G_CALLBACK(&GraphPlayer::onPadAdded), this);
    g_signal_connect(source.get(), "deep-element-added", G_CALLBACK(onDeepElementAdded), nullptr);
    gst_bin_add(pipeline_->bin(), source.get());
    if (!addSpecialFilter()) {
        lastError_ = QStringLiteral("graph building failed");
        close();
        return false;
    }
    const int timeout = isStreamPath(path) ? kStreamPrerollMs : kFilePrerollMs;
    const MediaPipeline::Outcome outcome = pipeline_->preroll(timeout);
    if (outcome.ok && !videoLinked_ && !volume_) {
        lastError_ = QStringLiteral("no playable stream");
    } else if (!outcome.ok) {
        lastError_ = outcome.error;
    }
    if (!lastError_.isEmpty() || !prepareCaptionSurface()) {
        qCInfo(lcPlayback) << "cannot open" << path << ":" << lastError_;
        close();
        return false;
    }
    readNativeSize();
    layoutVideo(false, false, 0);
    return true;
}

void GraphPlayer::onPadAdded(GstElement*, GstPad* pad, gpointer self) {
    static_cast<GraphPlayer*>(self)->linkPad(pad);
}

void GraphPlayer::linkPad(GstPad* pad) {
    const QString name = padMediaType(pad);
    if (name.startsWith(QLatin1String("video/")) && !audioOnly_ && !videoLinked_) {
        videoLinked_ = linkVideo(pad);
    } else if (name.startsWith(QLatin1String("audio/")) && !volume_) {
        linkAudio(pad);
    }
}

bool GraphPlayer::linkVideo(GstPad* pad) {
    // videoconvert only works for formats the pane cannot convert itself (and passes the rest).
    const GstRef<GstElement> convert = makeElement("videoconvert");
    const GstRef<GstElement> toBgrx = captionElement_ ? makeElement("ztbgrxconvert") : nullptr;
    const GstRef<GstElement> sink = makeElement("appsink");
    if (!convert || !sink || (captionElement_ && !toBgrx)) {
        return false;
    }
    const GstRef<GstCaps> caps(rawVideoCaps(captionElement_ ? "BGRx" : kPaneFrameFormats));
    // Two pictures at most wait for the pane; late ones are dropped, not queued.
    g_object_set(sink.get(), "caps", caps.get(), "max-buffers", 2, "drop", TRUE, "sync", TRUE,
                 "qos", TRUE, "max-lateness", gint64(20 * GST_MSECOND), "enable-last-sample", FALSE,
                 nullptr);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = &GraphPlayer::onNewPreroll;
    callbacks.new_sample = &GraphPlayer::onNewSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink.get()), &callbacks, this, nullptr);
    const GstRef<GstPad> sinkPad(gst_element_get_static_pad(sink.get(), "sink"));
    gst_pad_add_probe(sinkPad.get(), GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM, answerAllocation, nullptr,
                      nullptr);

    GstRef<GstElement> balance;
    GstRef<GstElement> gamma;
    if (makePictureElements(balance, gamma, toBgrx.get())) {
        const GstRef<GstPad> entering(gst_element_get_static_pad(balance.get(), "sink"));
        gst_pad_add_probe(entering.get(), GST_PAD_PROBE_TYPE_BUFFER,
                          &GraphPlayer::onPictureEntering, this, nullptr);
        const GstRef<GstPad> adjusted(gst_element_get_static_pad(gamma.get(), "src"));
        gst_pad_add_probe(adjusted.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
                          &GraphPlayer::onPictureCaps, this, nullptr);
    }
    // The chain from the converter to the sink; the bin takes a reference of each.
    std::vector<GstElement*> chain = {convert.get()};
    for (GstElement* e :
         {balance.get(), gamma.get(), toBgrx.get(), captionElement_.get(), sink.get()}) {
        if (e) {
            chain.push_back(e);
        }
    }
    GstBin* bin = pipeline_->bin();
    bool linked = true;
    for (size_t i = 0; i < chain.size(); ++i) {
        gst_bin_add(bin, chain[i]);
        linked = linked && (i == 0 || gst_element_link(chain[i - 1], chain[i]));
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        gst_element_sync_state_with_parent(*it);
    }
    const GstRef<GstPad> input(gst_element_get_static_pad(convert.get(), "sink"));
    linked = linked && gst_pad_link(pad, input.get()) == GST_PAD_LINK_OK;
    if (!linked) {
        qCWarning(lcPlayback, "cannot link the picture branch");
        return false;
    }
    {
        std::lock_guard lock(adjustMutex_);
        // A change that arrived while the branch was made.
        applyPicture(balance.get(), gamma.get(), toBgrx.get());
        balance_ = balance.get();
        gamma_ = gamma.get();
        toBgrx_ = toBgrx.get();
    }
    appsink_ = sink.get();
    return true;
}

bool GraphPlayer::makePictureElements(GstRef<GstElement>& balance, GstRef<GstElement>& gamma,
                                      GstElement* toBgrx) {
    balance = makeElement("videobalance");
    gamma = makeElement("gamma");
    if (!balance || !gamma) {
        balance.reset();
        gamma.reset();
        return false;
    }
    std::lock_guard lock(adjustMutex_);
    applyPicture(balance.get(), gamma.get(), toBgrx);
    return true;
}

void GraphPlayer::applyPicture(GstElement* balance, GstElement* gamma, GstElement* toBgrx) {
    if (!balance) {
        converterAdjust_ = {};  // without the elements the picture goes unadjusted
        return;
    }
    converterAdjust_ = PictureControl(balance, gamma)
                           .apply(adjustments_.pictureOn, adjustments_.picture, yuvPictures_);
    if (toBgrx) {
        setBgrxConvertAdjust(toBgrx, converterAdjust_);
    }
}

// The format the converter will get: BGRx pictures (from an RGB source) are left to the
// elements.
GstPadProbeReturn GraphPlayer::onPictureCaps(GstPad*, GstPadProbeInfo* info, gpointer self) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS) {
        return GST_PAD_PROBE_OK;
    }
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    GstVideoInfo video;
    if (!gst_video_info_from_caps(&video, caps)) {
        return GST_PAD_PROBE_OK;
    }
    auto* player = static_cast<GraphPlayer*>(self);
    std::lock_guard lock(player->adjustMutex_);
    const bool yuv = GST_VIDEO_INFO_IS_YUV(&video);
    if (yuv != player->yuvPictures_) {
        player->yuvPictures_ = yuv;
        player->applyPicture(player->balance_.load(), player->gamma_.load(), player->toBgrx_);
    }
    return GST_PAD_PROBE_OK;
}

// A picture on its way to the elements: the converter's share it will need. No queue lies between
// here and the sink, so the next picture stored is this one, and a change made meanwhile cannot
// give it an element's and the converter's adjustment both, or neither.
GstPadProbeReturn GraphPlayer::onPictureEntering(GstPad*, GstPadProbeInfo*, gpointer self) {
    auto* player = static_cast<GraphPlayer*>(self);
    std::lock_guard lock(player->adjustMutex_);
    player->passingAdjust_ = player->converterAdjust_;
    return GST_PAD_PROBE_OK;
}

void GraphPlayer::setAdjustments(const MediaAdjustments& adjustments) {
    std::lock_guard lock(adjustMutex_);
    adjustments_ = adjustments;
    if (GstElement* eq = equalizer_.load()) {
        EqualizerControl(eq).apply(adjustments.equalizerOn, adjustments.bands);
    }
    applyPicture(balance_.load(), gamma_.load(), toBgrx_);
}

bool GraphPlayer::linkAudio(GstPad* pad) {
    const GstRef<GstElement> convert = makeElement("audioconvert");
    const GstRef<GstElement> resample = makeElement("audioresample");
    const GstRef<GstElement> eq = makeElement("equalizer-nbands");
    const GstRef<GstElement> volume = makeElement("volume");
    const GstRef<GstElement> sink = makeAudioSink();
    if (!convert || !resample || !eq || !volume || !sink) {
        return false;
    }
    EqualizerControl(eq.get()).configure();
    {
        std::lock_guard lock(adjustMutex_);
        EqualizerControl(eq.get()).apply(adjustments_.equalizerOn, adjustments_.bands);
    }
    g_object_set(volume.get(), "volume", linearVolume_.load(), nullptr);
    GstBin* bin = pipeline_->bin();
    gst_bin_add_many(bin, convert.get(), resample.get(), eq.get(), volume.get(), sink.get(),
                     nullptr);
    bool linked = gst_element_link_many(convert.get(), resample.get(), eq.get(), volume.get(),
                                        sink.get(), nullptr);
    for (GstElement* e : {sink.get(), volume.get(), eq.get(), resample.get(), convert.get()}) {
        gst_element_sync_state_with_parent(e);
    }
    const GstRef<GstPad> input(gst_element_get_static_pad(convert.get(), "sink"));
    linked = linked && gst_pad_link(pad, input.get()) == GST_PAD_LINK_OK;
    if (!linked) {
        qCWarning(lcPlayback, "cannot link the sound branch");
        return false;
    }
    {
        std::lock_guard lock(adjustMutex_);
        // A change that arrived since the bands were set above.
        EqualizerControl(eq.get()).apply(adjustments_.equalizerOn, adjustments_.bands);
        equalizer_ = eq.get();
    }
    volume_ = volume.get();
    return true;
}

// appsink hands out references to one sample object of its own, which it changes in place when
// new caps or a new segment arrive (after a seek, a size change); it may do that only while
// nobody else holds that object. The pane keeps its pictures longer than one callback, so it
// gets a sample of its own around the same buffer, caps and segment, and appsink's goes back.
GstRef<GstSample> GraphPlayer::ownSample(GstRef<GstSample> pulled) {
    if (!pulled) {
        return nullptr;
    }
    GstSample* sample = pulled.get();
    return GstRef<GstSample>(gst_sample_new(gst_sample_get_buffer(sample),
                                            gst_sample_get_caps(sample),
                                            gst_sample_get_segment(sample), nullptr));
}

GstFlowReturn GraphPlayer::onNewSample(GstAppSink* sink, gpointer self) {
    static_cast<GraphPlayer*>(self)->storeSample(
        ownSample(GstRef<GstSample>(gst_app_sink_pull_sample(sink))));
    return GST_FLOW_OK;
}

GstFlowReturn GraphPlayer::onNewPreroll(GstAppSink* sink, gpointer self) {
    // Each preroll is a sample made for this call alone: nothing to copy.
    static_cast<GraphPlayer*>(self)->storeSample(
        GstRef<GstSample>(gst_app_sink_pull_preroll(sink)));
    return GST_FLOW_OK;
}

void GraphPlayer::storeSample(GstRef<GstSample> sample) {
    if (!sample) {
        return;
    }
    ColourAdjust adjust;
    {
        std::lock_guard lock(adjustMutex_);
        adjust = passingAdjust_;
    }
    {
        std::lock_guard lock(frameMutex_);
        std::swap(pendingSample_, sample);
        pendingAdjust_ = adjust;
    }
    sample.reset();  // the picture not taken in time, given back outside the lock
    if (!framePending_.exchange(true)) {
        platform::post(ownerPane_, UM_FRAME_READY, 0, serial_);
    }
}

VideoFrame GraphPlayer::takeFrame() {
    framePending_ = false;
    GstRef<GstSample> sample;
    ColourAdjust adjust;
    {
        std::lock_guard lock(frameMutex_);
        std::swap(sample, pendingSample_);
        adjust = pendingAdjust_;
    }
    if (!sample) {
        return {};
    }
    VideoFrame frame = VideoFrame::fromSample(std::move(sample), adjust);
    if (!frame.isNull()) {
        lastFramePts_ = frame.pts();
        lastFrame_ = frame;
    }
    return frame;
}

void GraphPlayer::readNativeSize() {
    if (!appsink_) {
        return;
    }
    const GstRef<GstPad> pad(gst_element_get_static_pad(appsink_, "sink"));
    const GstRef<GstCaps> caps(gst_pad_get_current_caps(pad.get()));
    GstVideoInfo info;
    if (caps && gst_video_info_from_caps(&info, caps.get()) && info.width > 0 && info.height > 0) {
        const int parN = std::max(info.par_n, 1);
        const int parD = std::max(info.par_d, 1);
        nativeWidth_ = int(gint64(info.width) * parN / parD);
        nativeHeight_ = info.height;
    }
}

qint64 GraphPlayer::getDurationMs() {
    const qint64 ns = pipeline_ ? pipeline_->durationNs() : -1;
    return ns > 0 ? ns / 1000000 : 0;
}

qint64 GraphPlayer::getPositionMs() {
    const qint64 ns = pipeline_ ? pipeline_->positionNs() : -1;
    return ns > 0 ? ns / 1000000 : 0;
}

void GraphPlayer::seekToMs(qint64 ms) {
    if (pipeline_) {
        pipeline_->seekNs(ms * 1000000);
    }
}

void GraphPlayer::play() {
    if (!pipeline_) {
        return;
    }
    pipeline_->setPlaying();
    playing_ = true;
}

void GraphPlayer::stop() {
    if (pipeline_ && playing_) {
        pipeline_->setPaused();
    }
    playing_ = false;
}

void GraphPlayer::close() {
    // The pipeline goes first: once the element has left PAUSED it no longer reads the caption
    // image, which may then be redrawn or freed.
    pipeline_.reset();
    mergedImage_ = -1;
    dropCaptions();
    playing_ = false;
    appsink_ = nullptr;
    videoLinked_ = false;
    volume_ = nullptr;
    equalizer_ = nullptr;
    balance_ = nullptr;
    gamma_ = nullptr;
    {
        std::lock_guard lock(adjustMutex_);
        toBgrx_ = nullptr;
        yuvPictures_ = true;
        converterAdjust_ = {};
        passingAdjust_ = {};
    }
    captionElement_.reset();
    {
        std::lock_guard lock(frameMutex_);
        pendingSample_.reset();
    }
    framePending_ = false;
    tags_.reset();
}

void GraphPlayer::togglePause() {
    if (!pipeline_) {
        return;
    }
    if (playing_) {
        pipeline_->setPaused();
    } else {
        pipeline_->setPlaying();
    }
    playing_ = !playing_;
}

QString GraphPlayer::getMediaInfo() {
    QStringList parts;
    gchar* codec = nullptr;
    if (tags_ && gst_tag_list_get_string(tags_.get(), GST_TAG_VIDEO_CODEC, &codec)) {
        parts << QString::fromUtf8(codec);
        g_free(codec);
    }
    if (videoLinked_) {
        parts << QStringLiteral("%1x%2").arg(nativeWidth_).arg(nativeHeight_);
    }
    if (tags_ && gst_tag_list_get_string(tags_.get(), GST_TAG_AUDIO_CODEC, &codec)) {
        parts << QString::fromUtf8(codec);
        g_free(codec);
    }
    return parts.join(QStringLiteral(", "));
}

void GraphPlayer::setVolume(int v) {
    linearVolume_ = centibelsToLinear(volumeToCentibels(v));
    if (GstElement* volume = volume_.load()) {
        g_object_set(volume, "volume", linearVolume_.load(), nullptr);
    }
}

int GraphPlayer::getVolume() {
    GstElement* volume = volume_.load();
    if (!volume) {
        return -10000;
    }
    gdouble linear = 0;
    g_object_get(volume, "volume", &linear, nullptr);
    return centibelsToVolume(linearToCentibels(linear));
}

std::vector<GraphEvent> GraphPlayer::drainEvents() {
    std::vector<GraphEvent> events;
    if (!pipeline_) {
        return events;
    }
    for (const GstRef<GstMessage>& message : pipeline_->drain()) {
        GstMessage* m = message.get();
        switch (GST_MESSAGE_TYPE(m)) {
            case GST_MESSAGE_EOS:
                events.push_back({kEventComplete, {}});
                break;
            case GST_MESSAGE_ERROR:
                events.push_back({kEventErrorAbort, messageText(m)});
                break;
            case GST_MESSAGE_DURATION_CHANGED:
                events.push_back({kEventLengthChanged, {}});
                break;
            case GST_MESSAGE_WARNING:
                qCInfo(lcPlayback) << "warning:" << messageText(m);
                break;
            case GST_MESSAGE_TAG:
                mergeTags(tags_, m);
                break;
            case GST_MESSAGE_BUFFERING: {
                // Network streams: hold the clock while the buffer refills.
                gint percent = 100;
                gst_message_parse_buffering(m, &percent);
                if (playing_) {
                    percent < 100 ? pipeline_->setPaused() : pipeline_->setPlaying();
                }
                break;
            }
            case GST_MESSAGE_LATENCY:
                gst_bin_recalculate_latency(pipeline_->bin());
                break;
            case GST_MESSAGE_CLOCK_LOST:
                if (playing_) {
                    pipeline_->setPaused();
                    pipeline_->setPlaying();
                }
                break;
            case GST_MESSAGE_ELEMENT:
                if (gst_message_has_name(m, "captrel-error")) {
                    const gchar* text =
                        gst_structure_get_string(gst_message_get_structure(m), "text");
                    events.push_back({kEventCaptionError, QString::fromUtf8(text ? text : "")});
                } else if (gst_is_missing_plugin_message(m)) {
                    gchar* what = gst_missing_plugin_message_get_description(m);
                    qCInfo(lcPlayback, "missing plug-in: %s", what);
                    g_free(what);
                }
                break;
            default:
                break;
        }
    }
    return events;
}

}  // namespace zt
