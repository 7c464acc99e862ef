#include "player/portal/web_panel.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "player/portal/engine/page_script_bridge.h"
#include "player/portal/portal_page.h"

Q_LOGGING_CATEGORY(lcWebPanel, "zintaro.portal.webpanel", QtWarningMsg)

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
    // The bridge hears of each finished load before the view passes it on to us, so that the
    // calls made on document complete find the new document.
    auto* page = new PortalPage(view);
    // A portal that cannot be reached is the player's to show (its own local pages, the
    // status line's message): the browser's error page would only stand in the panel until
    // then, and drawing it costs the page process more than the rest of the start.
    page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    bridge_ = std::make_unique<PageScriptBridge>(page);
    view->setPage(page);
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
    bridge_.reset();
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

void WebPanel::navigatePost(const QUrl& url, const QByteArray& body, const QByteArray& headers) {
    clearHistoryOnLoad_ = false;
    QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Post);
    request.setPostData(body);
    for (const QByteArray& line : headers.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) {
            request.setHeader(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
        }
    }
    browser_->view->load(request);
}

QUrl WebPanel::url() const {
    return browser_->view->url();
}

bool WebPanel::isUsableDocument(bool loaded, const QString& title) {
    return loaded && !isBrowserErrorPageTitle(title);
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
