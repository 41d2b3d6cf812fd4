#pragma once

#include "LoopbackServer.h"
#include "TempDataFolder.h"
#include "app/Application.h"

#include <QFile>

#include <memory>

namespace selvana::test {

// Records the addresses the program asks the system to open.
class RecordingBrowser : public Browser {
public:
    bool open(const QUrl& url) override
    {
        opened << url.toString();
        return true;
    }
    QStringList opened;
};

// A program run whose deployment settings point at a loopback server: the connection check
// at /ping, the kuna lists below /hnb, the euro lists at /eur, the update server at /upd,
// the route planner at /planer and the fuel price page at /gorivo.
// checkAddress replaces the connection check's address; withUpdateServer puts the update
// server at /upd (product folder "kva", product 42).
struct NetRun {
    explicit NetRun(int timeoutMs = 400, const QByteArray& checkAddress = QByteArray(),
                    bool withUpdateServer = false)
    {
        server.answer(QStringLiteral("/ping"), QByteArray("ok"));
        const QByteArray base = server.url().toLatin1();
        tmp.write(QStringLiteral("deployment.ini"),
                  "[Mreza]\nProvjeraVeze=" + (checkAddress.isEmpty() ? base + "/ping" : checkAddress) +
                      "\nVrijemeCekanja=" + QByteArray::number(timeoutMs) + "\n[HNB]\nTecajnaListaKuna=" +
                      base + "/hnb\nTecajnaListaEuro=" + base + "/eur\n[Nadogradnja]\nPosluzitelj=" +
                      (withUpdateServer ? base + "/upd" : QByteArray()) +
                      "\nMapa=kva\nProizvod=42\n[HAK]\nPlaner=" + base + "/planer\nCijeneGoriva=" + base +
                      "/gorivo\n");
        Environment env = tmp.environment();
        env.deploymentFile = tmp.root() + QStringLiteral("deployment.ini");
        env.browser = &browser;
        app = std::make_unique<Application>(env);
        app->start();
    }
    MainWindowModel& w() { return app->main(); }
    // The GETs the server saw (the connection check's HEAD left out).
    QStringList gets() const
    {
        QStringList out;
        for (const QString& r : server.requests)
            if (r.startsWith(QStringLiteral("GET ")))
                out << r.mid(4);
        return out;
    }

    LoopbackServer server;
    TempDataFolder tmp;
    RecordingBrowser browser;
    std::unique_ptr<Application> app;
};

} // namespace selvana::test
