/*
 * Builds the general page from a fixed table of ten switches, each tied to a setting id and a
 * label. The constructor creates one checkbox per table row, hides the rows marked invisible and
 * loads their state with reload. A user click runs save, which writes every switch to the store
 * and then calls publish. publish copies every value into PlayerSettings and signals only when the
 * always-on-top value changed.
 */
#include "player/config/config_page1_wnd.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "player/core/settings_store.h"

namespace zt {

namespace {

struct Switch {
    SettingId id;
    const char* label;  // UTF-8
    bool visible;
};

// Index i here matches boxes_[i]; switchBox, reload, publish and save all rely on that order.
// ListRandom is built but hidden, so save rewrites whatever value reload loaded for it.
constexpr Switch kSwitches[ConfigPage1Wnd::kSwitchCount] = {
    {SettingId::AllTop, "항상 위에 표시", true},
    {SettingId::PlayTop, "재생할 때 항상 위에 표시", true},
    {SettingId::ShowCaption, "재생할 때 자막 보이기", true},
    {SettingId::PlayFull, "재생할 때 전체화면으로 전환", true},
    {SettingId::MultiExec, "여러 개의 진타로 실행 허용", true},
    {SettingId::LoadTray, "알림 영역에 아이콘 표시", true},
    {SettingId::ShowTip, "풍선 도움말 보이기", true},
    {SettingId::ListRepeat, "재생목록 반복", true},
    {SettingId::ListRandom, "재생목록 무작위 재생", false},
    {SettingId::UpdateCheck, "시작할 때 새 버전 확인", true},
};

}  // namespace

ConfigPage1Wnd::ConfigPage1Wnd(const SettingsStore& store, PlayerSettings& settings,
                               QWidget* parent)
    : QWidget(parent), store_(store), settings_(settings) {
    auto* layout = new QVBoxLayout(this);
    for (size_t i = 0; i < kSwitchCount; ++i) {
        boxes_[i] = new QCheckBox(QString::fromUtf8(kSwitches[i].label), this);
        boxes_[i]->setVisible(kSwitches[i].visible);
        layout->addWidget(boxes_[i]);
        // clicked: user changes only, not the reloads.
        connect(boxes_[i], &QCheckBox::clicked, this, &ConfigPage1Wnd::save);
    }
    layout->addStretch();
    reload();
}

QCheckBox* ConfigPage1Wnd::switchBox(SettingId id) const {
    for (size_t i = 0; i < kSwitchCount; ++i) {
        if (kSwitches[i].id == id) {
            return boxes_[i];
        }
    }
    return nullptr;
}

void ConfigPage1Wnd::reload() {
    for (size_t i = 0; i < kSwitchCount; ++i) {
        boxes_[i]->setChecked(store_.readShownInt(kSwitches[i].id) != 0);
    }
}

void ConfigPage1Wnd::publish() {
    // Taken before the loop so that a change can be detected; e.g. 0 before and 1 after emits
    // alwaysOnTopChanged(true).
    const int wasOnTop = settings_.alwaysOnTop;
    for (size_t i = 0; i < kSwitchCount; ++i) {
        storeInSettings(settings_, kSwitches[i].id, boxes_[i]->isChecked() ? "1" : "0");
    }
    if (settings_.alwaysOnTop != wasOnTop) {
        emit alwaysOnTopChanged(settings_.alwaysOnTop != 0);
    }
}

void ConfigPage1Wnd::save() {
    for (size_t i = 0; i < kSwitchCount; ++i) {
        store_.writeInt(kSwitches[i].id, boxes_[i]->isChecked() ? 1 : 0);
    }
    publish();
}

}  // namespace zt
