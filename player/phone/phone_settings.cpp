#include "player/phone/phone_settings.h"

#include "player/core/settings_store.h"

namespace zt {

namespace {

// At most `bytes` bytes, cut at a character boundary: a character the limit falls inside goes
// whole, one that ends at the limit stays.
QString cut(const std::string& text, int bytes) {
    if (text.size() <= size_t(bytes)) {
        return QString::fromStdString(text);
    }
    size_t end = size_t(bytes);  // the first byte beyond the limit
    while (end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80) {
        --end;  // inside a character: back to its first byte
    }
    return QString::fromUtf8(text.data(), qsizetype(end));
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
