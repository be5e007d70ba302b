#pragma once
// Stands in for the desktop's mail program and browser: the addresses
// QDesktopServices hands over arrive here instead of starting a program.
#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace rondu::test {

class LinkCatcher : public QObject {
    Q_OBJECT
public:
    LinkCatcher() {
        for (const char* scheme : {"mailto", "http", "https"}) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~LinkCatcher() override {
        for (const char* scheme : {"mailto", "http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

}  // namespace rondu::test
