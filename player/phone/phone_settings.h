// The phone's settings, loaded at start with the portal settings; owned by PhoneFront, UI
// thread only. Texts are UTF-8 and cut as the stored fields were sized.
#pragma once

#include <QString>

namespace zt {

class SettingsStore;

struct PhoneSettings {
    static constexpr int kNumberBytes = 63;  // taluvoNumber, taluvo070
    static constexpr int kAgentBytes = 31;   // agentAddress

    QString taluvoNumber;  // system.ini VOIP/TALUVO, or assigned from the portal
    QString taluvo070;     // system.ini VOIP/TALUVO070
    QString agentAddress;  // server.ini VOIP/A_IP (the default agent server when missing)

    static PhoneSettings load(const SettingsStore& store);
};

}  // namespace zt
