// The pages other parts of the player add to the configuration dialog, as one table: category,
// tab caption, how the page is made and what the category's "초기화" does to it.
#pragma once

namespace zt {

class ConfigDialog;
class FileAssociations;
class SettingsStore;
class VideoPane;
struct PlayerSettings;

// What the pages work on; everything outlives the dialog.
struct ConfigPageContext {
    const SettingsStore& store;
    PlayerSettings& settings;
    VideoPane& pane;          // the local playback whose pipeline the adjustment pages drive
    FileAssociations* files;  // the desktop's file types; null leaves their page out
};

void addConfigPages(ConfigDialog& dialog, const ConfigPageContext& context);

}  // namespace zt
