#pragma once

#include "net/Browser.h"
#include "net/HttpClient.h"
#include "net/NetAddresses.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QObject;

namespace selvana {

// What the window models use to reach the network: the client, the browser and the
// addresses of this installation. Unconfigured (no client), every network feature is off.
class Network {
public:
    void configure(HttpClient* http, Browser* browser, const NetAddresses& addresses);

    bool isConfigured() const { return m_http != nullptr; }
    HttpClient* http() const { return m_http; }
    Browser* browser() const { return m_browser; }
    const NetAddresses& addresses() const { return m_addresses; }

    // The agent texts requests name themselves with: the connection check with the program's
    // title, downloads with the executable's file name.
    static QByteArray checkAgent();
    static QByteArray downloadAgent();

    // ProvjeriVezu: the system's own state first, then the configured address with a short
    // time limit. Without a check address only the download itself can tell: true.
    void checkConnection(QObject* context, std::function<void(bool online)> done) const;
    // A GET with the installation's time limit and the given size cap.
    void fetch(const QString& url, qint64 maxBytes, QObject* context, HttpClient::Done done) const;
    // PreuzmiDatoteku: the body replaces path only when it arrived whole and was written in
    // full (a temporary renamed over it); false with the file as it was otherwise.
    void download(const QString& url, const QString& path, qint64 maxBytes, QObject* context,
                  std::function<void(bool written)> done) const;

private:
    HttpClient* m_http = nullptr;
    Browser* m_browser = nullptr;
    NetAddresses m_addresses;
};

} // namespace selvana
