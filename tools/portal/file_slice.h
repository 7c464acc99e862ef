#pragma once

#include <QFile>
#include <QIODevice>

namespace portal {

// A read-only window [offset, offset + length) of a file, so that a range answer streams only
// its bytes. Random access: size() is the window's length (the responder sends it as
// Content-Length).
class FileSlice : public QIODevice {
  public:
    FileSlice(const QString& path, qint64 offset, qint64 length);

    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return length_; }
    bool seek(qint64 pos) override;

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QFile file_;
    qint64 offset_;  // bytes from the start of the file
    qint64 length_;  // bytes in the window
};

}  // namespace portal
