// The main window's places that forward to parts of their own: the video phone (PhoneFront).
// A channel entry of the play list is not handed to the portal yet: it says so on the status
// line.
#include "player/core/main_window.h"

#include "player/phone/phone_front.h"
#include "player/portal/portal_panels.h"

namespace zt {

namespace {
const QString kSystem = QStringLiteral("시스템");
const QString kNotYet = QStringLiteral("준비 중인 기능입니다.");
}  // namespace

void MainWindow::playPortalChannel(const QString&) {
    showStatusMessage(kSystem, kNotYet);
}
void MainWindow::closeExtendedView() {
    extendedViewOpen_ = false;
}
PhoneFront& MainWindow::phone() {
    if (!phone_) {
        PhoneFront::Context context{
            *store_, *this, [this] { return lists_.get(); },
            [this] { return QString::fromStdString(settings_.player.portalHost); },
            [this](const QString& userId) {
                settings_.player.userId = userId.toStdString();
                if (portal_) {
                    PortalAddress address = portal_->portal();
                    address.userId = userId;
                    portal_->setPortal(std::move(address));
                }
            }};
        phone_ = std::make_unique<PhoneFront>(std::move(context), options_.programFolder);
    }
    return *phone_;
}

}  // namespace zt
