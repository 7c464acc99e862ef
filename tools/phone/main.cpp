// zt-phone: the video-phone host program "Taluvo". Binds libMorvaPTVFW.so by name from its own
// folder, as any host does, and drives the engine's agent client. See phone_options.h for the
// command line.
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

#include "engine/api/morvapt.h"
#include "phone_options.h"
#include "phone_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString error;
    const auto options = zt::phone::parsePhoneOptions(app.arguments(), error);
    if (!options) {
        std::fprintf(stderr, "zt-phone: %s\n", qPrintable(error));
        return 2;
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
