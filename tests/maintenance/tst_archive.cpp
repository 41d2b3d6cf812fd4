/*
 * Tests the daily archive: closing the application packs the files of KVA_PUT and KVA_LOK into one
 * zip per weekday under arhiva/, and each restore option puts the matching members back into the
 * data folders. ArchiveRun sets up a data root holding every kind of data file plus save
 * leftovers. Most tests close the run to write Tuesday's archive, change every file, restore
 * through the main window or the maintenance functions, and compare snapshots of both folders.
 * Fault cases feed damaged archives, failing or byte-flipping output devices and odd member names,
 * and expect one message with nothing replaced; the packers, ZipReader, libzip, unzip and
 * runOnTwoThreads are checked as well.
 */
#include "ErrorText.h"
#include "FailingDevice.h"
#include "LokoRun.h"
#include "OpenBook.h"
#include "TempDataFolder.h"
#include "TestFiles.h"
#include "app/Application.h"
#include "app/ArchiveCommand.h"
#include "base/AppError.h"
#include "maintenance/ArchivePage.h"
#include "maintenance/ArchiveRestore.h"
#include "maintenance/DailyArchive.h"
#include "maintenance/FileMask.h"
#include "maintenance/RestoreOption.h"
#include "maintenance/TwoThreads.h"
#include "maintenance/ZipPacking.h"
#include "maintenance/ZipReader.h"
#include "orders/OrderBook.h"
#include "storage/GridTable.h"
#include "storage/TableFile.h"
#include "storage/TableFileSet.h"

#include <QDir>
#include <QDirIterator>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <numeric>
#include <thread>

#include <zip.h>

using namespace selvana;
using namespace selvana::test;
using namespace Qt::StringLiterals;

namespace {

// A one-cell table file, so every fixture file also loads as a table.
QByteArray table(const QString& text)
{
    GridTable t(1, 1);
    t.setCell(0, 0, text);
    return encodeTableFile(t);
}

// Every kind of file the program writes, beside the subject file the run itself writes.
const QStringList kDataFiles = {
    u"putnici.txt"_s,          u"valute.txt"_s,          u"zemlje.txt"_s,           u"100_2013_nalozi.txt"_s,
    u"100_2013_obracun.txt"_s, u"101_2013_nalozi.txt"_s, u"101_2013_obracun.txt"_s, u"100_2012_nalozi.txt"_s,
    u"100_2012_obracun.txt"_s, u"RovarIrorov.ini"_s,     u"put_u_bec.dnv"_s,
};
// The KVA_LOK counterparts: drive logs of subjects 100 and 101 for 2013 and of 100 for 2012, each
// subject's vehicle file and three lists, so options bound to one subject, one year or every
// subject can be told apart.
const QStringList kLokoFiles = {
    u"100_2013_evd.txt"_s, u"101_2013_evd.txt"_s,   u"100_2012_evd.txt"_s, u"100_vozila.vzl"_s,
    u"101_vozila.vzl"_s,   u"lok_djelatnici.txt"_s, u"lok_poslovi.txt"_s,  u"lok_relacije.txt"_s,
};
// What saves cut off and damaged tables leave: a book's mark and a new file not yet in place,
// a QSaveFile temporary, a file set aside on loading. Only the last is archived; none is
// ever restored.
const QStringList kLeftovers = {
    u"KVA_PUT/100_2013_nalozi.txt.potvrda"_s, u"KVA_PUT/100_2013_obracun.txt.novi"_s,
    u"KVA_PUT/valute.txt.QkWxZp"_s,           u"KVA_LOK/100_2013_evd.txt.novi"_s,
    u"KVA_PUT/putnici.txt.ostecen"_s,
};

// The mark of an interrupted save of the book 100/2013 naming the files' sizes.
QByteArray bookMark(qsizetype orders, qsizetype settlements)
{
    // For bookMark(10, 20) this gives "selvana-potvrda 1\r\nW 10 100_2013_nalozi.txt\r\nW 20
    // 100_2013_obracun.txt\r\n"; sizes that differ from the files beside the mark name a save the
    // book cannot finish.
    return "selvana-potvrda 1\r\nW " + QByteArray::number(orders) + " 100_2013_nalozi.txt\r\nW " +
           QByteArray::number(settlements) + " 100_2013_obracun.txt\r\n";
}

// Sorted, so the comparison does not depend on the order in which the members were packed.
QStringList memberNames(const ZipReader& reader)
{
    QStringList names;
    for (const auto& e : reader.entries())
        names << e.name;
    names.sort();
    return names;
}

// A run on a data root holding those files, subject 100 chosen and the year 2013, on a
// Tuesday (archive 3).
struct ArchiveRun {
    TempDataFolder tmp;
    std::unique_ptr<Application> app;

    // Each file's content names the file, so any restored file can be matched to its source; each
    // leftover is written to its own path with its own content.
    ArchiveRun()
    {
        for (const QString& name : kDataFiles)
            tmp.write(u"KVA_PUT/"_s + name, table(u"arhiv "_s + name));
        for (const QString& name : kLokoFiles)
            tmp.write(u"KVA_LOK/"_s + name, table(u"arhiv "_s + name));
        for (const QString& path : kLeftovers)
            tmp.write(path, table(u"ostatak "_s + path));
        app = std::make_unique<Application>(tmp.environment());
        app->start();
        // Adding a subject writes subjekti.txt, which is why the archive holds one more list than
        // kDataFiles names.
        w().setText(u"ed_sb_naziv", u"Primjer d.o.o."_s);
        w().click(u"fcShapeBtn24");
        // The year field is set to 2013, so the options bound to a year pick the 2013 files.
        w().setValue(u"nl_1", 2013);
    }
    MainWindowModel& w() { return app->main(); }
    // Weekdays run from 1 for Sunday to 7 for Saturday, so the default 3 gives the path of
    // arhiva_3.
    QString archive(int weekday = 3) const
    {
        return tmp.root() + u"arhiva/"_s + DailyArchive::fileName(weekday);
    }
    QString loko() const { return tmp.root() + u"KVA_LOK/"_s; }
    // Today's archive replaced by one of these members (no data root recorded).
    void makeArchive(const QList<ZipMember>& members) const { writeFile(archive(), *packZip(members)); }
    // The verify command writes one line per weekday, Sunday first, so weekday 3 is line index 2;
    // value() gives an empty string when there are fewer lines.
    QString verifyLine(int weekday = 3) const
    {
        QString text;
        QTextStream out(&text);
        runVerifyArchives(app->folders(), out);
        return text.split(u'\n').value(weekday - 1);
    }
    // Every data file, as "KVA_PUT/name" -> bytes.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& folder : {u"KVA_PUT"_s, u"KVA_LOK"_s}) {
            for (const QString& name : QDir(tmp.root() + folder).entryList(QDir::Files | QDir::Hidden))
                files.insert(folder + u'/' + name, readFile(tmp.root() + folder + u'/' + name));
        }
        return files;
    }
    // Every current file, leftovers included, gets the same new content, so any file a restore
    // puts back differs from its changed state.
    void changeEveryFile() const
    {
        for (const QString& path : snapshot().keys())
            writeFile(tmp.root() + path, table(u"promijenjeno"_s));
    }
    void restore(const QString& weekday, int option)
    {
        // An empty weekday leaves the archive combo as it was, which is how the "no weekday
        // chosen" case is reached.
        if (!weekday.isEmpty())
            w().choose(u"cb_pst_arhiva", weekday);
        // Options are numbered from 1, as in the test rows, and the radios from 0; fcShapeBtn57
        // then starts the restore.
        w().click(QString(u"rg_pst_arhiva_"_s + QString::number(option - 1)));
        w().click(u"fcShapeBtn57");
    }
};

// The bytes of a file with each (offset, byte) put in.
QByteArray patched(QByteArray bytes, qsizetype at, const QByteArray& with)
{
    // Overwrites with.size() bytes starting at the given offset, so the length stays the same.
    bytes.replace(at, with.size(), with);
    return bytes;
}

// Sets the stated unpacked size of every member, in the local and the central headers.
QByteArray withStatedSize(QByteArray zip, quint32 size)
{
    // The four bytes of size exactly as they are held in memory, put into each header unchanged.
    const QByteArray le = QByteArray::fromRawData(reinterpret_cast<const char*>(&size), 4);
    // The offset of the unpacked-size field from each signature: 22 in a local file header and 24
    // in a central directory header, as the zip format lays them out.
    const std::pair<QByteArray, int> headers[] = {{QByteArray("PK\x03\x04"), 22},
                                                  {QByteArray("PK\x01\x02"), 24}};
    for (const auto& [signature, offset] : headers) {
        // The next search starts 4 bytes on, past the signature just found, so each header is
        // patched once.
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4))
            zip = patched(zip, at + offset, le);
    }
    return zip;
}

// A file written through this device gets the byte at `at` turned over, as a bad disk or
// cable would.
class FlippingDevice : public QIODevice {
public:
    // Opens itself for writing on construction, so callers can write at once; the offset to flip
    // counts from the first byte written.
    FlippingDevice(qint64 at, QIODevice* target) : m_at(at), m_target(target) { open(WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // m_written is this chunk's offset in the whole stream: with m_at at 100 and two 64-byte
    // writes, the second chunk covers offsets 64 to 127, and its byte 36 is turned over by xor
    // with 0x20.
    qint64 writeData(const char* data, qint64 size) override
    {
        QByteArray bytes(data, size);
        if (m_at >= m_written && m_at < m_written + size)
            bytes[m_at - m_written] = char(bytes[m_at - m_written] ^ 0x20);
        m_written += size;
        // The target's own result is returned, so a short or failed write still shows through.
        return m_target->write(bytes);
    }

private:
    qint64 m_at;
    QIODevice* m_target;
    qint64 m_written = 0;
};

// Each member as libzip states it: name, size, CRC, method.
QStringList statedMembers(const QByteArray& archive)
{
    // libzip opens an archive by path, so the bytes go to a temporary file first; ZIP_CHECKCONS
    // makes zip_open check the archive's consistency and fail otherwise.
    QTemporaryFile file;
    if (!file.open() || file.write(archive) != archive.size() || !file.flush())
        return {u"<not written>"_s};
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(file.fileName()).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip)
        return {u"<not a zip>"_s};
    QStringList members;
    // Each line reads "name size crc method" with the CRC in hex, so two archives with the same
    // members give equal lists even when their bytes differ.
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0) {
            members << u"<no stat>"_s;
            continue;
        }
        members << QString::fromUtf8(st.name) + u' ' + QString::number(st.size) + u' ' +
                       QString::number(st.crc, 16) + u' ' + QString::number(st.comp_method);
    }
    // zip_discard closes the read-only archive without writing anything back.
    zip_discard(zip);
    return members;
}

// The archive packed the fast way: each member deflated first.
std::optional<QByteArray> packAheadDeflated(const QList<ZipMember>& members, const QString& comment = {})
{
    // If any member fails to deflate, the whole archive is given up as nullopt.
    QList<DeflatedMember> deflated;
    for (const ZipMember& m : members) {
        std::optional<DeflatedMember> d = deflateMember(m);
        if (!d)
            return std::nullopt;
        deflated << *d;
    }
    return packDeflated(deflated, comment);
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed gives the same bytes for a given size on every run; such bytes do not shrink
    // when deflated.
    QRandomGenerator generator(7);
    for (char& c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

} // namespace

class ArchiveTest : public QObject {
    Q_OBJECT
private slots:
    void closingWritesTheWeekdaysArchive_data();
    void closingWritesTheWeekdaysArchive();
    void restoreOptions_data();
    void restoreOptions();
    void roundTripReloadsTheOpenBook();
    void failedWriteKeepsTheOldArchive();
    void fullDiskDuringRestoreChangesNothing();
    void restoreDropsAnInterruptedBookSave_data();
    void restoreDropsAnInterruptedBookSave();
    void archivedLeftoversAreNeverRestored_data();
    void archivedLeftoversAreNeverRestored();
    void oddMemberNames_data();
    void oddMemberNames();
    void archiveOfAnotherDataRoot_data();
    void archiveOfAnotherDataRoot();
    void restoreReloadsSubjectsAndLists();
    void restoreRereadsTheLocalDriveWindow_data();
    void restoreRereadsTheLocalDriveWindow();
    void badArchivesChangeNothing_data();
    void badArchivesChangeNothing();
    void fileMasks_data();
    void fileMasks();
    void leftoverNames_data();
    void leftoverNames();
    void otherZipToolsReadTheArchive();
    void commandLine_data();
    void commandLine();
    void verifyArchives();
    void deflatedAheadAsLibzipWouldPack_data();
    void deflatedAheadAsLibzipWouldPack();
    void damagedDeflatedMemberIsCaught_data();
    void damagedDeflatedMemberIsCaught();
    void archiveDamagedOnTheWayToDiskKeepsTheOldOne();
    void twoThreadsTakeEveryIndexOnce();
};

void ArchiveTest::closingWritesTheWeekdaysArchive_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("archive");
    // 12 to 18 May 2013: Sunday to Saturday.
    const QStringList names = {u"arhiva_1.fxc"_s, u"arhiva_2.fxc"_s, u"arhiva_3.fxc"_s, u"arhiva_4.fxc"_s,
                               u"arhiva_5.fxc"_s, u"arhiva_6.fxc"_s, u"arhiva_7.fxc"_s};
    for (int i = 0; i < 7; ++i) {
        const QDate day(2013, 5, 12 + i);
        // The row names are the long day names in the current locale.
        QTest::newRow(qPrintable(day.toString(u"dddd"_s))) << day << names[i];
    }
}

void ArchiveTest::closingWritesTheWeekdaysArchive()
{
    QFETCH(QDate, day);
    QFETCH(QString, archive);
    ArchiveRun run;
    QDir(run.tmp.root() + u"arhiva"_s).removeRecursively(); // created again when missing
    // 17:00 on the row's day, so that day's weekday picks the archive's name.
    run.tmp.clock.set(QDateTime(day, QTime(17, 0)));
    run.app->close();
    // Exactly one archive, named for that weekday, and nothing else in arhiva/.
    QCOMPARE(QDir(run.tmp.root() + u"arhiva"_s).entryList(QDir::Files), QStringList{archive});

    // Both folders side by side at the archive's top level, each file whole.
    // Leftovers of saves are no data; a damaged file set aside is kept for the record.
    const ZipReader reader(run.tmp.root() + u"arhiva/"_s + archive);
    QVERIFY(reader.verify());
    // Of kLeftovers only putnici.txt.ostecen is expected; subjekti.txt comes from the subject the
    // constructor added.
    QStringList expected = kDataFiles + kLokoFiles;
    expected << u"subjekti.txt"_s << u"putnici.txt.ostecen"_s;
    expected.sort();
    QCOMPARE(memberNames(reader), expected);
    // The comment records the data root's canonical path, which a restore checks against the
    // running program's root.
    QCOMPARE(DailyArchive::origin(reader.comment()), QDir(run.tmp.root()).canonicalPath());

    // Closing again the same day leaves one archive, of the later state.
    writeFile(run.tmp.dataFolder() + u"putnici.txt"_s, table(u"kasnije"_s));
    // A second close on the same day replaces the archive rather than adding another.
    run.app->close();
    QCOMPARE(QDir(run.tmp.root() + u"arhiva"_s).entryList(QDir::Files), QStringList{archive});
    const ZipReader again(run.tmp.root() + u"arhiva/"_s + archive);
    bool found = false;
    for (int i = 0; i < again.entries().size(); ++i) {
        if (again.entries().at(i).name == u"putnici.txt") {
            // The member carries the later content, so the replacement packs the files as they
            // stand at the second close.
            QCOMPARE(*again.read(i), table(u"kasnije"_s));
            found = true;
        }
    }
    QVERIFY(found);
}

void ArchiveTest::restoreOptions_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("restored"); // folder/name, every other file keeps its change
    QTest::addColumn<QStringList>("dropped");  // stale leftovers of the replaced files' saves

    // The book's stale leftovers, a mark and a new file, would belong to a save of other content
    // if left beside the restored files.
    const QStringList book = {u"KVA_PUT/100_2013_nalozi.txt.potvrda"_s,
                              u"KVA_PUT/100_2013_obracun.txt.novi"_s};
    const QStringList log = {u"KVA_LOK/100_2013_evd.txt.novi"_s};
    // Option 1 restores only subject 100's 2013 book; subject 101's book and the 2012 book keep
    // their changes.
    QTest::newRow("1 the subject's books")
        << 1 << QStringList{u"KVA_PUT/100_2013_nalozi.txt"_s, u"KVA_PUT/100_2013_obracun.txt"_s} << book;
    // Option 2 restores the subject's vehicle file together with its 2013 log, and drops the log's
    // .novi leftover.
    QTest::newRow("2 the subject's drives")
        << 2 << QStringList{u"KVA_LOK/100_2013_evd.txt"_s, u"KVA_LOK/100_vozila.vzl"_s} << log;
    QTest::newRow("3 every book of the year")
        << 3
        << QStringList{u"KVA_PUT/100_2013_nalozi.txt"_s, u"KVA_PUT/100_2013_obracun.txt"_s,
                       u"KVA_PUT/101_2013_nalozi.txt"_s, u"KVA_PUT/101_2013_obracun.txt"_s}
        << book;
    QTest::newRow("4 every drive log of the year, every vehicle file")
        << 4
        << QStringList{u"KVA_LOK/100_2013_evd.txt"_s, u"KVA_LOK/100_vozila.vzl"_s,
                       u"KVA_LOK/101_2013_evd.txt"_s, u"KVA_LOK/101_vozila.vzl"_s}
        << log;
    QTest::newRow("5 subjects and lists, not settings, per-diem documents or damaged files")
        << 5
        << QStringList{u"KVA_PUT/putnici.txt"_s, u"KVA_PUT/subjekti.txt"_s, u"KVA_PUT/valute.txt"_s,
                       u"KVA_PUT/zemlje.txt"_s}
        << QStringList();
    QTest::newRow("6 the local-drive lists")
        << 6
        << QStringList{u"KVA_LOK/lok_djelatnici.txt"_s, u"KVA_LOK/lok_poslovi.txt"_s,
                       u"KVA_LOK/lok_relacije.txt"_s}
        << QStringList();
}

void ArchiveTest::restoreOptions()
{
    QFETCH(int, option);
    QFETCH(QStringList, restored);
    QFETCH(QStringList, dropped);
    ArchiveRun run;
    // Taken before the close, so it holds exactly what the archive packs.
    const auto archived = run.snapshot();
    run.app->close();
    run.changeEveryFile();
    const auto changed = run.snapshot();

    // Utorak names weekday 3 in the combo, the day of the close above.
    run.restore(u"Utorak"_s, option);
    // The message's count equals the number of restored files, e.g. 4 for option 3.
    QCOMPARE(run.tmp.dialogs.messages,
             QStringList{u"Iz arhive je vraćeno dokumenata: "_s + QString::number(restored.size()) + u'.'});
    QCOMPARE(run.w().archive().lastRestored(), int(restored.size()));
    const auto after = run.snapshot();
    // Only the dropped leftovers are missing afterwards; every other file, restored or not, is
    // still there.
    QStringList expected = archived.keys(); // nothing added, no leftovers of the restore
    for (const QString& file : dropped)
        expected.removeOne(file);
    QCOMPARE(after.keys(), expected);
    // Restored files carry their archived bytes; every other file, leftovers included, keeps its
    // changed bytes.
    for (const QString& file : after.keys())
        QCOMPARE(after[file], restored.contains(file) ? archived[file] : changed[file]);
}

void ArchiveTest::roundTripReloadsTheOpenBook()
{
    OpenBook b;
    b.start();
    // Adds one order: an empty order, its traveller typed in, then the order page's save button.
    auto add = [&b](const QString& traveller) {
        b.w().click(u"bt_nalog_dodaj_prazan");
        b.w().setText(u"nl_4", traveller);
        b.w().click(u"bg_nalozi_1fcShapeBtn3");
    };
    add(u"Ana"_s);
    add(u"Ivo"_s);
    const QByteArray orders = readFile(b.file(u"nalozi"_s));
    const QByteArray settlements = readFile(b.file(u"obracun"_s));
    // 17 May 2013 is a Friday, so the close writes arhiva_6, which is chosen below as Petak.
    b.tmp.clock.set(QDateTime(QDate(2013, 5, 17), QTime(18, 0))); // Friday
    b.app->close();

    // The next morning: one more order, and the traveller of order 2 changed.
    add(u"Eva"_s);
    b.w().setValue(u"nl_0", 2);
    b.w().setText(u"nl_4", u"Marko"_s);
    b.w().click(u"bg_nalozi_1fcShapeBtn3");
    // The book now has three orders, and the second has another traveller.
    QCOMPARE(b.w().table(u"sg_nalozi").rowCount(), 3);

    b.w().choose(u"cb_pst_arhiva", u"Petak"_s);
    // The option radio is left as it stands; two documents come back, the book's order file and
    // its settlement file.
    b.w().click(u"fcShapeBtn57");
    QCOMPARE(b.tmp.dialogs.messages, QStringList{u"Iz arhive je vraćeno dokumenata: 2."_s});
    QCOMPARE(readFile(b.file(u"nalozi"_s)), orders);
    QCOMPARE(readFile(b.file(u"obracun"_s)), settlements);
    // What is shown is what was restored, and a save now keeps it.
    QCOMPARE(b.w().table(u"sg_nalozi").rowCount(), 2);
    QVERIFY(b.w().orderBook().isOpen());
    QCOMPARE(b.w().text(u"nl_0"), u"2"_s);
    QCOMPARE(b.w().text(u"nl_4"), u"Ivo"_s);
    // Saving now writes the two restored orders, not the three that were shown before the restore.
    b.w().click(u"bg_nalozi_1fcShapeBtn3");
    QCOMPARE(b.w().table(u"sg_nalozi").ColumnTexts(0), (QStringList{u"1"_s, u"2"_s}));
}

void ArchiveTest::failedWriteKeepsTheOldArchive()
{
    ArchiveRun run;
    run.app->close();
    const QByteArray old = readFile(run.archive());
    QVERIFY(ZipReader(run.archive()).verify());
    run.changeEveryFile();
    const QStringList folders = {run.tmp.dataFolder(), run.loko()};

    // Capacities from nothing up to half the archive, so the write fails at its start, after one
    // byte, after 100 bytes and midway.
    for (const qint64 capacity : {qint64(0), qint64(1), qint64(100), qint64(old.size() / 2)}) {
        // Each write goes through a FailingDevice of this capacity that wraps the output file.
        const auto full = [capacity](QIODevice& file) {
            return std::make_unique<FailingDevice>(capacity, &file);
        };
        QVERIFY(!DailyArchive::write(run.archive(), folders, run.tmp.root(), full));
        // The failed write leaves the previous archive byte for byte, and no temporary file beside
        // it.
        QCOMPARE(readFile(run.archive()), old);
        QCOMPARE(QDir(run.tmp.root() + u"arhiva"_s).entryList(QDir::Files),
                 QStringList{DailyArchive::fileName(3)});
    }
    QVERIFY(DailyArchive::write(run.archive(), folders, run.tmp.root()));
    // Without a filter the same write succeeds, and the archive differs because every file was
    // changed.
    QVERIFY(readFile(run.archive()) != old);
}

void ArchiveTest::fullDiskDuringRestoreChangesNothing()
{
    ArchiveRun run;
    run.app->close();
    run.changeEveryFile();
    const auto before = run.snapshot();
    // Option 3 replaces the four book files of 2013 and drops the book's stale mark.
    const RestoreOption& everyBook = RestoreOption::all().at(2); // four files and a stale mark

    // The disk fills up while the n-th new file is written.
    for (int full = 0; full < 4; ++full) {
        // n counts the files opened for writing, so for full from 0 to 3 a different one of the
        // four gets a 10-byte device, while the others get 1 MiB (1 << 20 = 1048576 bytes).
        const SaveFilter filter = [full, n = 0](QIODevice& file) mutable {
            return std::make_unique<FailingDevice>(n++ == full ? 10 : qint64(1) << 20, &file);
        };
        try {
            // A direct call for subject 100 and year 2013, without the window.
            restoreFromArchive(run.archive(), everyBook, u"100"_s, u"2013"_s, run.tmp.dataFolder(), filter);
            QFAIL("a full disk was reported as success");
        } catch (const AppError& error) {
            // The message names the data folder in native form and says that no document was
            // replaced.
            QCOMPARE(error.text(), u"Dokumenti iz arhive ne mogu se spremiti u mapu "_s +
                                       QDir::toNativeSeparators(run.tmp.dataFolder()) +
                                       u". Nijedan dokument nije zamijenjen."_s);
        }
        // Files written before the failing one are not left in place either: the folders are as
        // they were.
        QCOMPARE(run.snapshot(), before);
    }
    // Without a filter the same restore returns the four restored files.
    QCOMPARE(restoreFromArchive(run.archive(), everyBook, u"100"_s, u"2013"_s, run.tmp.dataFolder()).size(),
             4);
}

void ArchiveTest::badArchivesChangeNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    // {archive} is filled in with the archive's native path in the test.
    const QString damaged =
        u"Arhivski dokument {archive} je oštećen ili nije arhiva ovog programa. Nijedan dokument nije zamijenjen."_s;
    // Each fault is reached by restoring option 5 from Tuesday's archive, except where the fault
    // is the missing weekday itself.
    QTest::newRow("no weekday chosen") << u"noWeekday"_s << u"Nije odabran arhivski dokument!"_s;
    QTest::newRow("no archive that day")
        << u"missing"_s << u"Na odabrani dan u tjednu nema spremljenog arhivskog dokumenta!"_s;
    QTest::newRow("not a zip") << u"notZip"_s << damaged;
    QTest::newRow("cut short") << u"truncated"_s << damaged;
    QTest::newRow("damaged member") << u"flipped"_s << damaged;
    QTest::newRow("member of absurd size") << u"bomb"_s << damaged;
    QTest::newRow("nothing for the option")
        << u"empty"_s
        << u"U arhivskom dokumentu {archive} nema dokumenata za odabranu opciju. Nijedan dokument nije zamijenjen."_s;
    QTest::newRow("only leftovers and damaged files for the option")
        << u"leftovers"_s
        << u"U arhivskom dokumentu {archive} nema dokumenata za odabranu opciju. Nijedan dokument nije zamijenjen."_s;
    QTest::newRow("target cannot be written")
        << u"unwritable"_s
        << u"Dokumenti iz arhive ne mogu se spremiti u mapu {folder}. Nijedan dokument nije zamijenjen."_s;
}

void ArchiveTest::badArchivesChangeNothing()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    ArchiveRun run;
    run.app->close();
    run.changeEveryFile();
    const QString path = run.archive();
    const QByteArray good = readFile(path);
    const QByteArray big(200000, 'x'); // a member whose packed data lie well inside the file
    // Replaces today's archive with one that packs just the given members.
    auto members = [&](const QList<ZipMember>& list) { writeFile(path, *packZip(list)); };
    // missing removes the archive, notZip writes a table file in its place, truncated keeps half
    // of it, bomb states 0xF0000000 (4026531840) bytes in both headers, empty holds only a member
    // in a subfolder and the settings file, leftovers only leftover names, and unwritable puts a
    // folder where the restore's new file would go.
    if (fault == u"missing")
        QFile::remove(path);
    else if (fault == u"notZip")
        writeFile(path, table(u"nije arhiva"_s));
    else if (fault == u"truncated")
        writeFile(path, good.left(good.size() / 2));
    else if (fault == u"flipped") {
        members({{u"putnici.txt"_s, big}, {u"valute.txt"_s, table(u"v"_s)}});
        QByteArray bytes = readFile(path);
        // Inside the first member's packed data, past its name and extra fields.
        const auto field = [&bytes](int at) { return uchar(bytes[at]) | uchar(bytes[at + 1]) << 8; };
        // The first member's local header sits at offset 0: 30 fixed bytes, then the name and the
        // extra field, whose lengths are the 16-bit little-endian values at 26 and 28; for
        // putnici.txt (11 bytes) with an empty extra field, the data start at 41 and byte 61 is
        // changed.
        const int data = 30 + field(26) + field(28);
        // xor with 0x55 changes the byte whatever its value.
        bytes[data + 20] = char(bytes[data + 20] ^ 0x55);
        writeFile(path, bytes);
    } else if (fault == u"bomb")
        writeFile(path, withStatedSize(*packZip({{u"putnici.txt"_s, big}}), 0xF0000000u));
    else if (fault == u"empty")
        members({{u"sub/putnici.txt"_s, table(u"a"_s)}, {u"RovarIrorov.ini"_s, table(u"b"_s)}});
    else if (fault == u"leftovers")
        members({{u"putnici.txt.novi"_s, table(u"a"_s)}, {u"valute.txt.ostecen2"_s, table(u"b"_s)}});
    else if (fault == u"unwritable")
        QDir().mkpath(run.tmp.dataFolder() + u"valute.txt.zamjena"_s); // the new file cannot be created

    const auto before = run.snapshot();
    run.restore(fault == u"noWeekday" ? QString() : u"Utorak"_s, 5);
    // The message templates get the native paths of the archive and of the data folder.
    message.replace(u"{archive}"_s, QDir::toNativeSeparators(path))
        .replace(u"{folder}"_s, QDir::toNativeSeparators(run.tmp.dataFolder()));
    QCOMPARE(run.tmp.dialogs.messages, QStringList{message});
    QCOMPARE(run.snapshot(), before);
    // -1 after a restore that did not happen, where a successful one gives its count.
    QCOMPARE(run.w().archive().lastRestored(), -1);
    // Nothing lands in the data root itself.
    QVERIFY(!QFileInfo::exists(run.tmp.root() + u"putnici.txt"_s));
}

void ArchiveTest::fileMasks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("matches");
    // * matches any run, the empty one too, and the mask must match the whole name, so 1000_ does
    // not pass for 100_.
    QTest::newRow("star at the end") << u"100_2013_nalozi.txt"_s << u"100_2013_*"_s << true;
    QTest::newRow("other subject") << u"1000_2013_nalozi.txt"_s << u"100_2013_*"_s << false;
    QTest::newRow("stars around") << u"100_2013_evd.txt"_s << u"*_evd*"_s << true;
    // The first * takes lok and the second takes 1; the 3 then matches, but the mask's closing _
    // meets the end of the name.
    QTest::newRow("star needs the rest after it") << u"lok_2013"_s << u"*_20*3_*"_s << false;
    // The * must try longer runs: taking a leaves _2013_2013_x, which fails, while taking a_2013
    // leaves _2013_x, which matches.
    QTest::newRow("backtracking") << u"a_2013_2013_x"_s << u"*_2013_x"_s << true;
    QTest::newRow("exact") << u"100_vozila.vzl"_s << u"100_vozila.vzl"_s << true;
    // Case is ignored, so *.txt takes PUTNICI.TXT.
    QTest::newRow("letter case aside") << u"PUTNICI.TXT"_s << u"*.txt"_s << true;
    QTest::newRow("*.* needs a dot") << u"README"_s << u"*.*"_s << false;
    // ? matches only a literal ?, so a.txt does not pass.
    QTest::newRow("? is itself") << u"a.txt"_s << u"?.txt"_s << false;
    // An empty name still matches *.
    QTest::newRow("empty name") << QString() << u"*"_s << true;
}

void ArchiveTest::fileMasks()
{
    QFETCH(QString, name);
    QFETCH(QString, mask);
    QFETCH(bool, matches);
    QCOMPARE(matchesFileMask(name, mask), matches);
}

void ArchiveTest::leftoverNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("leftover");
    // The suffixes .novi, .potvrda and .zamjena mark leftovers, and so does a six-letter suffix
    // after a name that has a type.
    QTest::newRow("new file of a book save") << u"100_2013_nalozi.txt.novi"_s << true;
    QTest::newRow("mark of a book save") << u"100_2013_nalozi.txt.potvrda"_s << true;
    QTest::newRow("new file of a restore") << u"putnici.txt.zamjena"_s << true;
    QTest::newRow("QSaveFile temporary") << u"RovarIrorov.ini.QkWxZp"_s << true;
    // QSaveFile names its temporary as a QTemporaryFile without a pattern does.
    QTemporaryFile named(QDir::tempPath() + u"/putnici.txt"_s);
    QVERIFY(named.open());
    QTest::newRow("Qt's own temporary") << QFileInfo(named.fileName()).fileName() << true;
    QTest::newRow("a table") << u"putnici.txt"_s << false;
    // A file set aside with .ostecen is not a leftover, so it gets archived.
    QTest::newRow("a file set aside") << u"putnici.txt.ostecen"_s << false;
    // The six letters must follow a name with its own type, which napomene.backup lacks.
    QTest::newRow("six letters after a name without a type") << u"napomene.backup"_s << false;
    QTest::newRow("digits among the six") << u"putnici.txt.Qk3xZp"_s << false;
    QTest::newRow("seven letters") << u"putnici.txt.QkWxZpa"_s << false;
    // A suffix with no name before it is not a leftover.
    QTest::newRow("only the suffix") << u".novi"_s << false;
}

void ArchiveTest::leftoverNames()
{
    QFETCH(QString, name);
    QFETCH(bool, leftover);
    QCOMPARE(isSaveLeftover(name), leftover);
}

void ArchiveTest::otherZipToolsReadTheArchive()
{
    const QString unzip = QStandardPaths::findExecutable(u"unzip"_s);
    if (unzip.isEmpty())
        QSKIP("unzip is not installed (scripts/bootstrap installs it)");
    ArchiveRun run;
    run.app->close();
    QProcess test;
    // unzip -t tests every member and exits with 0 when all of them are whole.
    test.start(unzip, {u"-t"_s, run.archive()});
    QVERIFY(test.waitForFinished(30000));
    QCOMPARE(test.exitCode(), 0);
    QVERIFY(test.readAllStandardOutput().contains("No errors detected"));

    QProcess extract;
    const QString out = run.tmp.root() + u"raspakirano"_s;
    // -q keeps the output quiet, and -d extracts into a folder inside the data root.
    extract.start(unzip, {u"-q"_s, run.archive(), u"-d"_s, out});
    QVERIFY(extract.waitForFinished(30000));
    QCOMPARE(extract.exitCode(), 0);
    // Members sit at the archive's top level, so a log and the subject list extract side by side
    // and equal the live files.
    QCOMPARE(readFile(out + u"/100_2013_evd.txt"_s), readFile(run.loko() + u"100_2013_evd.txt"_s));
    QCOMPARE(readFile(out + u"/subjekti.txt"_s), readFile(run.tmp.dataFolder() + u"subjekti.txt"_s));
}

void ArchiveTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // The usage text that any malformed argument list gets.
    const QString usage =
        u"Upotreba: selvana --data-dir MAPA --restore DAN OPCIJA [--subject SUBJEKT] [--year GODINA]\n"
        u"DAN: 1 (nedjelja) do 7 (subota) ili naziv dana, OPCIJA: 1 do 6"_s;
    // Weekday 3 is the day ArchiveRun's close writes; option 1 restores the book's two files.
    QTest::newRow("by number") << QStringList{u"3"_s, u"1"_s} << u"100"_s << 0
                               << u"Iz arhive je vraćeno dokumenata: 2."_s;
    // The weekday can be given by name in lower case, and without a subject the two book files
    // still come back.
    QTest::newRow("by name") << QStringList{u"utorak"_s, u"1"_s} << QString() << 0
                             << u"Iz arhive je vraćeno dokumenata: 2."_s;
    // Weekday 4 has no archive, because only one close ran.
    QTest::newRow("no archive that day")
        << QStringList{u"4"_s, u"1"_s} << u"100"_s << 1
        << u"Na odabrani dan u tjednu nema spremljenog arhivskog dokumenta!"_s;
    // Subject 999 is unknown, so nothing is restored.
    QTest::newRow("unknown subject") << QStringList{u"3"_s, u"1"_s} << u"999"_s << 1
                                     << u"Subjekt 999 ne postoji."_s;
    // Options run from 1 to 6 and weekdays from 1 to 7; anything else gets the usage text and
    // status 1.
    QTest::newRow("option out of range") << QStringList{u"3"_s, u"7"_s} << QString() << 1 << usage;
    QTest::newRow("weekday out of range") << QStringList{u"8"_s, u"1"_s} << QString() << 1 << usage;
    QTest::newRow("missing option") << QStringList{u"3"_s} << QString() << 1 << usage;
}

void ArchiveTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, subject);
    QFETCH(int, status);
    QFETCH(QString, message);
    ArchiveRun run;
    const QString book = run.tmp.dataFolder() + u"100_2013_nalozi.txt"_s;
    const QByteArray archived = readFile(book);
    run.app->close();
    // The book is changed after the close, so a restore shows in its bytes.
    writeFile(book, table(u"promijenjeno"_s));

    run.tmp.dialogs.messages.clear();
    // A second Application on the same environment, not started, handles the command.
    Application again(run.tmp.environment());
    QCOMPARE(runRestoreCommand(again, {arguments, subject, u"2013"_s}), status);
    QCOMPARE(run.tmp.dialogs.messages, QStringList{message});
    // Status 0 brings the archived book back; any refusal leaves the change in place.
    QCOMPARE(readFile(book), status == 0 ? archived : table(u"promijenjeno"_s));
}

void ArchiveTest::verifyArchives()
{
    ArchiveRun run;
    run.app->close(); // Tuesday
    // Wednesday, 15 May 2013, so the second close writes arhiva_4 beside Tuesday's arhiva_3.
    run.tmp.clock.set(QDateTime(QDate(2013, 5, 15), QTime(18, 0)));
    run.app->close(); // Wednesday
    // The data root and the archive folder are given directly; the third argument is empty.
    const Folders folders(run.tmp.root(), run.tmp.root() + u"arhiva/"_s, QString());

    QString text;
    QTextStream out(&text);
    // 0 when every archive present checks out; days without an archive do not count against it.
    QCOMPARE(runVerifyArchives(folders, out), 0);
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    // One line per weekday, seven in all, missing archives included.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], u"arhiva_1.fxc\tNedjelja\tnema arhive"_s);
    // 21 files: the 11 of kDataFiles, the 8 of kLokoFiles, subjekti.txt and putnici.txt.ostecen;
    // the line ends with the canonical data root in native form.
    QVERIFY2(lines[2].startsWith(u"arhiva_3.fxc\tUtorak\t"_s) &&
                 lines[2].endsWith(u"\tdatoteka: 21\tispravna\tpodaci: "_s +
                                   QDir::toNativeSeparators(QDir(run.tmp.root()).canonicalPath())),
             qPrintable(lines[2]));

    QByteArray bytes = readFile(run.archive(4));
    // Cutting the last 10 bytes damages Wednesday's archive, so the status turns to 1, and its
    // line, index 3, shows no count and the damaged mark.
    writeFile(run.archive(4), bytes.left(bytes.size() - 10));
    text.clear();
    QCOMPARE(runVerifyArchives(folders, out), 1);
    QVERIFY2(text.split(u'\n')[3].endsWith(u"\tdatoteka: -\tOŠTEĆENA"_s), qPrintable(text));
}

void ArchiveTest::restoreDropsAnInterruptedBookSave_data()
{
    QTest::addColumn<bool>("withNewFiles");
    QTest::newRow("mark alone: the book refuses to open") << false;
    QTest::newRow("mark with its new files: opening would put them over the restored book") << true;
}

void ArchiveTest::restoreDropsAnInterruptedBookSave()
{
    QFETCH(bool, withNewFiles);
    OpenBook b;
    b.start();
    b.w().click(u"bt_nalog_dodaj_prazan");
    b.w().setText(u"nl_4", u"Ana"_s);
    b.w().click(u"bg_nalozi_1fcShapeBtn3");
    // The saved book's bytes, which the Tuesday close below archives.
    const QByteArray orders = readFile(b.file(u"nalozi"_s));
    const QByteArray settlements = readFile(b.file(u"obracun"_s));
    b.app->close(); // Tuesday

    // A later save of the book cut off after its mark, then a restart without opening it.
    const QString mark = b.file(u"nalozi"_s) + u".potvrda"_s;
    if (withNewFiles) {
        const QByteArray newer = table(u"novije"_s);
        // A save of newer content cut off after its mark: both new files are written, and the mark
        // names their sizes.
        writeFile(b.file(u"nalozi"_s) + u".novi"_s, newer);
        writeFile(b.file(u"obracun"_s) + u".novi"_s, newer);
        writeFile(mark, bookMark(newer.size(), newer.size()));
    } else {
        // A mark naming sizes 7 bytes larger than the files on disk, so it matches neither file
        // beside it.
        writeFile(mark, bookMark(orders.size() + 7, settlements.size() + 7));
    }
    // A fresh Application on the same data root, as after a restart.
    b.app = std::make_unique<Application>(b.tmp.environment());
    b.app->start();
    b.w().choose(u"cb_subjekti", b.w().items(u"cb_subjekti").first());
    b.w().setValue(u"nl_1", 2013);
    if (!withNewFiles) {
        b.w().click(u"bt_otv_knj_nlg");
        // Opening fails with the interrupted-save message, so the book stays closed.
        QVERIFY(!b.w().orderBook().isOpen());
        QVERIFY(b.tmp.dialogs.messages.last().startsWith(u"Prekinuto spremanje ne može se dovršiti"_s));
    }

    b.tmp.dialogs.messages.clear();
    b.w().choose(u"cb_pst_arhiva", u"Utorak"_s);
    b.w().click(u"fcShapeBtn57");
    QCOMPARE(b.tmp.dialogs.messages, QStringList{u"Iz arhive je vraćeno dokumenata: 2."_s});
    // Only the two book files remain under 100_2013_: the mark and any new files are gone.
    QCOMPARE(QDir(b.tmp.dataFolder()).entryList({u"100_2013_*"_s}, QDir::Files),
             (QStringList{u"100_2013_nalozi.txt"_s, u"100_2013_obracun.txt"_s}));
    b.w().click(u"bt_otv_knj_nlg");
    // Opening now adds no message, and the book shows the archived order.
    QCOMPARE(b.tmp.dialogs.messages.size(), 1);
    QVERIFY(b.w().orderBook().isOpen());
    QCOMPARE(b.w().text(u"nl_4"), u"Ana"_s);
    QCOMPARE(readFile(b.file(u"nalozi"_s)), orders);
    QCOMPARE(readFile(b.file(u"obracun"_s)), settlements);
}

void ArchiveTest::archivedLeftoversAreNeverRestored_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("restored");
    QTest::addColumn<QStringList>("dropped");
    // Option 1 also drops the live book's mark and new file, while the archive's own leftovers are
    // not restored.
    QTest::newRow("1 the subject's book")
        << 1 << QStringList{u"KVA_PUT/100_2013_nalozi.txt"_s, u"KVA_PUT/100_2013_obracun.txt"_s}
        << QStringList{u"KVA_PUT/100_2013_nalozi.txt.potvrda"_s, u"KVA_PUT/100_2013_obracun.txt.novi"_s};
    // Option 5 finds only putnici.txt among the lists in this archive, and nothing is dropped.
    QTest::newRow("5 the lists") << 5 << QStringList{u"KVA_PUT/putnici.txt"_s} << QStringList();
}

void ArchiveTest::archivedLeftoversAreNeverRestored()
{
    QFETCH(int, option);
    QFETCH(QStringList, restored);
    QFETCH(QStringList, dropped);
    ArchiveRun run;
    // An archive of an earlier version that packed a book save cut off after its mark, a
    // restore cut off, QSaveFile's temporaries and damaged files set aside.
    const QByteArray pending = table(u"staro"_s);
    // Besides the three data files, every member is a leftover name, including a restore's mark
    // that names putnici.txt.
    const QList<ZipMember> members = {
        {u"100_2013_nalozi.txt"_s, table(u"arhiv nalozi"_s)},
        {u"100_2013_nalozi.txt.novi"_s, pending},
        {u"100_2013_obracun.txt"_s, table(u"arhiv obracun"_s)},
        {u"100_2013_obracun.txt.novi"_s, pending},
        {u"100_2013_nalozi.txt.potvrda"_s, bookMark(pending.size(), pending.size())},
        {u"100_2013_obracun.txt.ostecen"_s, table(u"ostecen"_s)},
        {u"putnici.txt"_s, table(u"arhiv putnici"_s)},
        {u"putnici.txt.zamjena"_s, table(u"zamjena"_s)},
        {u"arhiva_vracanje.potvrda"_s, "selvana-potvrda 1\r\nW 9 putnici.txt\r\n"},
        {u"putnici.txt.ostecen2"_s, table(u"ostecen"_s)},
        {u"valute.txt.QkWxZp"_s, table(u"privremena"_s)},
    };
    // The hand-built archive replaces Tuesday's and records no origin.
    run.makeArchive(members);
    const auto before = run.snapshot();

    run.restore(u"Utorak"_s, option);
    QCOMPARE(run.tmp.dialogs.messages,
             QStringList{u"Iz arhive je vraćeno dokumenata: "_s + QString::number(restored.size()) + u'.'});
    const auto after = run.snapshot();
    QStringList expected = before.keys(); // nothing of the leftovers came back
    for (const QString& file : dropped)
        expected.removeOne(file);
    QCOMPARE(after.keys(), expected);
    for (const QString& file : after.keys()) {
        // The name after the folder is looked up among the members, which have no folder.
        const QString name = file.section(u'/', 1);
        const auto member = std::find_if(members.begin(), members.end(),
                                         [&name](const ZipMember& m) { return m.name == name; });
        // member is dereferenced only for restored files, and every one of them is in the archive.
        QCOMPARE(after[file], restored.contains(file) ? member->bytes : before[file]);
    }
    // The next start finds nothing to finish.
    run.tmp.dialogs.messages.clear();
    // A new start finds no mark or new file to finish, shows no message and changes no file.
    Application again(run.tmp.environment());
    again.start();
    QCOMPARE(run.tmp.dialogs.messages, QStringList());
    QCOMPARE(run.snapshot(), after);
}

void ArchiveTest::oddMemberNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("refused");
    // Names that climb out of the data folder, are absolute, use backslashes or carry a drive
    // letter; they are refused only when the chosen option would take the member.
    QTest::newRow("path up, not chosen") << u"../putnici.txt"_s << 1 << false;
    QTest::newRow("path up, chosen") << u"../putnici.txt"_s << 5 << true;
    QTest::newRow("absolute, not chosen") << u"/tmp/100_2013_nalozi.txt"_s << 1 << false;
    QTest::newRow("absolute, chosen") << u"/tmp/putnici.txt"_s << 5 << true;
    QTest::newRow("backslash, not chosen") << u"mapa\\100_2013_nalozi.txt"_s << 1 << false;
    QTest::newRow("backslash, chosen") << u"..\\putnici.txt"_s << 5 << true;
    QTest::newRow("drive, not chosen") << u"C:putnici.txt"_s << 1 << false;
    // Starting with a book's name does not make this path restorable: option 1 takes it and
    // refuses it.
    QTest::newRow("path up behind a book's name") << u"100_2013_nalozi.txt/../../x"_s << 1 << true;
}

void ArchiveTest::oddMemberNames()
{
    QFETCH(QString, name);
    QFETCH(int, option);
    QFETCH(bool, refused);
    ArchiveRun run;
    // Two book files, a list and the odd member, four in all.
    run.makeArchive({{u"100_2013_nalozi.txt"_s, table(u"a"_s)},
                     {u"100_2013_obracun.txt"_s, table(u"b"_s)},
                     {u"putnici.txt"_s, table(u"c"_s)},
                     {name, table(u"d"_s)}});
    // The check says which member no restore takes; the archive itself is whole.
    const QString line = run.verifyLine();
    // The check counts 4 whole members, finds no origin recorded, and names the member that no
    // restore takes.
    QVERIFY2(line.endsWith(u"\tdatoteka: 4\tispravna\tpodaci: nije zapisano\tne vraća se: "_s + name),
             qPrintable(line));

    const auto before = run.snapshot();
    run.restore(u"Utorak"_s, option);
    if (refused) {
        QCOMPARE(
            run.tmp.dialogs.messages,
            QStringList{
                u"U arhivskom dokumentu "_s + QDir::toNativeSeparators(run.archive()) + u" dokument \""_s +
                name +
                u"\" ima ime koje se ne može vratiti u mapu s podacima. Nijedan dokument nije zamijenjen."_s});
        // A refusal names the member and changes nothing.
        QCOMPARE(run.snapshot(), before);
    } else {
        // Otherwise the odd member is skipped, and the two book files come back.
        QCOMPARE(run.tmp.dialogs.messages, QStringList{u"Iz arhive je vraćeno dokumenata: 2."_s});
        QCOMPARE(readFile(run.tmp.dataFolder() + u"100_2013_nalozi.txt"_s), table(u"a"_s));
    }
    QVERIFY(!QFileInfo::exists(run.tmp.root() + u"putnici.txt"_s));
    // No subfolder is created inside the data folder, whichever branch ran.
    QCOMPARE(QDir(run.tmp.dataFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

void ArchiveTest::archiveOfAnotherDataRoot_data()
{
    QTest::addColumn<QString>("origin");
    // The rows compare the archive's recorded root with the root the program runs on.
    QTest::newRow("this data root") << u"this"_s;
    QTest::newRow("this data root through a link") << u"link"_s;
    QTest::newRow("no record (an earlier version)") << u"none"_s;
    QTest::newRow("another data root sharing the archive folder") << u"other"_s;
}

void ArchiveTest::archiveOfAnotherDataRoot()
{
    QFETCH(QString, origin);
    ArchiveRun run;
    const QString book = run.tmp.dataFolder() + u"100_2013_nalozi.txt"_s;
    const QByteArray archived = readFile(book);
    TempDataFolder other;
    if (origin == u"this") {
        run.app->close();
    } else if (origin == u"link") {
        const QString link = other.root() + u"poveznica"_s;
        // A symbolic link inside the other temporary root points at this run's root.
        QVERIFY(QFile::link(run.tmp.root(), link));
        // Written with the link and a trailing /./ as its root, the archive still records the
        // canonical path of this run's root.
        QVERIFY(DailyArchive::write(run.archive(), {run.tmp.dataFolder(), run.loko()}, link + u"/./"_s));
    } else if (origin == u"none") {
        // A hand-packed archive has no origin recorded.
        run.makeArchive({{u"100_2013_nalozi.txt"_s, archived}});
    } else {
        // A second data root closed on the same weekday with the same archive folder.
        other.write(u"KVA_PUT/100_2013_nalozi.txt"_s, table(u"drugi podaci"_s));
        Environment env = other.environment();
        // The second root's archive folder is set to this run's, so its close on the same weekday
        // overwrites arhiva_3.
        env.archiveFolder = run.tmp.root() + u"arhiva/"_s;
        Application second(env);
        second.start();
        second.close();
    }
    // The book is changed so that a restore shows in its bytes.
    writeFile(book, table(u"promijenjeno"_s));
    const auto before = run.snapshot();

    run.restore(u"Utorak"_s, 1);
    const QString line = run.verifyLine();
    if (origin == u"other") {
        const QString otherRoot = QDir::toNativeSeparators(QDir(other.root()).canonicalPath());
        // The refusal names the other root by its canonical path and this one by its cleaned path.
        QCOMPARE(run.tmp.dialogs.messages,
                 QStringList{u"Arhivski dokument "_s + QDir::toNativeSeparators(run.archive()) +
                             u" napravljen je od podataka iz mape "_s + otherRoot +
                             u", a program radi s mapom "_s +
                             QDir::toNativeSeparators(QDir::cleanPath(run.tmp.root())) +
                             u". Nijedan dokument nije zamijenjen."_s});
        // Nothing is replaced.
        QCOMPARE(run.snapshot(), before);
        // The check marks the archive as coming from another data root, from which restoring is
        // not possible.
        QVERIFY2(
            line.endsWith(u"\tpodaci: "_s + otherRoot + u" (druga mapa s podacima, vraćanje nije moguće)"_s),
            qPrintable(line));
    } else {
        // Each of the other three origins restores the book.
        QVERIFY(run.w().archive().lastRestored() > 0);
        QCOMPARE(readFile(book), archived);
        const QString recorded = origin == u"none"
                                     ? u"nije zapisano"_s
                                     : QDir::toNativeSeparators(QDir(run.tmp.root()).canonicalPath());
        QVERIFY2(line.endsWith(u"\tpodaci: "_s + recorded), qPrintable(line));
    }
}

void ArchiveTest::restoreReloadsSubjectsAndLists()
{
    TempDataFolder tmp;
    Application app(tmp.environment());
    app.start();
    MainWindowModel& w = app.main();
    // Adds a subject by typing its name and pressing the add button, which saves the subject list.
    const auto addSubject = [&w](const QString& name) {
        w.setText(u"ed_sb_naziv", name);
        w.click(u"fcShapeBtn24");
    };
    // A traveller is added the same way, which saves the traveller list.
    const auto addTraveller = [&w](const QString& name) {
        w.setText(u"ed_putnici_0", name);
        w.click(u"fcShapeBtn1");
    };
    addSubject(u"Primjer d.o.o."_s);
    addTraveller(u"Ana"_s);
    const QStringList subjects = w.items(u"cb_subjekti");
    const QStringList travellers = w.items(u"cb_putnici");
    // This close writes Tuesday's archive with one subject and one traveller.
    app.close(); // Tuesday
    addSubject(u"Drugi d.o.o."_s);
    addTraveller(u"Ivo"_s);
    QCOMPARE(w.items(u"cb_subjekti").size(), 2);
    QCOMPARE(w.items(u"cb_putnici").size(), 2);

    w.choose(u"cb_pst_arhiva", u"Utorak"_s);
    // Radio index 4 is option 5, the subjects and lists; in this fresh root only the two saved
    // lists exist, hence 2 documents.
    w.click(u"rg_pst_arhiva_4");
    w.click(u"fcShapeBtn57");
    QCOMPARE(tmp.dialogs.messages, QStringList{u"Iz arhive je vraćeno dokumenata: 2."_s});
    QCOMPARE(w.items(u"cb_subjekti"), subjects);
    QCOMPARE(w.items(u"cb_putnici"), travellers);
    // The traveller table is reloaded along with the combos.
    QCOMPARE(w.table(u"sg_putnici").rowCount(), 1);

    // A save now builds on what was restored, not on what was shown before.
    addTraveller(u"Eva"_s);
    GridTable saved(1, 1);
    loadTableFile(saved, tmp.dataFolder() + u"putnici.txt"_s);
    // The traveller added after the restore is saved beside the restored one, and the one added
    // before the restore is gone.
    QCOMPARE(saved.ColumnTexts(0), (QStringList{u"Ana"_s, u"Eva"_s}));
}

void ArchiveTest::restoreRereadsTheLocalDriveWindow_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("logRestored");   // the vehicles and the drives
    QTest::addColumn<bool>("listsRestored"); // the remembered employees, jobs and routes
    QTest::newRow("2 the subject's drives") << 2 << true << false;
    QTest::newRow("4 every drive log") << 4 << true << false;
    QTest::newRow("6 the local-drive lists") << 6 << false << true;
}

void ArchiveTest::restoreRereadsTheLocalDriveWindow()
{
    QFETCH(int, option);
    QFETCH(bool, logRestored);
    QFETCH(bool, listsRestored);
    LokoRun r;
    r.start();
    struct Shown {
        QStringList vehicles, drives, employees;
    };
    const auto shown = [&r] {
        return Shown{r.l().items(u"cb_vozila"), r.l().items(u"cb_evidencija"),
                     r.l().items(u"cb_evd_djelatnik")};
    };
    const auto drive = [&r](const LokoRun::Drive& d) {
        r.addDrive(d);
        // Leaving the employee field puts the name into the employees' list, which option 6
        // restores.
        r.l().leave(u"ed_evd_djelatnik"); // remembered in the employees' list
    };
    r.addVehicle(u"Fiat"_s, u"A"_s);
    drive({u"15.03.2013"_s, u"Ana"_s, 0, 10, 1, 0, u"Split"_s});
    // The first vehicle, its drive and its employee are what Tuesday's archive holds.
    const Shown archived = shown();
    r.app->close(); // Tuesday
    r.addVehicle(u"Opel"_s, u"B"_s);
    r.chooseVehicle(u"Opel"_s, u"B"_s);
    drive({u"16.03.2013"_s, u"Ivo"_s, 10, 30, 1, 0, u"Pula"_s});
    const Shown changed = shown();
    // After the close, the second vehicle, drive and employee change all three lists.
    QVERIFY(changed.vehicles != archived.vehicles && changed.drives != archived.drives &&
            changed.employees != archived.employees);

    MainWindowModel& w = r.app->main();
    w.choose(u"cb_pst_arhiva", u"Utorak"_s);
    w.click(QString(u"rg_pst_arhiva_"_s + QString::number(option - 1)));
    w.click(u"fcShapeBtn57");
    // A positive count means that the restore ran.
    QVERIFY(w.archive().lastRestored() > 0);
    // The same subject and year: only the restore makes the window read its files again.
    r.app->loko().open();
    const Shown after = shown();
    // Options 2 and 4 restore the vehicles and the log and leave the employees' list as changed;
    // option 6 does the reverse.
    QCOMPARE(after.vehicles, logRestored ? archived.vehicles : changed.vehicles);
    QCOMPARE(after.drives, logRestored ? archived.drives : changed.drives);
    QCOMPARE(after.employees, listsRestored ? archived.employees : changed.employees);
}

void ArchiveTest::deflatedAheadAsLibzipWouldPack_data()
{
    QTest::addColumn<QList<ZipMember>>("members");
    QTest::addColumn<QString>("comment");
    // UTF-8 text with diacritics, used repeated in one row and once in another.
    const QByteArray text = u"Putni nalog: Čakovec – Đakovo, šumarija, žitnica, ćevapi; ČĆĐŠŽ\r\n"_s.toUtf8();
    // Text far longer than deflate's window, and bytes that do not deflate at all.
    QTest::newRow("long text") << QList<ZipMember>{{u"100_2013_nalozi.txt"_s, text.repeated(20000),
                                                    1368800000}}
                               << QString();
    QTest::newRow("random bytes") << QList<ZipMember>{{u"put_u_bec.dnv"_s, randomBytes(300000), 1368800000}}
                                  << QString();
    // An empty member, a one-byte member, a name with a folder, a name with non-ASCII letters, and
    // an archive comment that holds an origin.
    QTest::newRow("empty, one byte, a folder and a comment")
        << QList<ZipMember>{{u"prazno.txt"_s, QByteArray(), 1368800000},
                            {u"a.txt"_s, "a", 1368800001},
                            {u"mapa/valute.txt"_s, table(u"valute"_s), 1368800002},
                            {u"Čudno ime.txt"_s, text, 1368800003}}
        << DailyArchive::originComment(u"/podaci/Šibenik"_s);
}

void ArchiveTest::deflatedAheadAsLibzipWouldPack()
{
    QFETCH(QList<ZipMember>, members);
    QFETCH(QString, comment);
    // own is the archive packZip makes, the reference; fast is the one built from members deflated
    // ahead.
    const std::optional<QByteArray> own = packZip(members, comment);
    const std::optional<QByteArray> fast = packAheadDeflated(members, comment);
    QVERIFY(own && fast);
    // Names, sizes, CRCs and the method as libzip states them for its own archive.
    const QStringList stated = statedMembers(*own);
    QCOMPARE(stated.size(), members.size());
    // Every member of the reference is deflated, the empty one and the random bytes included.
    for (const QString& member : stated)
        QVERIFY2(member.endsWith(u' ' + QString::number(ZIP_CM_DEFLATE)), qPrintable(member));
    // The fast archive states the same names, sizes, CRCs and method; the next check lets it be at
    // most 5% larger, e.g. up to 1050 bytes against 1000, with integer division rounding down.
    QCOMPARE(statedMembers(*fast), stated);
    // Deflated no worse than libzip deflates.
    QVERIFY2(fast->size() <= own->size() * 105 / 100,
             qPrintable(QString::number(fast->size()) + u" > "_s + QString::number(own->size())));

    QTemporaryDir dir;
    writeFile(dir.filePath(u"a.zip"_s), *fast);
    const ZipReader reader(dir.filePath(u"a.zip"_s));
    QVERIFY(reader.verify());
    QCOMPARE(reader.comment(), comment);
    // Each member reads back byte for byte, in the order given.
    for (int i = 0; i < members.size(); ++i)
        QCOMPARE(*reader.read(i), members.at(i).bytes);
    const QString unzip = QStandardPaths::findExecutable(u"unzip"_s);
    // unzip, where it is installed, must also test the fast archive as whole.
    if (!unzip.isEmpty()) {
        QProcess test;
        test.start(unzip, {u"-t"_s, dir.filePath(u"a.zip"_s)});
        QVERIFY(test.waitForFinished(30000));
        QCOMPARE(test.exitCode(), 0);
    }
}

void ArchiveTest::damagedDeflatedMemberIsCaught_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("member");
    // The largest member is read first on this thread, the others mostly on the second one.
    for (const char* fault : {"flipped byte", "wrong CRC", "size one more", "size one less", "cut short"}) {
        QTest::addRow("%s, large member", fault) << QString::fromLatin1(fault) << 0;
        QTest::addRow("%s, small member", fault) << QString::fromLatin1(fault) << 2;
    }
}

void ArchiveTest::damagedDeflatedMemberIsCaught()
{
    QFETCH(QString, fault);
    QFETCH(int, member);
    const QByteArray text = u"Zagreb;Split;Čakovec;Đakovo\r\n"_s.toUtf8();
    QList<DeflatedMember> members;
    // Three members of 5000 copies, 1 copy and 20 copies of the line, named clan0 to clan2 by the
    // count so far.
    for (const QByteArray& bytes : {text.repeated(5000), text, text.repeated(20)})
        members << *deflateMember({u"clan"_s + QString::number(members.size()), bytes});
    DeflatedMember& m = members[member];
    // flipped byte turns over a byte in the middle of the packed data; the other faults change the
    // stated CRC or size, or cut the end off the data.
    if (fault == u"flipped byte")
        m.deflated[m.deflated.size() / 2] = char(m.deflated[m.deflated.size() / 2] ^ 0x20);
    else if (fault == u"wrong CRC")
        m.crc ^= 1;
    else if (fault == u"size one more")
        ++m.size;
    else if (fault == u"size one less")
        --m.size;
    else if (fault == u"cut short")
        m.deflated.chop(4);

    // libzip copies the data as they are, without looking: only reading back finds the fault.
    const std::optional<QByteArray> packed = packDeflated(members);
    // Packing succeeds despite the damage.
    QVERIFY(packed);
    QTemporaryDir dir;
    writeFile(dir.filePath(u"a.zip"_s), *packed);
    const ZipReader reader(dir.filePath(u"a.zip"_s));
    QVERIFY(reader.isOpen());
    // The archive opens, but its check fails and reading the damaged member gives no bytes.
    QVERIFY(!reader.verify());
    QVERIFY(!reader.read(member));
}

void ArchiveTest::archiveDamagedOnTheWayToDiskKeepsTheOldOne()
{
    ArchiveRun run;
    const QByteArray big = u"Zagreb;Split;Čakovec;Đakovo\r\n"_s.toUtf8().repeated(20000);
    // The large file makes 100_2013_obracun.txt the largest member.
    writeFile(run.tmp.dataFolder() + u"100_2013_obracun.txt"_s, big);
    run.app->close();
    const QByteArray old = readFile(run.archive());
    const QStringList folders = {run.tmp.dataFolder(), run.loko()};

    // The same files give the same archive again; the byte turned over lies in the middle of
    // the packed data of its largest member.
    const auto field = [&old](qsizetype at, int size) {
        // Builds a little-endian field of size bytes from the old archive, the highest byte first.
        quint32 value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | uchar(old[at + i]);
        return qsizetype(value);
    };
    // The first occurrence of the name lies in its local header, 30 bytes past the header's start.
    const qsizetype header = old.indexOf("100_2013_obracun.txt") - 30; // the first is the local header's
    QVERIFY(header >= 0 && old.mid(header, 4) == QByteArray("PK\x03\x04"));
    // The header's start, plus 30 fixed bytes, the name length and the extra length, is where the
    // packed data begin; half of the compressed size stored at offset 18 lands in their middle.
    const qsizetype at =
        header + 30 + field(header + 26, 2) + field(header + 28, 2) + field(header + 18, 4) / 2;
    const auto flipping = [at](QIODevice& file) { return std::make_unique<FlippingDevice>(at, &file); };
    // The byte turned over on its way to disk is caught: the write fails, the old archive stays,
    // and no other file appears.
    QVERIFY(!DailyArchive::write(run.archive(), folders, run.tmp.root(), flipping));
    QCOMPARE(readFile(run.archive()), old);
    QCOMPARE(QDir(run.tmp.root() + u"arhiva"_s).entryList(QDir::Files),
             QStringList{DailyArchive::fileName(3)});
    QVERIFY(DailyArchive::write(run.archive(), folders, run.tmp.root()));
    // Writing the same files again gives the very same bytes, which is what lets offsets taken
    // from the old archive point into the new one.
    QCOMPARE(readFile(run.archive()), old);
}

void ArchiveTest::twoThreadsTakeEveryIndexOnce()
{
    QList<int> order(50);
    // Indexes 0 to 49.
    std::iota(order.begin(), order.end(), 0);
    QMutex mutex;
    QList<int> done;
    QSet<std::thread::id> threads;
    QVERIFY(runOnTwoThreads(order, [&](int thread, int index) {
        // The job runs on two threads, so the shared lists are filled under the mutex.
        QMutexLocker lock(&mutex);
        done << index;
        threads << std::this_thread::get_id();
        // The thread number passed in must be 0 or 1, otherwise the job fails.
        return thread == 0 || thread == 1;
    }));
    std::sort(done.begin(), done.end());
    // Sorted, the done list equals 0 to 49 with each index once, so no index was skipped or taken
    // twice.
    QCOMPARE(done, order);
    // At most two distinct threads ran the jobs.
    QVERIFY(threads.size() <= 2);

    // A job that fails or throws on either thread fails the whole.
    for (const int bad : {0, 49}) {
        // A job failing at the first or at the last index makes the whole run report failure.
        QVERIFY(!runOnTwoThreads(order, [bad](int, int index) { return index != bad; }));
        QVERIFY(!runOnTwoThreads(order, [bad](int, int index) {
            // A thrown bad_alloc is reported as a failure instead of escaping from
            // runOnTwoThreads.
            if (index == bad)
                throw std::bad_alloc();
            return true;
        }));
    }
}

QTEST_GUILESS_MAIN(ArchiveTest)
#include "tst_archive.moc"
