#include "player/phone/phone_settings.h"

#include "player/core/settings_store.h"

namespace zt {

namespace {

// At most `bytes` bytes, cut at a character boundary.
QString cut(const std::string& text, int bytes) {
    QByteArray utf8 = QByteArray::fromStdString(text);
    if (utf8.size() > bytes) {
        utf8.truncate(bytes);
        while (!utf8.isEmpty() && (uint8_t(utf8.back()) & 0xC0) == 0x80) {
            utf8.chop(1);
        }
        if (!utf8.isEmpty() && (uint8_t(utf8.back()) & 0x80)) {
            utf8.chop(1);  // a lead byte whose continuation was cut
        }
    }
    return QString::fromUtf8(utf8);
}

}  // namespace

PhoneSettings PhoneSettings::load(const SettingsStore& store) {
    PhoneSettings s;
    s.taluvoNumber = cut(store.readText(SettingId::Taluvo), kNumberBytes);
    s.taluvo070 = cut(store.readText(SettingId::Taluvo070), kNumberBytes);
    s.agentAddress = cut(store.readText(SettingId::AgentServer), kAgentBytes);
    return s;
}

}  // namespace zt
