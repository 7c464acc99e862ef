/*
 * Plays one audio stream per open through a pipeline whose decoder hands over pads as it finds
 * them: the first audio pad gets a convert, resample, volume and sink chain. That chain's volume
 * element, published through an atomic, is what open checks after preroll, so a file without
 * usable audio fails. Bus messages are collected by the pipeline and handled in drain, which
 * reports the end of stream and the first error and merges tags for tag().
 */
#include "player/playback/sound_stream.h"

#include <QDebug>

#include "player/playback/media_pipeline.h"
#include "player/playback/playback_log.h"

namespace zt {

namespace {

const char* gstTagFor(const char* name) {
    if (qstrcmp(name, "TITLE") == 0) {
        return GST_TAG_TITLE;
    }
    if (qstrcmp(name, "ARTIST") == 0) {
        return GST_TAG_ARTIST;
    }
    return nullptr;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

QByteArray unescapePercent(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only a '%' followed by two hex digits is decoded. "%C3%A9" gives the two bytes 0xC3
        // 0xA9, while "%G1" or a trailing "%4" is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            out.append(char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.append(text[i]);
        }
    }
    return out;
}

SoundStream::SoundStream(std::function<void(GstMessageType)> notify) : notify_(std::move(notify)) {}

SoundStream::~SoundStream() {
    close();
}

void SoundStream::close() {
    pipeline_.reset();
    volume_ = nullptr;
    tags_.reset();
}

bool SoundStream::open(const QString& path, int timeoutMs) {
    // Drops any previous pipeline first, so its volume element and tags cannot leak into this
    // stream.
    close();
    ensureMediaFramework();
    lastError_.clear();
    pipeline_ = std::make_unique<MediaPipeline>(notify_);
    const GstRef<GstElement> source = sinkRef(gst_element_factory_make("uridecodebin", nullptr));
    if (!source) {
        lastError_ = QStringLiteral("uridecodebin missing");
        close();
        return false;
    }
    g_object_set(source.get(), "uri", mediaUri(path).toUtf8().constData(), nullptr);
    // `this` is passed as callback data, so the stream must outlive the pipeline; close() resets
    // the pipeline before anything else is dropped.
    g_signal_connect(source.get(), "pad-added", G_CALLBACK(&SoundStream::onPadAdded), this);
    gst_bin_add(pipeline_->bin(), source.get());
    const MediaPipeline::Outcome outcome = pipeline_->preroll(timeoutMs);
    // A successful preroll can still have no audio chain, for example in a video-only file or when
    // an element was missing, and that counts as a failure.
    if (!outcome.ok || !volume_) {
        lastError_ = outcome.ok ? QStringLiteral("no sound stream") : outcome.error;
        qCInfo(lcPlayback) << "cannot open sound stream" << path << ":" << lastError_;
        close();
        return false;
    }
    drain(nullptr);  // tags that came with the preroll
    return true;
}

void SoundStream::onPadAdded(GstElement*, GstPad* pad, gpointer data) {
    auto* self = static_cast<SoundStream*>(data);
    // Once an audio chain is linked, later pads are ignored, as are all non-audio pads.
    if (self->volume_ || !padMediaType(pad).startsWith(QLatin1String("audio/"))) {
        return;
    }
    GstBin* bin = self->pipeline_->bin();
    const GstRef<GstElement> convert = sinkRef(gst_element_factory_make("audioconvert", nullptr));
    const GstRef<GstElement> resample = sinkRef(gst_element_factory_make("audioresample", nullptr));
    const GstRef<GstElement> volume = sinkRef(gst_element_factory_make("volume", nullptr));
    const GstRef<GstElement> sink = makeAudioSink();
    // If any element is missing, volume_ stays null and open() reports "no sound stream".
    if (!convert || !resample || !volume || !sink) {
        return;
    }
    // The kept 0..255 level becomes a gain: 128 gives about 0.502.
    g_object_set(volume.get(), "volume", self->level_ / 255.0, nullptr);
    gst_bin_add_many(bin, convert.get(), resample.get(), volume.get(), sink.get(), nullptr);
    bool linked =
        gst_element_link_many(convert.get(), resample.get(), volume.get(), sink.get(), nullptr);
    // Each new element is moved into the pipeline's current state before the decoder pad is
    // linked, sink side first.
    for (GstElement* e : {sink.get(), volume.get(), resample.get(), convert.get()}) {
        gst_element_sync_state_with_parent(e);
    }
    const GstRef<GstPad> input(gst_element_get_static_pad(convert.get(), "sink"));
    linked = linked && gst_pad_link(pad, input.get()) == GST_PAD_LINK_OK;
    if (linked) {
        // Published only after a full link, because open() reads a non-null volume_ as success.
        self->volume_ = volume.get();
    }
}

void SoundStream::play() {
    if (pipeline_) {
        pipeline_->setPlaying();
    }
}

void SoundStream::stop() {
    if (pipeline_) {
        pipeline_->setPaused();
    }
}

qint64 SoundStream::timeMs() const {
    const qint64 ns = pipeline_ ? pipeline_->positionNs() : -1;
    // Positions that are unknown or not positive read as 0 ms; for example 1 500 000 000 ns gives
    // 1500 ms.
    return ns > 0 ? ns / 1000000 : 0;
}

qint64 SoundStream::lengthMs() const {
    const qint64 ns = pipeline_ ? pipeline_->durationNs() : -1;
    return ns > 0 ? ns / 1000000 : 0;
}

void SoundStream::setTimeMs(qint64 ms) {
    if (pipeline_) {
        pipeline_->seekNs(ms * 1000000);
    }
}

void SoundStream::setVolume(int level) {
    // Out-of-range levels are clamped, so 300 gives 255 and -5 gives 0. The value is kept even
    // without an open stream, to be applied to the next chain.
    level_ = std::clamp(level, 0, 255);
    if (GstElement* volume = volume_.load()) {
        g_object_set(volume, "volume", level_ / 255.0, nullptr);
    }
}

int SoundStream::volume() const {
    return level_.load();
}

QString SoundStream::tag(const char* name) {
    const char* gstTag = gstTagFor(name);
    gchar* value = nullptr;
    // Gives an empty text when no tags have arrived yet, when the name is not TITLE or ARTIST, or
    // when the tag is absent.
    if (!tags_ || !gstTag || !gst_tag_list_get_string(tags_.get(), gstTag, &value)) {
        return {};
    }
    // Vorbis comments may carry "%XX" escapes of the bytes of their UTF-8 text.
    const QString text = QString::fromUtf8(unescapePercent(QByteArray(value)));
    g_free(value);
    return text;
}

bool SoundStream::drain(QString* error) {
    bool ended = false;
    if (!pipeline_) {
        return false;
    }
    // Messages are handled in their queued order; if several errors are queued, the last one is
    // what gets reported.
    for (const GstRef<GstMessage>& message : pipeline_->drain()) {
        GstMessage* m = message.get();
        if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS) {
            ended = true;
        } else if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_ERROR && error) {
            *error = messageText(m);
        } else if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_TAG) {
            mergeTags(tags_, m);
        }
    }
    return ended;
}

}  // namespace zt
