#pragma once

#include "Timing.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QRandomGenerator;

namespace selvana::bench {

// A random amount in its cell form ("12.345,67") and a random date of 2013 ("05.03.2013").
QString amount(QRandomGenerator& rng);
QString date(QRandomGenerator& rng);

// The workload every order benchmark uses: each order carries 2 advances, 3 per diems,
// 3 transport and 2 other-cost records, the way the program packs them.
inline constexpr int kBookOrders = 9950;
inline constexpr int kListEntries = 1000;

// Subject 100 ("Primjer d.o.o.") in the data folder below root.
void generateSubject(const QString& root);
// A data folder below root with subject 100 and a book of n orders of 2013 in the stored
// text forms.
void generateBook(const QString& root, int n);
// The nine lookup lists beside the book, entries records each (unique keys, Croatian letters).
void generateLookupLists(const QString& root, int entries);

// The local drives of subject 100 in 2013 in the program's own layout: vehicles numbered from
// kFirstVehicle, a log of drives spread over them (one of kEmployees employees, any day of
// the year) and the three remembered lists. Returns the files written.
inline constexpr int kFirstVehicle = 100;
inline constexpr int kEmployees = 40;
inline const QString kEmployee = QStringLiteral("Djelatnik ");
struct LokoFiles {
    QString vehicles;
    QString log;
    QStringList lists;
    QStringList all() const { return QStringList{vehicles, log} + lists; }
};
LokoFiles generateLokoData(const QString& root, int drives, int vehicles);

// Writes bytes to a file in one go.
void writeRaw(const QString& path, const QByteArray& bytes);

} // namespace selvana::bench
