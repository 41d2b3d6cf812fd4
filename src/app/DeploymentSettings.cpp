#include "app/DeploymentSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

constexpr int kDefaultTimeoutMs = 10000;

} // namespace

DeploymentSettings::DeploymentSettings(const QString& file)
{
    // The central bank's services are public; the maker's update server is known only to an
    // installation that names it, so without one the update check stays quiet.
    m_values = {
        {ConnectionCheck, u"https://www.hnb.hr/"_s},
        {RequestTimeoutMs, QString::number(kDefaultTimeoutMs)},
        {RatesKuna, u"https://www.hnb.hr"_s},
        {RatesEuro, u"https://api.hnb.hr/tecajn-eur/v3"_s},
        {UpdateServer, QString()},
        {ProductFolder, u"selvana"_s},
        {ProductNumber, QString()},
        {RoutePlanner, u"https://map.hak.hr/"_s},
        {FuelPrices, QString()},
    };
    if (file.isEmpty())
        return;
    // An office that named a file means it: one that cannot be read is said, not skipped.
    const QString shown = u"Datoteka postavki instalacije \""_s + QDir::toNativeSeparators(file) + u"\" "_s;
    const QString defaults = u" Vrijede zadane adrese poslužitelja."_s;
    QFile probe(file);
    if (!QFileInfo(file).isFile() || !probe.open(QIODevice::ReadOnly)) {
        m_problem = shown + u"ne postoji ili se ne može pročitati."_s + defaults;
        return;
    }
    probe.close();
    QSettings ini(file, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        m_problem = shown + u"nije ispravna INI datoteka."_s + defaults;
        return;
    }
    for (auto it = m_values.begin(); it != m_values.end(); ++it) {
        const QVariant v = ini.value(it.key());
        if (!v.isValid())
            continue;
        // QSettings reads an unquoted comma as a list; an address may hold one.
        it.value() =
            v.typeId() == QMetaType::QStringList ? v.toStringList().join(u',') : v.toString().trimmed();
    }
}

int DeploymentSettings::timeoutMs() const
{
    bool ok = false;
    const int ms = value(RequestTimeoutMs).toInt(&ok);
    return ok && ms > 0 ? ms : kDefaultTimeoutMs;
}

NetAddresses DeploymentSettings::addresses() const
{
    NetAddresses a;
    a.connectionCheck = value(ConnectionCheck);
    a.ratesKuna = value(RatesKuna);
    a.ratesEuro = value(RatesEuro);
    a.updateServer = value(UpdateServer);
    a.productFolder = value(ProductFolder);
    a.productNumber = value(ProductNumber);
    a.routePlanner = value(RoutePlanner);
    a.fuelPrices = value(FuelPrices);
    a.timeoutMs = timeoutMs();
    return a;
}

} // namespace selvana
