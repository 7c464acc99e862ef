// One browser panel of the main window (play, mode or probe panel). The browser itself stays
// behind this class so that the rest of the player does not include the web engine's headers.
// UI thread only.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QWidget;

namespace zt {

class PageScriptBridge;

class WebPanel {
  public:
    // `windowId` is the panel's window id (20020, 20021, 20022); the view is a child of
    // `parent`.
    WebPanel(QWidget* parent, int windowId, const QString& name);
    ~WebPanel();
    WebPanel(const WebPanel&) = delete;
    WebPanel& operator=(const WebPanel&) = delete;

    QWidget* widget() const;
    int windowId() const { return windowId_; }
    const QString& name() const { return name_; }

    // Loads `url`. `noHistory`: the page does not stay in the panel's back list.
    void navigate(const QUrl& url, bool noHistory = false);
    // Loads `url` as a POST of `body`; `headers` are "Name: value\r\n" lines.
    void navigatePost(const QUrl& url, const QByteArray& body, const QByteArray& headers);
    QUrl url() const;
    // Title of the last document attached.
    const QString& title() const { return title_; }

    // Calls into this panel's page (runJavaScript and its bounded wait).
    PageScriptBridge& bridge() { return *bridge_; }

    // Called once per finished document: `usable` is false for a failed load, the browser's
    // error pages and a renderer that ended.
    std::function<void(bool usable)> onDocumentComplete;

    // The document-complete decision: a page that loaded and is not one of the browser's own
    // error pages (by title).
    static bool isUsableDocument(bool loaded, const QString& title);

  private:
    struct Browser;
    void attachDocument(bool loaded);

    int windowId_;
    QString name_;
    QString title_;
    bool clearHistoryOnLoad_ = false;
    std::unique_ptr<Browser> browser_;
    std::unique_ptr<PageScriptBridge> bridge_;  // over the view's page; goes before the view
};

}  // namespace zt
