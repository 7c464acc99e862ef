// The configuration dialog "환경설정 v1.0.6b": a category list on the left, the page group of the
// chosen category on the right, "초기화" (reset the shown group) and "닫기". The pages edit the
// settings files directly and store the values used at run time into the main window's
// PlayerSettings; the signals tell the window what it must apply itself.
//
// The pages of "파일 연결", "소리", "영상" and "타루보" come from their own parts through addPage;
// a category without pages shows an empty placeholder.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "player/core/player_settings.h"

class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace zt {

class ConfigPage1Wnd;
class ConfigPage2Wnd;
class ConfigPage3Wnd;
class ConfigPage4Wnd;
class SettingsStore;

// In list order.
enum class ConfigCategory { General, Caption, Sound, Video, Taluvo };
inline constexpr int kConfigCategoryCount = 5;

class ConfigDialog : public QDialog {
    Q_OBJECT
  public:
    // `store` and `settings` must outlive the dialog (both belong to the main window).
    ConfigDialog(const SettingsStore& store, PlayerSettings& settings, QWidget* parent = nullptr);
    ~ConfigDialog() override;

    // Adds `page` (the dialog takes it over) as a tab of `category`. `onReset` runs when
    // "초기화" is pressed while the category is shown, after the category's own reset.
    void addPage(ConfigCategory category, QWidget* page, const QString& caption,
                 std::function<void()> onReset = {});

    void showCategory(ConfigCategory category);
    ConfigCategory currentCategory() const;
    // "초기화" of the shown category.
    void resetCurrentCategory();

    QListWidget* categoryList() const { return categories_; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* closeButton() const { return close_; }
    QTabWidget* categoryTabs(ConfigCategory category) const;
    ConfigPage1Wnd* generalPage() const { return page1_; }
    ConfigPage2Wnd* captionPage() const { return page2_; }
    ConfigPage3Wnd* remoteCaptionPage() const { return page3_; }
    ConfigPage4Wnd* serverPage() const { return page4_; }

  signals:
    void alwaysOnTopChanged(bool on);
    void captionLanguageChanged(int language);
    void remoteCaptionStyleChanged();

  private:
    struct Group {
        QTabWidget* tabs = nullptr;
        std::vector<std::function<void()>> resets;
    };

    void showGroup(int row);

    const SettingsStore& store_;
    QListWidget* categories_;
    QStackedWidget* stack_;
    QWidget* placeholder_;
    QPushButton* reset_;
    QPushButton* close_;
    std::array<Group, kConfigCategoryCount> groups_;
    ConfigPage1Wnd* page1_;
    ConfigPage4Wnd* page4_;
    ConfigPage2Wnd* page2_;
    ConfigPage3Wnd* page3_;
};

}  // namespace zt
