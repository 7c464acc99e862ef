/*
 * Forwards each Player property read and method call from the bus to the owning MprisService, and
 * passes the service's seeked signal on as the interface's Seeked signal.
 */
#include "player/shell/mpris_player_adaptor.h"

#include "player/shell/mpris_service.h"

namespace zt {

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), service_(service) {
    // Because the connection is made at construction, every jump that the service's refresh
    // detects reaches bus clients through this adaptor's signal.
    connect(service, &MprisService::seeked, this, &MprisPlayerAdaptor::Seeked);
}

QString MprisPlayerAdaptor::playbackStatus() const {
    return service_->playbackStatus();
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    return service_->metadata();
}

double MprisPlayerAdaptor::volume() const {
    return service_->volume();
}

void MprisPlayerAdaptor::setVolume(double volume) {
    service_->setVolume(volume);
}

qlonglong MprisPlayerAdaptor::position() const {
    // The service builds this value from whole seconds, so it moves in steps of 1000000
    // microseconds.
    return service_->positionUs();
}

bool MprisPlayerAdaptor::canSeek() const {
    // Seeking is offered exactly while something is loaded, which matches the CanSeek value the
    // service sends on changes.
    return service_->loaded();
}

void MprisPlayerAdaptor::Next() {
    service_->next();
}

void MprisPlayerAdaptor::Previous() {
    service_->previous();
}

void MprisPlayerAdaptor::Pause() {
    service_->pause();
}

void MprisPlayerAdaptor::PlayPause() {
    service_->playPause();
}

void MprisPlayerAdaptor::Stop() {
    service_->stop();
}

void MprisPlayerAdaptor::Play() {
    service_->play();
}

void MprisPlayerAdaptor::Seek(qlonglong offset) {
    service_->seek(offset);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
    // The track id is passed through unchanged; the service ignores a call whose id no longer
    // names the loaded item.
    service_->setPosition(trackId, position);
}

void MprisPlayerAdaptor::OpenUri(const QString& uri) {
    service_->openUri(uri);
}

}  // namespace zt
