// --print-loko: the settlement of local drives written as PDF by the built program without a
// window, read back with pdftotext; a refusal is one message and status 1.
#include "LokoRun.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// One finished run of the program: status stays -1 when it did not finish within the wait or did
// not exit normally, and errors holds everything it wrote to standard error.
struct Run {
    int status = -1;
    QString errors;
};

// Starts the built program with the given arguments, waits up to 60 seconds and returns its exit
// code and standard error; standard output is not read.
Run runProgram(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these three variables removed the child has no display to connect to, so the printing
    // path must work without one.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    // Qt warns on standard error when this is missing; the program's own messages are what counts.
    QTemporaryDir runtime;
    env.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(SELVANA_BINARY), arguments);
    // On a timeout the default Run comes back, and its status of -1 fails the status comparison of
    // every caller.
    if (!process.waitForFinished(60000))
        return {};
    // A crashed process gives -1 rather than whatever exit code QProcess holds.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class LokoCliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void writesThePdf();
    void refuses_data();
    void refuses();

private:
    QStringList base(const QStringList& kindAndOptions) const
    {
        // Builds the common command line around the kind and its options: for {"6"} it gives
        // --data-dir, the root, --print-loko 100 2013 6 and --pdf with loko.pdf in the root, so
        // every run prints into the same file.
        return QStringList{u"--data-dir"_s, m_run.tmp.root(), u"--print-loko"_s, u"100"_s, u"2013"_s} +
               kindAndOptions + QStringList{u"--pdf"_s, m_run.tmp.root() + u"loko.pdf"_s};
    }
    // Shared by every slot: initTestCase fills its data root once, and each run of the program
    // reads that same root.
    test::LokoRun m_run;
};

void LokoCliTest::initTestCase()
{
    m_run.start();
    m_run.addVehicle(u"Fiat"_s, u"ZG-1-A"_s);
    // This drive falls in March 2013 and covers 12400 − 12345 = 55 km at 2 per km; the next one is
    // in April, so a month-3 report must leave it out.
    m_run.addDrive({u"15.03.2013"_s, u"Ana Šimić"_s, 12345, 12400, 2, 0, u"Zagreb - Sesvete"_s});
    m_run.addDrive({u"20.04.2013"_s, u"Ivo"_s, 0, 10, 1});
    m_run.app.reset(); // the program is closed; printing reads the files
}

void LokoCliTest::writesThePdf()
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // Kind 4 with month 3 and the vehicle's plate; --date sets the settlement date that the
    // printout carries.
    const Run run = runProgram(base({u"4"_s, u"--month"_s, u"3"_s, u"--vehicle"_s, u"ZG-1-A"_s, u"--date"_s,
                                     u"31.03.2013"_s}));
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.status, 0);
    QProcess process;
    // -layout keeps the printed columns on their lines, and "-" sends the text to standard output,
    // which is read next.
    process.start(pdftotext, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, m_run.tmp.root() + u"loko.pdf"_s, u"-"_s});
    QVERIFY(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // 12.345 is the start reading with a thousands dot, 110,00 is the amount of 55 km × 2, and the
    // settlement date comes back with a trailing dot.
    for (const QString& expected :
         {u"Primjer d.o.o."_s, u"Obračun loko-vožnje za vozilo marke Fiat, reg. oznaka ZG-1-A za 3. mjesec 2013. godine"_s,
          u"15.03.2013."_s, u"Ana Šimić"_s, u"12.345"_s, u"110,00"_s, u"UKUPNO:"_s, u"31.03.2013."_s})
        QVERIFY2(text.contains(expected), qPrintable(expected + u"\n"_s + text));
    // The April driver's name is absent, so the month filter reached the printout.
    QVERIFY(!text.contains(u"Ivo"_s));
}

void LokoCliTest::refuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Each row gives the arguments that follow the year, and the one message that standard error
    // must hold.
    QTest::newRow("kind") << QStringList{u"6"_s} << u"Vrsta izvještaja mora biti od 1 do 5."_s;
    QTest::newRow("month missing") << QStringList{u"1"_s} << u"Uz vrstu izvještaja 1 treba zadati --month M."_s;
    QTest::newRow("month bad") << QStringList{u"1"_s, u"--month"_s, u"13"_s} << u"Mjesec mora biti od 1 do 12."_s;
    QTest::newRow("vehicle unknown") << QStringList{u"2"_s, u"--vehicle"_s, u"XX"_s}
                                     << u"Vozilo s registarskom oznakom XX ne postoji."_s;
    QTest::newRow("person with kind 2") << QStringList{u"2"_s, u"--vehicle"_s, u"ZG-1-A"_s, u"--person"_s, u"Ivo"_s}
                                        << u"Uz vrstu izvještaja 2 ne zadaje se djelatnik."_s;
    // A kind-3 report for an employee with no drives is refused instead of printing an empty
    // table.
    QTest::newRow("nothing matches") << QStringList{u"3"_s, u"--person"_s, u"Nitko"_s}
                                     << u"Nijedna loko-vožnja ne odgovara zadanom izvještaju."_s;
    // A malformed settlement date is refused, and the date is echoed back as it was given.
    QTest::newRow("date") << QStringList{u"3"_s, u"--person"_s, u"Ivo"_s, u"--date"_s, u"31.2.2013"_s}
                          << u"Datum obračuna 31.2.2013 nije oblika DD.MM.GGGG."_s;
}

void LokoCliTest::refuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Removing the PDF first lets the last check show that a refusal writes no file, whatever an
    // earlier slot left.
    QFile::remove(m_run.tmp.root() + u"loko.pdf"_s);
    const Run run = runProgram(base(arguments));
    // Trimmed so that only surrounding line breaks are ignored; any other text on standard error
    // fails the comparison.
    QCOMPARE(run.errors.trimmed(), message);
    QCOMPARE(run.status, 1);
    QVERIFY(!QFile::exists(m_run.tmp.root() + u"loko.pdf"_s));
}

} // namespace selvana

QTEST_GUILESS_MAIN(selvana::LokoCliTest)
#include "tst_lokocli.moc"
