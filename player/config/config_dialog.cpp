/*
 * Holds the configuration pages in a category list beside a stack of tab widgets, one per
 * category, plus a placeholder shown for categories with no tabs. Pages are created in the
 * constructor and added with addPage, which may also register a reset callback. The 초기화 button
 * resets the stored options of the current category, reloads and republishes its built-in pages,
 * then runs that category's callbacks.
 */
#include "player/config/config_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "player/config/config_page1_wnd.h"
#include "player/config/config_page2_wnd.h"
#include "player/config/config_page3_wnd.h"
#include "player/config/config_page4_wnd.h"
#include "player/core/settings_store.h"

#ifndef ZT_PLAYER_VERSION
// Used when the build defines no version, giving the title 환경설정 v1.0.6b.
#define ZT_PLAYER_VERSION "1.0.6"
#endif

namespace zt {

namespace {

// Indexed by category, so the order must match ConfigCategory and the list rows.
const char* const kCategoryNames[kConfigCategoryCount] = {"일반", "자막", "소리", "영상", "타루보"};

}  // namespace

ConfigDialog::ConfigDialog(const SettingsStore& store, PlayerSettings& settings, QWidget* parent)
    : QDialog(parent),
      store_(store),
      categories_(new QListWidget(this)),
      stack_(new QStackedWidget(this)),
      placeholder_(new QWidget(stack_)),
      reset_(new QPushButton(QStringLiteral("초기화"), this)),
      close_(new QPushButton(QStringLiteral("닫기"), this)),
      page1_(new ConfigPage1Wnd(store, settings)),
      page4_(new ConfigPage4Wnd(store, settings)),
      page2_(new ConfigPage2Wnd(store, settings)),
      page3_(new ConfigPage3Wnd(store, settings)) {
    setWindowTitle(QStringLiteral("환경설정 v") + QStringLiteral(ZT_PLAYER_VERSION) +
                   QStringLiteral("b"));
    // The placeholder goes into the stack before any group's tabs.
    stack_->addWidget(placeholder_);
    for (int i = 0; i < kConfigCategoryCount; ++i) {
        categories_->addItem(QString::fromUtf8(kCategoryNames[i]));
        groups_[i].tabs = new QTabWidget(stack_);
        stack_->addWidget(groups_[i].tabs);
    }
    categories_->setFixedWidth(110);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(reset_);
    buttons->addWidget(close_);
    auto* body = new QHBoxLayout;
    body->addWidget(categories_);
    body->addWidget(stack_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    addPage(ConfigCategory::General, page1_, QStringLiteral("일반"));
    addPage(ConfigCategory::General, page4_, QStringLiteral("서버설정"));
    addPage(ConfigCategory::Caption, page2_, QStringLiteral("일반자막"));
    addPage(ConfigCategory::Caption, page3_, QStringLiteral("원격자막"));

    connect(page1_, &ConfigPage1Wnd::alwaysOnTopChanged, this, &ConfigDialog::alwaysOnTopChanged);
    connect(page4_, &ConfigPage4Wnd::captionLanguageChanged, this,
            &ConfigDialog::captionLanguageChanged);
    connect(page3_, &ConfigPage3Wnd::remoteCaptionStyleChanged, this,
            &ConfigDialog::remoteCaptionStyleChanged);
    connect(categories_, &QListWidget::currentRowChanged, this, &ConfigDialog::showGroup);
    connect(reset_, &QPushButton::clicked, this, &ConfigDialog::resetCurrentCategory);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    resize(560, 420);
    showCategory(ConfigCategory::General);
}

ConfigDialog::~ConfigDialog() = default;

void ConfigDialog::addPage(ConfigCategory category, QWidget* page, const QString& caption,
                           std::function<void()> onReset) {
    // Callbacks collect per category and run in the order added, after the built-in reset.
    Group& group = groups_[size_t(category)];
    group.tabs->addTab(page, caption);
    if (onReset) {
        group.resets.push_back(std::move(onReset));
    }
    // Re-showing swaps the placeholder for the tabs when the category on screen had none before.
    if (currentCategory() == category) {
        showGroup(int(category));
    }
}

QTabWidget* ConfigDialog::categoryTabs(ConfigCategory category) const {
    return groups_[size_t(category)].tabs;
}

void ConfigDialog::showCategory(ConfigCategory category) {
    // setCurrentRow emits no signal when the row is already current, so the group is also shown
    // directly.
    categories_->setCurrentRow(int(category));
    showGroup(int(category));
}

ConfigCategory ConfigDialog::currentCategory() const {
    const int row = categories_->currentRow();
    // With no row selected, General is assumed.
    return row < 0 ? ConfigCategory::General : ConfigCategory(row);
}

void ConfigDialog::showGroup(int row) {
    if (row < 0 || row >= kConfigCategoryCount) {
        return;
    }
    QTabWidget* tabs = groups_[size_t(row)].tabs;
    // A category without tabs shows the placeholder.
    stack_->setCurrentWidget(tabs->count() > 0 ? static_cast<QWidget*>(tabs) : placeholder_);
}

void ConfigDialog::resetCurrentCategory() {
    const ConfigCategory category = currentCategory();
    switch (category) {
        case ConfigCategory::General:
            // The store is reset before the reload so the page reads the defaults, and publish
            // follows the reload so it sends out the values just loaded.
            resetGeneralOptions(store_);
            page1_->reload();
            page1_->publish();
            break;
        case ConfigCategory::Caption:
            resetCaptionOptions(store_);
            page2_->reload();
            page3_->reload();
            page2_->publish();
            page3_->publish();
            break;
        default:
            break;  // the pages of these categories reset themselves
    }
    // Runs for every category, including the two handled above.
    for (const auto& reset : groups_[size_t(category)].resets) {
        reset();
    }
}

}  // namespace zt
