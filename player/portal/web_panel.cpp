#include "player/portal/web_panel.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

Q_LOGGING_CATEGORY(lcWebPanel, "zt.portal.webpanel", QtWarningMsg)

namespace zt {

struct WebPanel::Browser {
    QPointer<QWebEngineView> view;  // owned by the parent widget
};

WebPanel::WebPanel(QWidget* parent, int windowId, const QString& name)
    : windowId_(windowId), name_(name), browser_(std::make_unique<Browser>()) {
    auto* view = new QWebEngineView(parent);
    view->setObjectName(name);
    view->setContextMenuPolicy(Qt::NoContextMenu);  // the browser shows no menu of its own
    browser_->view = view;
    QObject::connect(view, &QWebEngineView::loadFinished, view,
                     [this](bool ok) { attachDocument(ok); });
    QObject::connect(view, &QWebEngineView::renderProcessTerminated, view,
                     [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                         if (status == QWebEnginePage::NormalTerminationStatus) {
                             return;
                         }
                         qCWarning(lcWebPanel)
                             << name_ << "renderer ended, status" << status << "code" << code;
                         title_.clear();
                         if (onDocumentComplete) {
                             onDocumentComplete(false);
                         }
                     });
}

WebPanel::~WebPanel() {
    if (browser_->view) {
        QObject::disconnect(browser_->view, nullptr, nullptr, nullptr);
    }
}

QWidget* WebPanel::widget() const {
    return browser_->view;
}

void WebPanel::navigate(const QUrl& url, bool noHistory) {
    clearHistoryOnLoad_ = noHistory;
    browser_->view->load(url);
}

QUrl WebPanel::url() const {
    return browser_->view->url();
}

bool WebPanel::isUsableDocument(bool loaded, const QString& title) {
    return loaded && title != QStringLiteral("서버를 찾지 못하였습니다.") &&
           title != QStringLiteral("표시할 페이지 없음");
}

void WebPanel::attachDocument(bool loaded) {
    title_ = browser_->view->title();
    if (clearHistoryOnLoad_) {
        browser_->view->history()->clear();
        clearHistoryOnLoad_ = false;
    }
    if (onDocumentComplete) {
        onDocumentComplete(isUsableDocument(loaded, title_));
    }
}

}  // namespace zt
