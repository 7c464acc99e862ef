#pragma once

#include <QByteArray>
#include <QString>
#include <QUrlQuery>

namespace portal {

// What a page or XML template may insert. Place-holders in the file:
//   {{host}}        the host and port the client asked for (the Host header)
//   {{section}}     the play section of the "Process" pages
//   {{version}}     the latest player version the portal announces
//   {{query.NAME}}  the value of NAME in the URL's query
//   {{form.NAME}}   the value of NAME in a url-encoded POST body
// Every inserted value is escaped for HTML and XML text and attributes. Unknown place-holders
// become empty text. Pages read values for their scripts from location.search instead.
struct TemplateValues {
    QString host;
    QString section;
    QUrlQuery query;
    QUrlQuery form;
    QString version;
};

QByteArray expandTemplate(const QByteArray& text, const TemplateValues& values);

// "&", "<", ">", '"' and "'" as character references.
QString escapeMarkup(const QString& text);

}  // namespace portal
