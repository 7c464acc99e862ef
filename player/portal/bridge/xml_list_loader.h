// XmlListLoader: fetches a template-service XML list and keeps its rows (see xml_rows.h) until
// the next load. One loader serves the whole program; UI thread only.
//
// The fetch is synchronous for the caller: it waits in a local event loop that takes no user
// input, for at most timeoutMs. A fetch that fails, times out, answers an HTTP error, grows
// beyond kMaxDocumentBytes or returns malformed XML gives an empty list.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

#include "player/portal/bridge/xml_rows.h"

class QNetworkAccessManager;
class QUrl;

namespace zt {

class XmlListLoader {
  public:
    static constexpr int kDefaultTimeoutMs = 5000;
    // The lists are a few rows long; anything far bigger is not a list of ours.
    static constexpr qsizetype kMaxDocumentBytes = 1 << 20;

    explicit XmlListLoader(int timeoutMs = kDefaultTimeoutMs);
    ~XmlListLoader();
    XmlListLoader(const XmlListLoader&) = delete;
    XmlListLoader& operator=(const XmlListLoader&) = delete;

    // Replaces the rows with those of the document at `url` (http or https) for `tag`.
    // 1 when at least one row was found, else 0 (and no rows: the previous ones are gone).
    // A load asked for while another one waits (from a timer run by that wait) is refused
    // with 0 and leaves the rows to the waiting load.
    // `source`: what makes the columns (xml_rows.h); the player's lists use attributes.
    int load(const QString& url, const QString& tag, RowSource source = RowSource::Attributes);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // The whole row as text (empty for a row that does not exist).
    QString row(int row) const;
    // Column `column` of row `row`; empty when either does not exist.
    QString cell(int row, int column) const;

    int timeoutMs() const { return timeoutMs_; }
    void setTimeoutMs(int timeoutMs) { timeoutMs_ = timeoutMs; }

  private:
    // The body of a successful answer, or nothing.
    bool fetch(const QUrl& url, QByteArray& body);

    std::unique_ptr<QNetworkAccessManager> network_;  // made on first use
    QList<QByteArray> rows_;                          // UTF-8, each at most kMaxRowBytes
    int timeoutMs_;
    bool loading_ = false;  // a fetch is waiting in its local event loop
};

}  // namespace zt
