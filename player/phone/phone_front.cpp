/*
 * Connects the phone pieces to the player. The constructor loads the phone settings and opens the
 * engine library. The number service answers copy-data messages by looking numbers up through a
 * short-lived NumberAssignment, and the information page triggers a full assignment. Every portal
 * request needs the program's list loader; while there is none, look-ups and assignments return
 * nullopt. Title searches over top-level windows find and close the separate phone program.
 */
#include "player/phone/phone_front.h"

#include <QEventLoop>
#include <QTimer>

#include "platform/local_channel.h"
#include "platform/message_box.h"
#include "platform/x11_windows.h"
#include "player/config/config_dialog.h"
#include "player/core/player_settings.h"
#include "player/core/settings_store.h"
#include "player/phone/cam_user_info_page.h"
#include "player/phone/number_assignment.h"
#include "player/portal/bridge/xml_list_loader.h"

namespace zt {

namespace {

const char* const kNotice =
    "안녕하세요!! 진타로지기입니다.\n\n타루보(TALUVO)을 보다 더 향상된 기능으로 고객과 만나고자 "
    "개선중입니다.\n\n불편을 드려 죄송하며, 다음버젼의 타루보을 기대해 주세요.!!!";

// Waits on the user-interface thread without taking user input.
void waitOnUiThread(int ms) {
    // A local event loop keeps timers and painting running for ms milliseconds while holding back
    // keyboard and mouse input, so no user action starts during the wait.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

PhoneFront::PhoneFront(Context context, const std::filesystem::path& programFolder)
    : c_(std::move(context)),
      settings_(PhoneSettings::load(c_.store)),
      numbers_([this](const QString& userId) { return lookUp(userId); }) {
    engine_.load(programFolder);
}

void PhoneFront::showNotice(QWidget* parent) {
    platform::messageBox(parent, QString::fromUtf8(kNotice), QStringLiteral("정보"),
                         platform::MessageIcon::Information);
}

intptr_t PhoneFront::copyDataReceived(const platform::Message& message) {
    // lParam carries a pointer to the copy data. A null pointer, or a code the service does not
    // answer, returns 0 so the message falls to the default handling.
    const auto* data = reinterpret_cast<const platform::CopyData*>(message.lParam);
    if (!data) {
        return 0;
    }
    const auto reply = numbers_.answer(data->code, data->bytes);
    if (!reply) {
        return 0;
    }
    // The reply callback may be absent; the request still counts as handled and returns 1.
    if (data->reply) {
        data->reply(reply->code, reply->text);
    }
    return 1;
}

QString PhoneFront::portalHost() const {
    return QString::fromStdString(c_.player.portalHost);
}

void PhoneFront::setUserId(const QString& userId) {
    c_.player.userId = userId.toStdString();
    if (c_.userIdChanged) {
        c_.userIdChanged(userId);
    }
}

std::optional<QString> PhoneFront::lookUp(const QString& userId) {
    XmlListLoader* lists = c_.lists();
    if (!lists) {
        return std::nullopt;
    }
    // Only numberOf is used here, and it calls none of the three callbacks, so they stay empty.
    NumberAssignment lookup({c_.pages, *lists, portalHost(), {}, {}, {}});
    return lookup.numberOf(userId);
}

std::optional<QString> PhoneFront::assignNumber() {
    XmlListLoader* lists = c_.lists();
    if (!lists) {
        return std::nullopt;
    }
    NumberAssignment assignment({c_.pages, *lists, portalHost(),
                                 [this](const QString& userId) { setUserId(userId); },
                                 [this](const QString& number) {
                                     c_.store.writeText(SettingId::Taluvo, number.toStdString());
                                 },
                                 waitOnUiThread});
    return assignment.assign();
}

CamUserInfoPage* PhoneFront::createInfoPage(QWidget* parent) {
    return new CamUserInfoPage(
        settings_, [this] { return assignNumber(); }, parent);
}

void PhoneFront::addInfoPage(ConfigDialog& dialog) {
    dialog.addPage(ConfigCategory::Taluvo, createInfoPage(), QStringLiteral("정보"));
}

bool PhoneFront::taluvoRunning() {
    return platform::topLevelWindowExists(kTaluvoTitle);
}

void PhoneFront::closeTaluvo() {
    platform::closeTopLevelWindows(kTaluvoTitle);
}

}  // namespace zt
