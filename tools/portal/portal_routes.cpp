// The routes of the demo portal. Paths as the player forms them:
//   /<section>/Process/<page>        pages shown in the web panels (GET, or POST for films)
//   /gxml/template/<name>.xml        the XML lists read by the player's list loader
//   /common/<file>                   style sheet and scripts shared by the pages
//   /media/<path>                    clips and captions, with byte ranges for seeking
//   /Update/<page>                   the updater's page
//   /Update/files/<name>             the installers the build makes (full and upgrade)
//   /health                          "ok" while the portal runs

#include "byte_range.h"
#include "content_type.h"
#include "portal_server.h"
#include "site_template.h"
#include "taluvo_directory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace portal {
namespace {

using Method = QHttpServerRequest::Method;
using Status = Reply::Status;

// The file `relative` names under `root`, or empty when it is not a regular file inside root.
// Dot segments, empty segments and back-slashes are refused before the file system is asked;
// the canonical path must still lie under the canonical root (a link may not lead out).
QString resolveUnder(const QString& root, const QString& relative) {
    if (root.isEmpty() || relative.isEmpty() || relative.contains(QLatin1Char('\\'))) {
        return {};
    }
    for (const QString& segment : relative.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")) {
            return {};
        }
    }
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QFileInfo info(root + QLatin1Char('/') + relative);
    const QString canonical = info.canonicalFilePath();
    if (canonicalRoot.isEmpty() || canonical.isEmpty() || !info.isFile() ||
        !canonical.startsWith(canonicalRoot + QLatin1Char('/'))) {
        return {};
    }
    return canonical;
}

QByteArray httpDate(const QDateTime& time) {
    return QLocale::c()
        .toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
        .toLatin1();
}

QUrlQuery formOf(const QHttpServerRequest& request) {
    if (request.method() != Method::Post ||
        !request.value("Content-Type").startsWith("application/x-www-form-urlencoded")) {
        return {};
    }
    QByteArray body = request.body();
    body.replace('+', "%20");
    return QUrlQuery(QString::fromUtf8(body));
}

// A page, template or shared file of the site, with its place-holders filled in.
Reply siteFile(const SiteConfig& config, const QHttpServerRequest& request,
               const QString& relative) {
    const QString path = resolveUnder(config.siteRoot, relative);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return Reply::notFound();
    }
    Reply reply;
    reply.contentType = contentTypeFor(path);
    reply.body = file.readAll();
    if (isTemplated(path)) {
        QString host = QString::fromUtf8(request.value("Host"));
        if (host.isEmpty()) {
            host = request.url().authority();
        }
        const TemplateValues values{host, config.section, request.query(), formOf(request),
                                    config.latestVersion};
        reply.body = expandTemplate(reply.body, values);
    }
    // Pages are polled by the player; a cached page would hide edits to the site.
    reply.headers.push_back({"Cache-Control", "no-cache"});
    return reply;
}

// A media file under `root`: whole, or the span a Range header asks for. An If-Range that is
// not the file's current date means the client holds another version: it gets the whole file.
Reply mediaFile(const QString& root, const QHttpServerRequest& request, const QString& relative) {
    const QString path = resolveUnder(root, relative);
    if (path.isEmpty()) {
        return Reply::notFound();
    }
    const QFileInfo info(path);
    const qint64 size = info.size();
    const QByteArray modified = httpDate(info.lastModified());

    Reply reply;
    reply.contentType = contentTypeFor(path);
    reply.headers.push_back({"Accept-Ranges", "bytes"});
    reply.headers.push_back({"Last-Modified", modified});
    reply.file = path;
    reply.length = size;

    const QByteArray ifRange = request.value("If-Range");
    const bool sameVersion = ifRange.isEmpty() || ifRange == modified;
    const RangeRequest range = parseRange(request.value("Range"), size);
    if (!sameVersion || range.kind == RangeKind::Whole) {
        return reply;
    }
    if (range.kind == RangeKind::Unsatisfiable) {
        Reply refused = Reply::text(Status::RequestRangeNotSatisfiable, {});
        refused.headers.push_back({"Content-Range", "bytes */" + QByteArray::number(size)});
        return refused;
    }
    reply.status = Status::PartialContent;
    reply.offset = range.range.first;
    reply.length = range.range.length();
    reply.headers.push_back({"Content-Range", "bytes " + QByteArray::number(range.range.first) +
                                                  '-' + QByteArray::number(range.range.last) + '/' +
                                                  QByteArray::number(size)});
    return reply;
}

}  // namespace

void addPortalRoutes(PortalServer& server) {
    const SiteConfig& config = server.config();
    const PortalServer::Methods read = {Method::Get, Method::Head};
    const PortalServer::Methods page = read | Method::Post;

    server.addRoute(read, QStringLiteral("/health"),
                    [](const auto&, const auto&) { return Reply::text(Status::Ok, "ok\n"); });
    server.addRoute(read, QStringLiteral("/"), [&config](const auto&, const auto&) {
        Reply reply = Reply::text(Status::Found, {});
        reply.headers.push_back(
            {"Location", QStringLiteral("/%1/Process/g_logo.asp").arg(config.section).toUtf8()});
        return reply;
    });
    server.addRoute(page, QStringLiteral("/(?<section>[^/]+)/Process/(?<page>[^/]+)"),
                    [&config](const QHttpServerRequest& request, const auto& match) {
                        if (match.captured(u"section") != config.section) {
                            return Reply::notFound();
                        }
                        return siteFile(config, request,
                                        QStringLiteral("Process/") + match.captured(u"page"));
                    });
    // The video-phone numbers change as users get them: three lists answered from memory.
    auto taluvo = std::make_shared<TaluvoDirectory>();
    const struct {
        const char* path;
        QByteArray (*answer)(TaluvoDirectory&, const QUrlQuery&);
    } taluvoLists[] = {
        {"/gxml/template/g_s_taluvo.xml",
         [](TaluvoDirectory& d, const QUrlQuery& q) { return d.userNumberList(q); }},
        {"/gxml/template/g_s_newtaluvo.xml",
         [](TaluvoDirectory& d, const QUrlQuery& q) { return d.freeNumberList(q); }},
        {"/gxml/template/g_u_taluvo.xml",
         [](TaluvoDirectory& d, const QUrlQuery& q) { return d.registerList(q); }},
    };
    for (const auto& list : taluvoLists) {
        server.addRoute(
            read, QRegularExpression::escape(QString::fromLatin1(list.path)),
            [taluvo, answer = list.answer](const QHttpServerRequest& request, const auto&) {
                Reply reply;
                reply.contentType = "text/xml; charset=utf-8";
                reply.body = answer(*taluvo, request.query());
                reply.headers.push_back({"Cache-Control", "no-cache"});
                return reply;
            });
    }
    server.addRoute(read, QStringLiteral("/gxml/template/(?<name>[^/]+)"),
                    [&config](const QHttpServerRequest& request, const auto& match) {
                        return siteFile(config, request,
                                        QStringLiteral("gxml/template/") + match.captured(u"name"));
                    });
    server.addRoute(read, QStringLiteral("/common/(?<path>.+)"),
                    [&config](const QHttpServerRequest& request, const auto& match) {
                        return siteFile(config, request,
                                        QStringLiteral("common/") + match.captured(u"path"));
                    });
    server.addRoute(read, QStringLiteral("/media/(?<path>.+)"),
                    [&config](const QHttpServerRequest& request, const auto& match) {
                        return mediaFile(config.mediaRoot, request, match.captured(u"path"));
                    });
    server.addRoute(read, QStringLiteral("/Update/files/(?<name>[^/]+)"),
                    [&config](const QHttpServerRequest& request, const auto& match) {
                        Reply reply =
                            mediaFile(config.installersRoot, request, match.captured(u"name"));
                        if (reply.status == Status::Ok) {
                            reply.contentType = "application/octet-stream";
                        }
                        return reply;
                    });
    server.addRoute(read, QStringLiteral("/Update/(?<page>[^/]+)"),
                    [&config](const QHttpServerRequest& request, const auto& match) {
                        return siteFile(config, request,
                                        QStringLiteral("Update/") + match.captured(u"page"));
                    });
}

}  // namespace portal
