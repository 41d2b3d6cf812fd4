/*
 * Generates the benchmark's data below a root folder. It writes a subject file, a book of orders
 * with matching settlement rows, nine lookup lists, and the local-drive files, each as a table
 * file through GridTable. Each generator seeds its own QRandomGenerator with a fixed number, so
 * the same root and counts give the same files on every run. Each settlement row embeds four
 * packed expense sheets built by sheet. Their totals are summed from the same amount texts that go
 * into the sheets, so the shown sums agree with the packed records. generateBook and
 * generateLokoData call generateSubject themselves; generateLookupLists only creates the folder.
 */
#include "BookGenerator.h"

#include "expenses/ExpenseKind.h"
#include "loko/LokoColumns.h"
#include "loko/LokoFiles.h"
#include "storage/GridTable.h"
#include "storage/PackedTable.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <vector>

using namespace Qt::StringLiterals;

namespace selvana::bench {

namespace {

// The names and places include letters outside ASCII (Č, Ž, Đ, Š), so the generated texts are
// never plain ASCII.
const QStringList kNames{u"Ivana Horvat"_s, u"Marko Kovačević"_s, u"Ana Babić"_s,   u"Željko Marić"_s,
                         u"Đurđa Jurić"_s,  u"Luka Novak"_s,      u"Petra Šimić"_s, u"Josip Vuković"_s};
const QStringList kPlaces{u"Split"_s,  u"Čakovec"_s, u"Osijek"_s,
                          u"Rijeka"_s, u"Šibenik"_s, u"Beč, Austrija"_s};

// bounded(n) yields 0 to n - 1, so every index is in range; the list must not be empty.
QString pick(QRandomGenerator& rng, const QStringList& list)
{
    return list.at(rng.bounded(int(list.size())));
}

// Turns a cell amount back into a number. The thousands dots are removed and the decimal comma
// becomes a dot: "12.345,67" becomes "12345,67", then "12345.67", then 12345.67.
double cents(const QString& amountText)
{
    QString plain = amountText;
    plain.remove(u'.');
    plain.replace(u',', u'.');
    return plain.toDouble();
}

// One packed sheet of records rows; fill writes row r's columns 1.. and returns its kuna amount.
template <class Fill> QString sheet(ExpenseKind kind, int records, double& total, Fill fill)
{
    // Rows run from 1 to records, so the table holds records + 1 rows. The total is reset first,
    // so the caller's variable need not start at zero. It then sums what fill returns for each
    // row.
    const ExpenseKindSpec& spec = expenseKindSpec(kind);
    GridTable t(spec.columnCount(), records + 1, 1, 1);
    total = 0;
    for (int r = 1; r <= records; ++r)
        total += fill(t, r);
    t.NumberRows(0);
    return PackTable(t);
}

} // namespace

// bounded(1, 500000) gives 1 to 499999 hundredths, so amounts run from 0,01 to 4.999,99; for
// example, 123456 becomes 1234.56, shown as "1.234,56".
QString amount(QRandomGenerator& rng)
{
    return formatCell(rng.bounded(1, 500000) / 100.0, CellFormat::Amount);
}

QString date(QRandomGenerator& rng)
{
    // The day is drawn from 1 to 28, so it exists in every month. The month is drawn from 1 to 12.
    // Both are zero-padded to two digits: day 5 and month 3 give "05.03.2013".
    return u"%1.%2.2013"_s.arg(rng.bounded(1, 29), 2, 10, QChar(u'0'))
        .arg(rng.bounded(1, 13), 2, 10, QChar(u'0'));
}

void generateSubject(const QString& root)
{
    // mkpath also creates any missing parent folders. The subject number "100" is the prefix of
    // the book's file names below.
    const QString data = root + u"/KVA_PUT/"_s;
    QDir().mkpath(data);
    GridTable subjects(9, 1);
    subjects.setCell(0, 0, u"100"_s);
    subjects.setCell(1, 0, u"Primjer d.o.o."_s);
    subjects.setCell(2, 0, u"Ilica 1"_s);
    subjects.SaveToTableFile(data + u"subjekti.txt"_s);
}

void generateBook(const QString& root, int n)
{
    const QString data = root + u"/KVA_PUT/"_s;
    generateSubject(root);

    // The fixed seed makes the book the same on every run, which keeps timings comparable.
    QRandomGenerator rng(2013);
    GridTable orders(19, n);
    GridTable settlements(21, n);
    GridTable::Batch batchOrders(orders);
    GridTable::Batch batchSettlements(settlements);
    const QString hrk = u"HRK"_s;
    // The rate 1 in its cell form, used for every HRK record. With rate 1, the converted amount
    // equals the original amount.
    const QString one = formatCell(1, CellFormat::Rate);
    for (int r = 0; r < n; ++r) {
        const QString number = QString::number(r + 1);
        const QString name = pick(rng, kNames);
        const QString place = pick(rng, kPlaces);
        const QString departure = date(rng);
        // Nineteen texts, one for each column of the orders table; departure fills both date
        // columns. The escaped literal holds two backslash characters between its two texts.
        const QStringList order = {number,
                                   u"2013"_s,
                                   u"Zagreb"_s,
                                   departure,
                                   name,
                                   u"dipl. ing."_s,
                                   u"inženjer"_s,
                                   departure,
                                   place,
                                   u"Sastanak s dobavljačem\\\\Pregled"_s,
                                   u"3"_s,
                                   u"170"_s,
                                   u"1000"_s,
                                   u"tisućukuna"_s,
                                   u"osobni auto"_s,
                                   u"osobni auto"_s,
                                   u"8"_s,
                                   u"Račun"_s,
                                   u"Obavljeno."_s};
        for (int c = 0; c < 19; ++c)
            orders.setCell(c, r, order[c]);

        // Filled by sheet through its reference argument, then reused in the settlement row.
        double advances = 0, perDiems = 0, transport = 0, other = 0;
        // An advance row puts the same amount in columns 1 and 4, with HRK and rate 1 in between.
        const QString advanceSheet = sheet(ExpenseKind::Akontacija, 2, advances, [&](GridTable& t, int row) {
            const QString a = amount(rng);
            for (const auto& [c, text] : {std::pair{1, a}, {2, hrk}, {3, one}, {4, a}})
                t.setCell(c, row, text);
            return cents(a);
        });
        // Per diem rows are fixed. Each returns 170.0, so the three rows give perDiems = 510.
        const QString perDiemSheet = sheet(ExpenseKind::Dnevnice, 3, perDiems, [&](GridTable& t, int row) {
            const QString texts[] = {u"Hrvatska"_s, u"170,00"_s, u"1,00"_s, u"0,00"_s,
                                     u"170,00"_s,   hrk,         one,       u"170,00"_s};
            for (int c = 1; c <= 8; ++c)
                t.setCell(c, row, texts[c - 1]);
            return 170.0;
        });
        // Transport rows run from Zagreb to the order's place. Only the amount is random, and it
        // goes into both amount columns.
        const QString transportSheet = sheet(ExpenseKind::Prijevoz, 3, transport, [&](GridTable& t, int row) {
            const QString a = amount(rng);
            const QString texts[] = {u"Zagreb-"_s + place,
                                     u"osobni auto"_s,
                                     u"12.000"_s,
                                     u"12.820"_s,
                                     u"820,00"_s,
                                     a,
                                     hrk,
                                     one,
                                     a};
            for (int c = 1; c <= 9; ++c)
                t.setCell(c, row, texts[c - 1]);
            return cents(a);
        });
        const QString otherSheet = sheet(ExpenseKind::Ostali, 2, other, [&](GridTable& t, int row) {
            const QString a = amount(rng);
            const QString texts[] = {u"Cestarina"_s, a, hrk, one, a, u"Račun br. 12"_s};
            for (int c = 1; c <= 6; ++c)
                t.setCell(c, row, texts[c - 1]);
            return cents(a);
        });
        // Costs leave out advances, and the last amount is costs minus advances. With perDiems
        // 510, transport 1200, other 90 and advances 2500, costs are 1800 and the balance is
        // -700,00.
        const auto shown = [](double v) { return formatCell(v, CellFormat::Amount); };
        const double costs = perDiems + transport + other;
        const QStringList settlement = {number,           name,
                                        u"3,00"_s,        departure,
                                        departure,        u"08:00"_s,
                                        u"18:00"_s,       advanceSheet,
                                        shown(advances),  perDiemSheet,
                                        shown(perDiems),  transportSheet,
                                        shown(transport), otherSheet,
                                        shown(other),     shown(costs),
                                        shown(advances),  shown(costs - advances),
                                        departure + u'.', u"Zagreb"_s,
                                        u"10"_s};
        for (int c = 0; c < 21; ++c)
            settlements.setCell(c, r, settlement[c]);
    }
    // The file names carry subject 100 and year 2013, matching the orders' year column.
    orders.SaveToTableFile(data + u"100_2013_nalozi.txt"_s);
    settlements.SaveToTableFile(data + u"100_2013_obracun.txt"_s);
}

void generateLookupLists(const QString& root, int entries)
{
    const QString data = root + u"/KVA_PUT/"_s;
    QDir().mkpath(data);
    // Each list's keys are built from its stem, a random number and the row index. The index
    // suffix keeps the keys unique even when the random number repeats.
    QRandomGenerator rng(1000);
    // file, columns, what column 1 and 2 hold
    struct List {
        const char16_t* file;
        const char16_t* stem;
        int columns;
    };
    // The number is how many columns a list has: column 2 gets a random amount and column 3 the
    // text "EUR".
    const List lists[] = {{u"putnici.txt", u"Djelatnik Šimić", 3},
                          {u"zvanje.txt", u"Zvanje", 1},
                          {u"zanimanja.txt", u"Zanimanje", 1},
                          {u"mjesta.txt", u"Mjesto Čađavica", 1},
                          {u"prijevoz.txt", u"Vozilo", 2},
                          {u"valute.txt", u"VAL", 2},
                          {u"vrste.txt", u"Vrsta troška", 1},
                          {u"rute.txt", u"Zagreb - Đakovo", 2},
                          {u"zemlje.txt", u"Zemlja", 3}};
    for (const List& list : lists) {
        GridTable t(list.columns, entries);
        GridTable::Batch batch(t);
        for (int r = 0; r < entries; ++r) {
            t.setCell(0, r,
                      QString::fromUtf16(list.stem) + u' ' + QString::number(rng.bounded(1000000)) + u'-' +
                          QString::number(r));
            if (list.columns > 1)
                t.setCell(1, r, amount(rng));
            if (list.columns > 2)
                t.setCell(2, r, u"EUR"_s);
        }
        t.SaveToTableFile(data + QString::fromUtf16(list.file));
    }
}

// Written below KVA_LOK, beside the subject that generateSubject creates below KVA_PUT.
LokoFiles generateLokoData(const QString& root, int drives, int vehicles)
{
    generateSubject(root);
    const QString folder = root + u"/KVA_LOK/"_s;
    QDir().mkpath(folder);
    LokoFiles files;
    files.vehicles = folder + u"100_vozila.vzl"_s;
    files.log = folder + u"100_2013_evd.txt"_s;

    QRandomGenerator rng(6);
    GridTable vehicleTable(loko::VehicleColumnCount, vehicles);
    GridTable::Batch vehicleBatch(vehicleTable);
    for (int v = 0; v < vehicles; ++v) {
        vehicleTable.setCell(loko::VehicleRowNumber, v, QString::number(v + 1));
        vehicleTable.setCell(loko::VehicleNumber, v, QString::number(kFirstVehicle + v));
        vehicleTable.setCell(loko::VehicleMake, v, u"Škoda Octavia "_s + QString::number(v));
        vehicleTable.setCell(loko::VehiclePlate, v, u"ZG-"_s + QString::number(1000 + v) + u"-AB"_s);
        vehicleTable.setCell(loko::VehicleOwner, v, pick(rng, kNames));
    }
    vehicleTable.SaveToTableFile(files.vehicles);

    const QString rate = formatCell(2, CellFormat::Amount);
    // Each vehicle's odometer starts at 12345. A drive starts at the vehicle's current reading and
    // ends km later, then the reading moves on. For example, vehicle 0 goes 12345 to 12445 with km
    // 100, and its next drive starts at 12445.
    std::vector<int> odometers(size_t(vehicles), 12345);
    GridTable log(loko::DriveColumnCount, drives);
    GridTable::Batch logBatch(log);
    for (int d = 0; d < drives; ++d) {
        // Drives go round-robin over the vehicles, so vehicles must be at least 1 or the modulo
        // divides by zero.
        const int vehicle = d % vehicles;
        const int km = rng.bounded(5, 400);
        // Every seventh drive (d = 0, 7, 14, …) has other costs from 1,00 to 49,99. The costs are
        // 2 per km plus that: km 100 and other 12.5 give 200,00 and 212,50.
        const double other = d % 7 == 0 ? rng.bounded(100, 5000) / 100.0 : 0;
        const QString cells[loko::DriveColumnCount] = {
            QString::number(d + 1),
            date(rng),
            kEmployee + QString::number(d % kEmployees),
            formatCell(odometers[size_t(vehicle)], CellFormat::Integer),
            formatCell(odometers[size_t(vehicle)] + km, CellFormat::Integer),
            formatCell(km, CellFormat::Amount),
            rate,
            formatCell(2.0 * km, CellFormat::Amount),
            formatCell(other, CellFormat::Amount),
            formatCell(2.0 * km + other, CellFormat::Amount),
            u"Dostava dokumenata, posao "_s + QString::number(d % 25),
            u"Zagreb - Velika Gorica - Zagreb"_s,
            u"08-10"_s,
            QString::number(kFirstVehicle + vehicle)};
        odometers[size_t(vehicle)] += km;
        for (int c = 0; c < loko::DriveColumnCount; ++c)
            log.setCell(c, d, cells[c]);
    }
    log.SaveToTableFile(files.log);

    // The three remembered lists of the drive fields, one column each.
    const std::pair<const char16_t*, QString> lists[] = {{loko::kEmployeesFile, kEmployee},
                                                         {loko::kJobsFile, u"Dostava dokumenata, posao "_s},
                                                         {loko::kRoutesFile, u"Zagreb - Čakovec "_s}};
    // Each list has kEmployees one-column rows, stem plus index. Their paths are added to
    // files.lists in this order.
    for (const auto& [file, stem] : lists) {
        GridTable t(1, kEmployees);
        for (int r = 0; r < kEmployees; ++r)
            t.setCell(0, r, stem + QString::number(r));
        const QString path = folder + QString::fromUtf16(file);
        t.SaveToTableFile(path);
        files.lists << path;
    }
    return files;
}

// A failed open or a short write stops the process. The QFile closes the file when it goes out of
// scope.
void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace selvana::bench
