/*
 * Tests start-up on an empty data folder, reading and writing the settings INI, switching pages
 * and panels on the main window, the single-instance lock and how the data root is found. Each
 * test builds its own TempDataFolder and, where it needs one, an Application from its environment,
 * started before main() is used. The lock test is data-driven: the _data slot lists what holds the
 * data root beforehand and the expected refusal, and the test body sets that holder up, tries an
 * InstanceLock and compares outcome and text. QTEST_GUILESS_MAIN runs the slots without a GUI.
 */
#include "TempDataFolder.h"
#include "TestFiles.h"
#include "app/Application.h"
#include "app/InstanceLock.h"
#include "storage/Folders.h"
#include "storage/IniFile.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QTest>

#include <unistd.h>

using namespace selvana;
using namespace Qt::StringLiterals;

namespace {

// What holds the data root before the program starts.
enum class Holder { Nobody, LockFile, LiveLock, ReadOnlyFolder };

} // namespace

// Lets QTest::addColumn<Holder> and QFETCH carry the enum in the data table.
Q_DECLARE_METATYPE(Holder)

class AppTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartOnEmptyFolder();
    void settingsReadDefaultsAndSave();
    void iniKeepsOtherSectionsAndEncoding();
    void pageButtonsShowPagesAndTotals();
    void panelSwitches();
    void placeFromSettings();
    void secondCopyIsRefused();
    void onlyStaleLocksAreTakenOver_data();
    void onlyStaleLocksAreTakenOver();
    void dataRootResolution();
};

void AppTest::firstStartOnEmptyFolder()
{
    test::TempDataFolder tmp;
    // A fixed clock makes the year shown in nl_1 predictable, checked below as 2026.
    tmp.clock.set(QDateTime(QDate(2026, 12, 11), QTime(8, 0)));
    Application app(tmp.environment());
    QVERIFY(app.start());
    Form& w = app.main();

    QCOMPARE(w.caption(), u"Selvana"_s);
    QVERIFY(QDir(tmp.dataFolder()).exists());
    QVERIFY(QDir(tmp.root() + u"KVA_LOK"_s).exists());
    const QStringList enabled = {u"bg_jahaci_0"_s, u"bg_jahaci_7"_s, u"bg_jahaci_8"_s};
    // Every one of the ten page buttons is checked both ways: enabled exactly when it is one of
    // the three above.
    for (int i = 0; i < 10; ++i) {
        const QString button = u"bg_jahaci_"_s + QString::number(i);
        QCOMPARE(w.isEnabled(button), enabled.contains(button));
    }
    QVERIFY(!w.isEnabled(u"bt_tab_radni"));
    QVERIFY(!w.isVisible(u"bt_tab_radni"));
    QCOMPARE(w.text(u"bg_jahaci_8"), u"Posta&vke"_s);
    QCOMPARE(w.text(u"ed_ps_mjesto"), u"Zagreb"_s);
    QCOMPARE(w.text(u"nl_1"), u"2026"_s);
    QCOMPARE(w.text(u"pc_selvana"), u"ts_subjekti"_s);
    QCOMPARE(w.text(u"pc_pst_stranice"), u"ts_pst_ostalo"_s);
    QVERIFY(!w.isVisible(u"pn_ukupno"));
    QVERIFY(w.isVisible(u"pn_subjekti_polja"));
    QCOMPARE(w.status(0), u"Info"_s);
    QCOMPARE(w.status(1), u"Odaberite subjekta / Odaberite godinu / Otvorite knjigu naloga"_s);
    QVERIFY(tmp.dialogs.messages.isEmpty());
}

void AppTest::settingsReadDefaultsAndSave()
{
    test::TempDataFolder tmp;
    // Naziv is present but empty, yet the place reads as Zagreb; the database location is read as
    // written, backslashes included.
    tmp.write(u"KVA_PUT/RovarIrorov.ini"_s,
              "[Mjesto]\r\nNaziv=\r\n[Baza]\r\nLokacija=C:\\Dravik\\Baza.csv\r\n");
    Application app(tmp.environment());
    app.start();
    Form& w = app.main();
    QCOMPARE(w.text(u"ed_ps_mjesto"), u"Zagreb"_s);
    QCOMPARE(w.text(u"ed_pst_lokacija_baze"), u"C:\\Dravik\\Baza.csv"_s);

    w.setText(u"ed_ps_mjesto", u"Čakovec"_s);
    w.setText(u"ed_pst_lokacija_baze", u"/home/ured/Baza.csv"_s);
    w.click(u"bt_ps_spremi");
    QFile ini(tmp.dataFolder() + u"RovarIrorov.ini"_s);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // Saved with CRLF line ends and Č as a single byte, not as UTF-8.
    QCOMPARE(ini.readAll(), QByteArray("[Mjesto]\r\nNaziv=\xC8"
                                       "akovec\r\n[Baza]\r\nLokacija=/home/ured/Baza.csv\r\n"));

    // A place that the file cannot hold is refused at input.
    w.setText(u"ed_ps_mjesto", u"Zagreb\t2"_s);
    // The tab is refused: the field keeps the last saved place and one message is shown.
    QCOMPARE(w.text(u"ed_ps_mjesto"), u"Čakovec"_s);
    QCOMPARE(tmp.dialogs.messages.size(), 1);
}

void AppTest::iniKeepsOtherSectionsAndEncoding()
{
    test::TempDataFolder tmp;
    const QString path = tmp.root() + u"x.ini"_s;
    tmp.write(u"x.ini"_s, "; napomena\r\n[Ostalo]\r\nA=1\r\n\r\n[Mjesto]\r\nNaziv=Split\r\n");
    // Section and key names match regardless of case.
    QCOMPARE(IniFile::getString(path, u"mjesto"_s, u"naziv"_s, u"Zagreb"_s), u"Split"_s);
    // A section that is not in the file gives back the default.
    QCOMPARE(IniFile::getString(path, u"Baza"_s, u"Lokacija"_s, QString()), QString());
    QVERIFY(IniFile::setString(path, u"Ostalo"_s, u"B"_s, u"2"_s));
    QVERIFY(IniFile::setString(path, u"Mjesto"_s, u"Naziv"_s, u"Đakovo"_s));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The new key B lands at the end of its section, before the blank line, while the comment line
    // and the other section are kept byte for byte.
    QCOMPARE(f.readAll(), QByteArray("; napomena\r\n[Ostalo]\r\nA=1\r\nB=2\r\n\r\n[Mjesto]\r\nNaziv=\xD0"
                                     "akovo\r\n"));
    // A text the code page cannot hold is not written at all.
    f.close();
    const QByteArray before = test::readFile(path);
    QVERIFY(!IniFile::setString(path, u"Mjesto"_s, u"Naziv"_s, u"Tokio 東京"_s));
    QCOMPARE(test::readFile(path), before);
    // An unwritable place fails quietly and keeps the old file.
    QVERIFY(!IniFile::setString(tmp.root() + u"nema/x.ini"_s, u"A"_s, u"B"_s, u"C"_s));
}

void AppTest::pageButtonsShowPagesAndTotals()
{
    test::TempDataFolder tmp;
    Application app(tmp.environment());
    app.start();
    MainWindowModel& w = app.main();
    // A click on a disabled page button leaves the current page as it was.
    w.click(u"bg_jahaci_1"); // disabled until a book is open
    QCOMPARE(w.text(u"pc_selvana"), u"ts_subjekti"_s);

    // Enabling the book pages still leaves bt_tab_radni disabled.
    w.setBookPagesEnabled(true);
    QVERIFY(!w.isEnabled(u"bt_tab_radni"));
    const QStringList pages = {u"ts_subjekti"_s, u"ts_nalog"_s,     u"ts_akontacije"_s, u"ts_racun"_s,
                               u"ts_prijevoz"_s, u"ts_ostali"_s,    u"ts_ukupno"_s,     u"ts_tablice_2"_s,
                               u"ts_postavke"_s, u"ts_izvjestaji"_s};
    for (int i = 0; i < pages.size(); ++i) {
        w.click(QString(u"bg_jahaci_"_s + QString::number(i)));
        QCOMPARE(w.text(u"pc_selvana"), pages[i]);
        // The totals panel shows only on pages 1 to 6, ts_nalog through ts_ukupno, and is hidden
        // on subjects, tables, settings and reports.
        QCOMPARE(w.isVisible(u"pn_ukupno"), i >= 1 && i <= 6);
    }
    w.click(u"bt_pst_arhiv");
    QCOMPARE(w.text(u"pc_pst_stranice"), u"ts_pst_arhiv"_s);
    // This button brings the settings sub-pages back from the archive to ts_pst_ostalo.
    w.click(u"fcButtonGroup12_0");
    QCOMPARE(w.text(u"pc_pst_stranice"), u"ts_pst_ostalo"_s);
}

void AppTest::panelSwitches()
{
    test::TempDataFolder tmp;
    Application app(tmp.environment());
    app.start();
    Form& w = app.main();
    const QStringList boxes = {u"cb_panel_akontacije"_s, u"cb_pn_dnevnice_polja"_s,
                               u"cb_pn_prijevoz_polja"_s};
    const QStringList panels = {u"pn_akontacije_polja"_s, u"pn_dnevnice_polja"_s, u"pn_prijevoz_polja"_s};
    for (int i = 0; i < boxes.size(); ++i) {
        QVERIFY(!w.isVisible(panels[i]));
        w.click(boxes[i]);
        QVERIFY(w.isVisible(panels[i]));
        w.click(boxes[i]);
        QVERIFY(!w.isVisible(panels[i]));
    }
    auto& other = app.main().get<Panel>(u"pn_ostali_polja");
    // Collapsed, the panel is 21 high; checking its box grows it to 220 and shows it.
    QCOMPARE(other.height(), 21);
    w.setChecked(u"cb_pn_ostali_polja", true);
    QCOMPARE(other.height(), 220);
    QVERIFY(other.isVisible());
    QCOMPARE(app.main().get<Panel>(u"pn_brj_nlg").height(), 92);
}

void AppTest::placeFromSettings()
{
    test::TempDataFolder tmp;
    Application app(tmp.environment());
    app.start();
    Form& w = app.main();
    w.setText(u"ed_ps_mjesto", u"Rijeka"_s);
    // The button copies the place saved in settings into nl_2.
    w.click(u"fcShapeBtn5");
    QCOMPARE(w.text(u"nl_2"), u"Rijeka"_s);
    QCOMPARE(w.hint(u"fcShapeBtn5"), u"Unesi iz postavki"_s);
}

void AppTest::secondCopyIsRefused()
{
    test::TempDataFolder tmp;
    InstanceLock first(tmp.root());
    QVERIFY(first.tryLock());
    InstanceLock second(tmp.root());
    // Both locks belong to this process, yet the second is still refused while the first is held.
    QVERIFY(!second.tryLock());
    QCOMPARE(second.refusal(), u"Program je već pokrenut."_s);
}

void AppTest::onlyStaleLocksAreTakenOver_data()
{
    QTest::addColumn<Holder>("holder");
    QTest::addColumn<QByteArray>("lockFile");
    QTest::addColumn<QString>("refusal"); // empty: the lock is taken; %1 stands for the folder

    // The host goes into the lock file rows in the layout QLockFile reads: pid, application name,
    // host name, one per line.
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    // Above any system's PID limit, so no process has it.
    const QByteArray deadPid = "2000000000";
    const QString running = u"Program je već pokrenut."_s;
    const QString unwritable = u"Mapa s podacima nije dostupna za pisanje: %1"_s;

    QTest::newRow("no lock") << Holder::Nobody << QByteArray() << QString();
    // A lock file that is empty or holds no readable lock information is taken over.
    QTest::newRow("empty file") << Holder::LockFile << QByteArray("") << QString();
    QTest::newRow("garbage") << Holder::LockFile << QByteArray("\x89PNG\r\n\x1a\n\0\0xyz", 13) << QString();
    QTest::newRow("dead process") << Holder::LockFile << QByteArray(deadPid + "\nselvana\n" + host + '\n')
                                  << QString();
    // A pid with no host line still counts as stale.
    QTest::newRow("dead process, no host") << Holder::LockFile << QByteArray(deadPid + '\n') << QString();
    // A copy on another machine sharing the folder cannot be checked, so it counts as running.
    QTest::newRow("other machine") << Holder::LockFile << QByteArray(deadPid + "\nselvana\nnegdje-drugdje\n")
                                   << running;
    // A real QLockFile held by this process stands for another running copy.
    QTest::newRow("running copy") << Holder::LiveLock << QByteArray() << running;
    QTest::newRow("read-only folder") << Holder::ReadOnlyFolder << QByteArray() << unwritable;
    // An unwritable folder is refused even when the lock in it could be taken over.
    QTest::newRow("read-only folder, stale lock") << Holder::ReadOnlyFolder << QByteArray("") << unwritable;
}

void AppTest::onlyStaleLocksAreTakenOver()
{
    QFETCH(Holder, holder);
    QFETCH(QByteArray, lockFile);
    QFETCH(QString, refusal);
    if (holder == Holder::ReadOnlyFolder && geteuid() == 0)
        QSKIP("root writes into read-only folders");

    test::TempDataFolder tmp;
    const QString root = tmp.root() + u"podaci/"_s;
    const QString lockPath = root + u"selvana.lock"_s;
    QVERIFY(QDir().mkpath(root));
    // isNull rather than isEmpty: a null array means no file at all, while QByteArray("") is empty
    // but not null and writes an empty file.
    if (!lockFile.isNull())
        tmp.write(u"podaci/selvana.lock"_s, lockFile);
    // Declared before lock, so it is destroyed after it and keeps any held lock through the checks
    // below.
    QLockFile running(lockPath);
    if (holder == Holder::LiveLock)
        QVERIFY(running.tryLock(0));
    // Kept so the permissions are restored straight after tryLock, before any QCOMPARE can leave
    // the function and strand a read-only folder.
    const auto writable = QFile::permissions(root);
    if (holder == Holder::ReadOnlyFolder)
        QVERIFY(QFile::setPermissions(root, QFile::ReadOwner | QFile::ExeOwner));

    InstanceLock lock(root);
    const bool locked = lock.tryLock();
    QFile::setPermissions(root, writable);

    // QDir drops the trailing slash, so %1 becomes the folder path ending in podaci.
    QCOMPARE(lock.refusal(), QString(refusal).replace(u"%1"_s, QDir(root).absolutePath()));
    QCOMPARE(locked, refusal.isEmpty());
    if (locked) {
        qint64 pid = 0;
        QString hostName;
        QString app;
        // A lock taken over must now carry this process's pid.
        QVERIFY(QLockFile(lockPath).getLockInfo(&pid, &hostName, &app));
        QCOMPARE(pid, QCoreApplication::applicationPid());
    } else if (holder != Holder::ReadOnlyFolder) {
        QVERIFY(QFile::exists(lockPath)); // the other copy's lock stays
    }
}

void AppTest::dataRootResolution()
{
    test::TempDataFolder tmp;
    // Unset so the explicit first argument is what decides; it gets a trailing slash appended.
    qunsetenv("SELVANA_HOME");
    QCOMPARE(Folders::resolveDataRoot(tmp.root() + u"a"_s, QString()), tmp.root() + u"a/"_s);
    qputenv("SELVANA_HOME", QFile::encodeName(tmp.root() + u"b"_s));
    // With no explicit root, SELVANA_HOME is used.
    QCOMPARE(Folders::resolveDataRoot(QString(), tmp.root()), tmp.root() + u"b/"_s);
    qunsetenv("SELVANA_HOME");
    QDir().mkpath(tmp.root() + u"KVA_PUT"_s);
    // With neither, a KVA_PUT folder beside the second argument makes that folder the root.
    QCOMPARE(Folders::resolveDataRoot(QString(), tmp.root()), tmp.root()); // a portable copy
    // A folder without KVA_PUT is not taken as the root.
    QVERIFY(Folders::resolveDataRoot(QString(), tmp.root() + u"none"_s) != tmp.root() + u"none/"_s);

    // Whatever the environment says, the per-user defaults never depend on the working directory.
    qunsetenv("SELVANA_ARCHIVE");
    const QByteArray home = qgetenv("HOME"), dataHome = qgetenv("XDG_DATA_HOME");
    // Two cases: HOME kept with a relative XDG_DATA_HOME, and both set empty.
    for (const auto& [homeValue, dataHomeValue] : {std::pair{home, QByteArray("relative/data")},
                                                   std::pair{QByteArray(), QByteArray()}}) {
        qputenv("HOME", homeValue);
        qputenv("XDG_DATA_HOME", dataHomeValue);
        const QString root = Folders::resolveDataRoot(QString(), QString());
        QVERIFY(QDir::isAbsolutePath(root));
        QVERIFY2(root.endsWith(QCoreApplication::applicationName() + u'/'), qPrintable(root));
        QVERIFY(QDir::isAbsolutePath(Folders::resolveArchiveFolder(QString())));
    }
    // Restored so later tests see the environment as it was.
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", dataHome);
}

QTEST_GUILESS_MAIN(AppTest)
#include "tst_app.moc"
