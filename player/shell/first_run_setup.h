// The start-up part of the file associations, run early on every start: the two network
// preferences of the media-player settings in the user hive, and the registration of every
// file type once, on the first start (EXTENSION/APPLY 0).
#pragma once

namespace zt {

class FileAssociations;
class SettingsStore;

struct FirstRunResult {
    bool preferencesSet = false;  // UseTCP/UseUDP were written
    bool registered = false;      // the first-run registration ran
};

FirstRunResult firstRunSetup(const SettingsStore& store, FileAssociations& associations);

}  // namespace zt
