// A real PulseAudio server for one test program: its own runtime folder and socket, null sinks
// and null sources with the given descriptions, anonymous access. PULSE_SERVER points the test
// process (and GStreamer's device monitor in it) at this server only.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

namespace zt::test {

class PulseServer {
  public:
    // `sinks` and `sources`: {name, description} pairs.
    PulseServer(const QList<QStringList>& sinks, const QList<QStringList>& sources) {
        socket_ = folder_.filePath("native");
        QStringList args{"-n",
                         "--daemonize=no",
                         "--exit-idle-time=-1",
                         "--use-pid-file=no",
                         "--disable-shm=yes",
                         "--log-target=stderr",
                         "-L",
                         "module-native-protocol-unix auth-anonymous=1 socket=" + socket_};
        for (const QStringList& s : sinks) {
            args << "-L"
                 << "module-null-sink sink_name=" + s[0] +
                        " sink_properties=device.description=" + s[1];
        }
        for (const QStringList& s : sources) {
            args << "-L"
                 << "module-null-source source_name=" + s[0] + " description=" + s[1];
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", folder_.path());
        env.insert("HOME", folder_.path());
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start("pulseaudio", args);
        for (int i = 0; i < 100 && !QFile::exists(socket_); ++i) {
            QThread::msleep(50);
        }
        QThread::msleep(200);
        qputenv("PULSE_SERVER", ("unix:" + socket_).toUtf8());
    }
    ~PulseServer() {
        process_.terminate();
        process_.waitForFinished(3000);
        qunsetenv("PULSE_SERVER");
    }
    bool running() const { return QFile::exists(socket_); }

    // The output of "pactl ARGS" against this server.
    QString pactl(const QStringList& args) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PULSE_SERVER", "unix:" + socket_);
        p.setProcessEnvironment(env);
        p.start("pactl", args);
        p.waitForFinished(5000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

  private:
    QTemporaryDir folder_;
    QString socket_;
    QProcess process_;
};

}  // namespace zt::test
