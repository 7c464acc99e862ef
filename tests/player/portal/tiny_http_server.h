// A portal stand-in for tests: answers every GET on 127.0.0.1 with one small page.
#pragma once

#include <QTcpServer>

class TinyHttpServer : public QTcpServer {
  public:
    // Listens on `port` (0: any free one). Returns false when the port is taken.
    bool start(quint16 port = 0);
    int requests() const { return requests_; }

  private:
    void answer();
    int requests_ = 0;
};
