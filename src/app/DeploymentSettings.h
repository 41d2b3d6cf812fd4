#pragma once

#include "net/NetAddresses.h"

#include <QHash>
#include <QString>

namespace selvana {

// Settings of an installation rather than of a user: the addresses the program reaches on
// the network. Compiled defaults, overridden key by key by an INI file; a key present but
// empty switches its feature off.
class DeploymentSettings {
public:
    // "section/key" of each setting.
    static inline const QString ConnectionCheck = QStringLiteral("Mreza/ProvjeraVeze");
    static inline const QString RequestTimeoutMs = QStringLiteral("Mreza/VrijemeCekanja"); // ms per attempt
    static inline const QString RatesKuna = QStringLiteral("HNB/TecajnaListaKuna");
    static inline const QString RatesEuro = QStringLiteral("HNB/TecajnaListaEuro");
    static inline const QString UpdateServer = QStringLiteral("Nadogradnja/Posluzitelj");
    static inline const QString ProductFolder = QStringLiteral("Nadogradnja/Mapa");
    static inline const QString ProductNumber = QStringLiteral("Nadogradnja/Proizvod");
    static inline const QString RoutePlanner = QStringLiteral("HAK/Planer");
    static inline const QString FuelPrices = QStringLiteral("HAK/CijeneGoriva");

    // No file, or one that cannot be read, leaves the compiled defaults; the latter with a
    // problem() to report.
    explicit DeploymentSettings(const QString& file = QString());

    // Why the file named was not used, for the user; empty when it was (or none was named).
    const QString& problem() const { return m_problem; }

    QString value(const QString& key) const { return m_values.value(key); }
    int timeoutMs() const;
    NetAddresses addresses() const;

private:
    QHash<QString, QString> m_values;
    QString m_problem;
};

} // namespace selvana
