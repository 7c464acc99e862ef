/*
 * Sets up GStreamer once per process, builds the audio sink, turns paths into URIs and wraps one
 * pipeline whose bus is read by a sync handler on the posting thread. That handler queues the kept
 * message types under mutex_, wakes arrived_ and calls notify_; it drops every other type. The UI
 * thread normally takes the queue with drain(). While preroll() waits, waiting_ makes drain()
 * return nothing, and preroll scans the queue itself for an ERROR or the pipeline's own
 * ASYNC_DONE. A failed preroll leaves the pipeline in NULL.
 */
#include "player/playback/media_pipeline.h"

#include <malloc.h>

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>

#include "platform/paths.h"
#include "player/playback/bgrx_convert.h"
#include "player/playback/playback_log.h"

namespace zt {

namespace {

// The messages worth handing to the UI thread; all others are dropped on the spot so that the
// bus never grows.
constexpr GstMessageType kKeptMessages = GstMessageType(
    GST_MESSAGE_EOS | GST_MESSAGE_ERROR | GST_MESSAGE_WARNING | GST_MESSAGE_ASYNC_DONE |
    GST_MESSAGE_TAG | GST_MESSAGE_ELEMENT | GST_MESSAGE_BUFFERING | GST_MESSAGE_DURATION_CHANGED |
    GST_MESSAGE_LATENCY | GST_MESSAGE_CLOCK_LOST);

}  // namespace

void ensureMediaFramework() {
    // A function-local static is initialised once, even with concurrent callers, so the tuning,
    // gst_init and the plug-in scan run only on the first call.
    static const bool ready = [] {
        // Decoded pictures are allocations of megabytes made and freed thirty times a second on
        // the streaming threads. Keep freed memory mapped instead of returning it to the system
        // and faulting every page of it in again for the next picture.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        // Blocks under 32 MB come from the heap instead of their own mappings, and the heap is
        // only trimmed once 64 MB lie free at its top, so several pictures' worth stays reusable.
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        gst_init(nullptr, nullptr);
        const std::string folder = platform::pathToUtf8(platform::programPath("gstreamer-1.0"));
        // The scan runs after gst_init, so elements in the program's folder resolve by name
        // alongside the system plug-ins.
        gst_registry_scan_path(gst_registry_get(), folder.c_str());
        registerBgrxConvert();
        return true;
    }();
    (void)ready;
}

GstRef<GstElement> makeAudioSink() {
    // A value of only whitespace counts as unset after trimming.
    const QByteArray configured = qgetenv("ZINTARO_AUDIO_SINK").trimmed();
    const QByteArray description = configured.isEmpty() ? "autoaudiosink" : configured;
    GError* error = nullptr;
    GstRef<GstElement> sink =
        sinkRef(gst_parse_bin_from_description(description.constData(), TRUE, &error));
    if (error) {
        qCWarning(lcPlayback, "audio sink \"%s\": %s", description.constData(), error->message);
        g_error_free(error);
        // Any element parse returned alongside the error is released with `sink`. A configured
        // description falls back to the default, while a failing default gives null without
        // retrying it.
        return description == "autoaudiosink"
                   ? nullptr
                   : sinkRef(gst_element_factory_make("autoaudiosink", nullptr));
    }
    return sink;
}

QString mediaUri(const QString& path) {
    if (gst_uri_is_valid(path.toUtf8().constData())) {
        return path;
    }
    GError* error = nullptr;
    gchar* uri = gst_filename_to_uri(path.toUtf8().constData(), &error);
    // When conversion fails, the raw path is returned as it came.
    if (!uri) {
        g_clear_error(&error);
        return path;
    }
    const QString result = QString::fromUtf8(uri);
    g_free(uri);
    return result;
}

QString padMediaType(GstPad* pad) {
    // Current caps exist only after negotiation. Before that, the query gives what the pad could
    // produce, and the first structure's name is used.
    GstRef<GstCaps> caps(gst_pad_get_current_caps(pad));
    if (!caps) {
        caps.reset(gst_pad_query_caps(pad, nullptr));
    }
    if (!caps || gst_caps_get_size(caps.get()) == 0) {
        return {};
    }
    return QString::fromUtf8(gst_structure_get_name(gst_caps_get_structure(caps.get(), 0)));
}

QString messageText(GstMessage* message) {
    GError* error = nullptr;
    gchar* debug = nullptr;
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        gst_message_parse_error(message, &error, &debug);
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_WARNING) {
        gst_message_parse_warning(message, &error, &debug);
    } else {
        return {};
    }
    // A parsed message without an error gives ""; the debug string is always discarded.
    const QString text = QString::fromUtf8(error ? error->message : "");
    g_clear_error(&error);
    g_free(debug);
    return text;
}

void mergeTags(GstRef<GstTagList>& tags, GstMessage* tagMessage) {
    GstTagList* parsed = nullptr;
    gst_message_parse_tag(tagMessage, &parsed);
    // Parsing hands over a reference, and `arrived` releases it on return.
    const GstRef<GstTagList> arrived(parsed);
    // The merge yields a new list, and `reset` releases the old one. With KEEP, values already in
    // `tags` win over newly arrived ones for the same tag.
    tags.reset(gst_tag_list_merge(tags.get(), arrived.get(), GST_TAG_MERGE_KEEP));
}

MediaPipeline::MediaPipeline(std::function<void(GstMessageType)> notify)
    : pipeline_(sinkRef(gst_pipeline_new(nullptr))), notify_(std::move(notify)) {
    // The handler runs on whichever thread posts and gets `this` as its data, so the destructor
    // must remove it.
    const GstRef<GstBus> bus(gst_element_get_bus(pipeline_.get()));
    gst_bus_set_sync_handler(bus.get(), &MediaPipeline::onSyncMessage, this, nullptr);
}

// The queued messages and then the pipeline go with the members.
MediaPipeline::~MediaPipeline() {
    // Going to NULL first stops the streaming threads, so no handler call can race the handler's
    // removal or the members' destruction.
    gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
    const GstRef<GstBus> bus(gst_element_get_bus(pipeline_.get()));
    gst_bus_set_sync_handler(bus.get(), nullptr, nullptr, nullptr);
}

// Every message ends here (GST_BUS_DROP), and a handler that drops a message owns its
// reference: the queue takes it, or it goes at once. (A dropped message left unreleased keeps its
// source element, and through it the whole graph, alive after the pipeline was destroyed.)
GstBusSyncReply MediaPipeline::onSyncMessage(GstBus*, GstMessage* message, gpointer data) {
    auto* self = static_cast<MediaPipeline*>(data);
    // Both the kept and the dropped paths return GST_BUS_DROP, so the handler owns the reference:
    // the queue keeps it, or `owned` releases it at once.
    GstRef<GstMessage> owned(message);
    const GstMessageType type = GST_MESSAGE_TYPE(message);
    // Each GstMessageType is a single bit, so one AND with the combined mask tests membership.
    if (!(type & kKeptMessages)) {
        return GST_BUS_DROP;
    }
    {
        std::lock_guard lock(self->mutex_);
        self->queue_.push_back(std::move(owned));
    }
    // notify_ runs outside the lock, so a callback that posts work never holds mutex_.
    self->arrived_.notify_all();
    if (self->notify_) {
        self->notify_(type);
    }
    return GST_BUS_DROP;
}

bool MediaPipeline::takeWaitResult(Outcome& outcome) {
    // Oldest first. Only an ERROR from any element, or an ASYNC_DONE posted by the pipeline
    // itself, ends the wait, and only that message is erased. ASYNC_DONE from child elements and
    // all other messages stay for drain().
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        GstMessage* message = it->get();
        const GstMessageType type = GST_MESSAGE_TYPE(message);
        const bool fromPipeline = GST_MESSAGE_SRC(message) == GST_OBJECT(pipeline_.get());
        if (type == GST_MESSAGE_ERROR) {
            outcome = {false, messageText(message)};
        } else if (type == GST_MESSAGE_ASYNC_DONE && fromPipeline) {
            outcome = {true, {}};
        } else {
            continue;
        }
        queue_.erase(it);
        return true;
    }
    return false;
}

MediaPipeline::Outcome MediaPipeline::preroll(int timeoutMs) {
    {
        std::lock_guard lock(mutex_);
        // Set before the state change, so drain() cannot take an answer posted during the change
        // itself.
        waiting_ = true;
    }
    const GstStateChangeReturn ret = gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED);
    // SUCCESS and NO_PREROLL skip the loop and keep ok true.
    Outcome outcome{ret != GST_STATE_CHANGE_FAILURE, {}};
    QElapsedTimer clock;
    clock.start();
    // FAILURE also enters the loop, so an ERROR already queued supplies its text; otherwise the
    // text is "state change failed" with ok already false.
    while (ret == GST_STATE_CHANGE_ASYNC || ret == GST_STATE_CHANGE_FAILURE) {
        {
            std::unique_lock lock(mutex_);
            if (takeWaitResult(outcome)) {
                break;
            }
            if (ret == GST_STATE_CHANGE_FAILURE) {
                outcome.error = QStringLiteral("state change failed");
                break;
            }
            // The timeout is checked only between waits of at most 10 ms. With timeoutMs 5000, the
            // wait ends soon after 5010 ms plus the time spent on event processing.
            if (clock.elapsed() >= timeoutMs) {
                outcome = {false, QStringLiteral("timed out after %1 ms").arg(timeoutMs)};
                break;
            }
            arrived_.wait_for(lock, std::chrono::milliseconds(10));
        }
        // Events run without the lock held. A drain() they trigger returns empty because waiting_
        // is set. Without an application object, the loop only waits.
        if (QCoreApplication::instance()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    {
        std::lock_guard lock(mutex_);
        waiting_ = false;
    }
    // Any failure, a timeout included, stops the streaming threads before the caller sees the
    // outcome.
    if (!outcome.ok) {
        setNull();
    }
    return outcome;
}

void MediaPipeline::setPlaying() {
    gst_element_set_state(pipeline_.get(), GST_STATE_PLAYING);
}

void MediaPipeline::setPaused() {
    gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED);
}

void MediaPipeline::setNull() {
    gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
}

qint64 MediaPipeline::positionNs() const {
    gint64 position = -1;
    // The query fails before preroll or when the position cannot be known, giving -1.
    if (!gst_element_query_position(pipeline_.get(), GST_FORMAT_TIME, &position)) {
        return -1;
    }
    return position;
}

qint64 MediaPipeline::durationNs() const {
    gint64 duration = -1;
    if (!gst_element_query_duration(pipeline_.get(), GST_FORMAT_TIME, &duration)) {
        return -1;
    }
    return duration;
}

bool MediaPipeline::seekNs(qint64 positionNs) {
    // FLUSH discards queued data so the seek takes effect at once. KEY_UNIT with SNAP_NEAREST
    // lands on the nearest key frame, so the position reached may differ from the one asked for.
    const auto flags =
        GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT | GST_SEEK_FLAG_SNAP_NEAREST);
    return gst_element_seek_simple(pipeline_.get(), GST_FORMAT_TIME, flags,
                                   std::max<qint64>(0, positionNs));
}

std::vector<GstRef<GstMessage>> MediaPipeline::drain() {
    std::deque<GstRef<GstMessage>> taken;
    {
        std::lock_guard lock(mutex_);
        // The queue is left intact, so the first drain after preroll gets everything posted
        // meanwhile.
        if (waiting_) {
            return {};
        }
        // Swapping under the lock keeps the critical section short; the conversion to a vector
        // happens after it is released.
        taken.swap(queue_);
    }
    return {std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end())};
}

}  // namespace zt
