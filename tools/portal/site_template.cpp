/*
 * Fills {{name}} place-holders in page and XML templates with values from the request and the
 * site, escaping each inserted value for markup. The scan copies text up to each "{{", finds the
 * next "}}" after it, and replaces the trimmed name between them. Text without a closing "}}" is
 * copied as it stands.
 */
#include "site_template.h"

namespace portal {
namespace {

QString valueOf(const QString& name, const TemplateValues& values) {
    if (name == QLatin1String("host")) {
        return values.host;
    }
    if (name == QLatin1String("section")) {
        return values.section;
    }
    if (name == QLatin1String("version")) {
        return values.version;
    }
    if (name.startsWith(QLatin1String("query."))) {
        // mid(6) drops the "query." prefix, so "query.id" looks up id; a missing item gives empty
        // text.
        return values.query.queryItemValue(name.mid(6), QUrl::FullyDecoded);
    }
    if (name.startsWith(QLatin1String("form."))) {
        return values.form.queryItemValue(name.mid(5), QUrl::FullyDecoded);
    }
    return {};
}

}  // namespace

QString escapeMarkup(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
            case '&':
                out += QLatin1String("&amp;");
                break;
            case '<':
                out += QLatin1String("&lt;");
                break;
            case '>':
                out += QLatin1String("&gt;");
                break;
            case '"':
                out += QLatin1String("&quot;");
                break;
            case '\'':
                out += QLatin1String("&#39;");
                break;
            default:
                out += c;
        }
    }
    return out;
}

QByteArray expandTemplate(const QByteArray& text, const TemplateValues& values) {
    QByteArray out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf("{{", from);
        // No "{{", or one with no "}}" after it, ends the scan and copies the rest unchanged, so
        // "a {{b" stays "a {{b".
        const qsizetype close = open < 0 ? -1 : text.indexOf("}}", open + 2);
        if (close < 0) {
            out += text.mid(from);
            return out;
        }
        out += text.mid(from, open - from);
        // Trimming lets "{{ host }}" work like "{{host}}".
        const QString name = QString::fromUtf8(text.mid(open + 2, close - open - 2)).trimmed();
        out += escapeMarkup(valueOf(name, values)).toUtf8();
        // Scanning resumes after "}}" in the template, so an inserted value is never scanned again
        // for place-holders.
        from = close + 2;
    }
}

}  // namespace portal
