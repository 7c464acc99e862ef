// The floor of the start-up benchmark: a window with two browser views side by side loading
// the two given pages, and nothing else. Prints the same timing lines as the player
// ("zintaro-trace <mark> <CLOCK_MONOTONIC ms>") and quits when both pages are in.
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QUrl>
#include <QWebEngineView>
#include <QWidget>
#include <cstdio>

namespace {

void trace(const char* mark) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "zintaro-trace %s %.1f\n", mark,
                 double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6);
    std::fflush(stderr);
}

class Window : public QWidget {
  protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        trace("window-shown");
    }
};

}  // namespace

int main(int argc, char** argv) {
    trace("process-start");
    if (::geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bare_webview LEFT-URL RIGHT-URL\n");
        return 2;
    }
    Window window;
    auto* layout = new QHBoxLayout(&window);
    auto* left = new QWebEngineView(&window);
    auto* right = new QWebEngineView(&window);
    layout->addWidget(left, 2);
    layout->addWidget(right, 1);
    int done = 0;
    auto finished = [&](const char* mark) {
        return [&, mark](bool) {
            trace(mark);
            if (++done == 2) {
                QCoreApplication::quit();
            }
        };
    };
    QObject::connect(left, &QWebEngineView::loadFinished, finished("play-panel-ready"));
    QObject::connect(right, &QWebEngineView::loadFinished, finished("mode-panel-ready"));
    left->load(QUrl(QString::fromLocal8Bit(argv[1])));
    right->load(QUrl(QString::fromLocal8Bit(argv[2])));
    window.resize(890, 552);
    window.show();
    return app.exec();
}
