// zt-portal: the demo portal of Zintaro on the loopback interface.
//
//   zt-portal [--port 8350] [--root DIR] [--media DIR] [--section NAME]
//             [--installers DIR] [--latest-version VERSION]
//
// Prints "zt-portal: listening on http://127.0.0.1:PORT/" on stdout once it accepts
// connections (--port 0 picks a free port); one line per request goes to stderr.

#include "portal_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTcpServer>

#include <cstdio>

namespace {

// Writes the message to stderr and returns 1, so main can exit with `return fail(...)`.
int fail(const QString& message) {
    std::fprintf(stderr, "zt-portal: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The application object must exist before the parser processes its arguments.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zt-portal"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Zintaro demo portal on 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("TCP port on 127.0.0.1 (0: any free)."),
                                        QStringLiteral("port"), QStringLiteral("8350"));
    const QCommandLineOption rootOption(QStringLiteral("root"),
                                        QStringLiteral("Folder of the site's pages and lists."),
                                        QStringLiteral("dir"), QStringLiteral(ZT_PORTAL_SITE_DIR));
    const QCommandLineOption mediaOption(QStringLiteral("media"),
                                         QStringLiteral("Folder served under /media/."),
                                         QStringLiteral("dir"));
    const QCommandLineOption sectionOption(QStringLiteral("section"),
                                           QStringLiteral("Play section of the page paths."),
                                           QStringLiteral("name"), QStringLiteral("ZintarSection"));
    const QCommandLineOption installersOption(
        QStringLiteral("installers"), QStringLiteral("Folder served under /Update/files/."),
        QStringLiteral("dir"), QStringLiteral(ZT_PORTAL_INSTALLERS_DIR));
    const QCommandLineOption versionOption(
        QStringLiteral("latest-version"),
        QStringLiteral("Player version the version lists announce."), QStringLiteral("version"),
        QStringLiteral("1.0.6"));
    parser.addOptions(
        {portOption, rootOption, mediaOption, sectionOption, installersOption, versionOption});
    // Handles --help, and reports unknown options, before any value is read.
    parser.process(app);

    bool portOk = false;
    // Non-numeric or negative text fails the conversion. "70000" converts but is over 65535, so it
    // is refused before being narrowed to quint16 at the listen call.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        return fail(QStringLiteral("bad port %1").arg(parser.value(portOption)));
    }
    portal::SiteConfig config;
    // Made absolute once, so later path joins and the printed line do not depend on the working
    // directory.
    config.siteRoot = QFileInfo(parser.value(rootOption)).absoluteFilePath();
    config.section = parser.value(sectionOption);
    // Pages are served from the Process folder under the root, so a root without it could serve no
    // page.
    if (!QFileInfo(config.siteRoot + QStringLiteral("/Process")).isDir()) {
        return fail(QStringLiteral("%1 has no Process folder").arg(config.siteRoot));
    }
    // The section fills a single path segment of the page route, which matches no slash. A section
    // containing '/' could therefore never be reached.
    if (config.section.isEmpty() || config.section.contains(QLatin1Char('/'))) {
        return fail(QStringLiteral("bad section \"%1\"").arg(config.section));
    }
    // The installers folder is not checked for existence. If it is missing, resolveUnder finds no
    // canonical root and /Update/files/ answers 404.
    config.installersRoot = QFileInfo(parser.value(installersOption)).absoluteFilePath();
    config.latestVersion = parser.value(versionOption).trimmed();
    if (config.latestVersion.isEmpty() || config.latestVersion.contains(QLatin1Char(';'))) {
        return fail(QStringLiteral("bad version \"%1\"").arg(config.latestVersion));
    }
    // Without --media, mediaRoot stays empty. resolveUnder refuses an empty root, so every /media/
    // request answers 404.
    if (parser.isSet(mediaOption)) {
        config.mediaRoot = QFileInfo(parser.value(mediaOption)).absoluteFilePath();
        if (!QFileInfo(config.mediaRoot).isDir()) {
            return fail(QStringLiteral("media folder %1 does not exist").arg(config.mediaRoot));
        }
    }

    portal::PortalServer server(config);
    portal::addPortalRoutes(server);
    // A return of 0 means the listen failed. Otherwise the value is the bound port, which is the
    // only way to learn it when --port 0 lets the system choose.
    const quint16 bound = server.listen(QHostAddress::LocalHost, quint16(port));
    if (bound == 0) {
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1 (in use?)").arg(port));
    }
    // Callers wait for this stdout line to know that connections are accepted. It is printed only
    // after listen succeeded.
    std::printf("zt-portal: listening on http://127.0.0.1:%u/ (site %s, media %s)\n",
                unsigned(bound), qPrintable(config.siteRoot),
                config.mediaRoot.isEmpty() ? "none" : qPrintable(config.mediaRoot));
    // stdout may be buffered when piped, so without the flush a waiting reader might not see the
    // line in time.
    std::fflush(stdout);
    // Requests are served from the event loop until the process is stopped.
    return app.exec();
}
