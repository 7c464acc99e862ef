// zt-phone: the video-phone host program "Taluvo". Binds libMorvaPTVFW.so by name from its own
// folder, as any host does, and drives the engine's agent client. See phone_options.h for the
// command line.
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

#include "engine/api/morvapt.h"
#include "phone_options.h"
#include "phone_window.h"
#include "platform/local_channel.h"

namespace {

// Asks the running player's number service and prints its reply as "CODE TEXT" ("none" when
// no reply came). The player sends the reply back while this request waits.
void askPlayer(uint64_t code, const QString& text) {
    QByteArray reply = "none";
    platform::LocalMessageClient().copyData(
        code, text.toUtf8(), 5000, [&](const platform::CopyData& data) {
            reply = QByteArray::number(data.code) + ' ' + data.bytes;
        });
    std::printf("%s\n", reply.constData());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString error;
    const auto options = zt::phone::parsePhoneOptions(app.arguments(), error);
    if (!options) {
        std::fprintf(stderr, "zt-phone: %s\n", qPrintable(error));
        return 2;
    }
    const bool asked = options->askNumberOf || options->checkNumber;
    if (options->askNumberOf) {
        askPlayer(1793, *options->askNumberOf);
    }
    if (options->checkNumber) {
        askPlayer(1794, *options->checkNumber);
    }
    if (asked && options->agentHost.isEmpty()) {
        return 0;
    }
    MorvaPTLibrary engine;
    if (!engine.load(QCoreApplication::applicationDirPath().toStdString())) {
        std::fprintf(stderr, "zt-phone: libMorvaPTVFW.so not found beside the program\n");
        return 1;
    }
    zt::phone::PhoneWindow window(engine.api(), *options);
    window.show();
    window.start();
    return app.exec();
}
