// The built program run from the command line: both printouts written as PDF without a
// window, read back with pdftotext; refusals end with a message and status 1.

#include "PrintFixture.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace selvana;

namespace {

// Outcome of one run of the program. The status stays -1 when the run times out or the process
// does not exit normally, so such a run never matches an expected 0 or 1. The errors field holds
// everything the program wrote to standard error, decoded as UTF-8.
struct Run {
    int status = -1;
    QString errors;
};

// The program as a user starts it; without a display it needs no platform setting either.
Run runProgram(const QStringList& arguments, bool withoutDisplay = false)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the first run in writesBothPrintouts asks for this, so that run shows an order can be
    // written to PDF with no display variables present at all.
    if (withoutDisplay) {
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
    }
    // Qt warns on standard error when this is missing; the program's own messages are what counts.
    QTemporaryDir runtime;
    // The temporary folder lives until the function returns, and waitForFinished blocks before
    // that, so the folder exists for the whole run.
    env.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    process.setProcessEnvironment(env);
    // SELVANA_BINARY is supplied by the build. Arguments go over as separate items, so a PDF name
    // with a space such as "nalog 1.pdf" needs no quoting.
    process.start(QStringLiteral(SELVANA_BINARY), arguments);
    // After 60 seconds the default Run is returned, with status -1 and no errors text, so the
    // caller's status comparison fails.
    if (!process.waitForFinished(60000))
        return {};
    // A crash counts as a normal exit only when it does not happen. In that case the exit code is
    // reported; for any abnormal exit the status is -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

// Runs pdftotext with UTF-8 output and "-" as the output file, so the text comes back on standard
// output. If the tool fails or times out, the text is empty and every contains check on it fails.
QString pdfText(const QString& path, bool layout = false)
{
    QProcess process;
    QStringList arguments = {u"-enc"_s, u"UTF-8"_s, path, u"-"_s};
    // Options must stand before the file names, so -layout is put first. The layout form keeps the
    // spacing, and kunaBookPrintsAsBefore compares that form against its fixture files.
    if (layout)
        arguments.prepend(u"-layout"_s);
    process.start(QStandardPaths::findExecutable(u"pdftotext"_s), arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class PrintCliTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void writesBothPrintouts();
    void refuses_data();
    void refuses();
    void damagedBookPrintsNothing_data();
    void damagedBookPrintsNothing();
    void kunaBookPrintsAsBefore_data();
    void kunaBookPrintsAsBefore();
    void euroBookPrintsInEuro();

private:
    // Replaced in init before every test function, so each test starts from a fresh data folder
    // with the sample book. The previous folder is destroyed when it is replaced.
    std::unique_ptr<test::TempDataFolder> m_tmp;
};

void PrintCliTest::init()
{
    m_tmp = std::make_unique<test::TempDataFolder>();
    // An empty file under KVA_PUT sits beside the sample book that writeSampleData writes into the
    // data folder.
    m_tmp->write(u"KVA_PUT/.keep"_s, {});
    test::writeSampleData(m_tmp->dataFolder());
}

void PrintCliTest::writesBothPrintouts()
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString order = m_tmp->root() + u"nalog 1.pdf"_s;
    const Run first = runProgram(
        {u"--data-dir"_s, m_tmp->root(), u"--print-order"_s, u"100"_s, u"2013"_s, u"1"_s, u"--pdf"_s, order},
        true);
    // Comparing the errors before the status makes a failure show the program's own message rather
    // than only a number.
    QCOMPARE(first.errors, QString());
    QCOMPARE(first.status, 0);
    const QString orderText = pdfText(order);
    // pdftotext ends each page with a form feed, so two of them mean the order page and the
    // settlement page.
    QCOMPARE(orderText.count(u'\f'), 2); // pages
    for (const QString& text :
         {u"Primjer d.o.o."_s, u"tel.: 01 2345 678; fax:"_s, u"1/2013"_s, u"NALOG ZA SLUŽBENO PUTOVANJE"_s,
          u"dipl. oec. Ana Horvat"_s, u"petstotinakuna"_s, u"OBRAČUN PUTNIH TROŠKOVA"_s,
          u"za putni nalog br. 1/2013"_s, u"Obračun ostalih troškova"_s, u"Parking"_s,
          u"Ukupni ostali troškovi"_s, u"Ostaje za isplatu"_s, u"150,40"_s,
          u"Mjesto obračuna: Zagreb, dana 24.01.2013. god."_s})
        QVERIFY2(orderText.contains(text), qPrintable(text));
    // Order 1 has no per diem sheet, and a table without rows leaves no caption in the printout.
    QVERIFY(!orderText.contains(u"Obračun dnevnica"_s));

    const QString list = m_tmp->root() + u"popis.pdf"_s;
    // Kind 3 is the monthly list, so it needs --month; this run also uses the default environment
    // with its display.
    const Run second = runProgram({u"--data-dir"_s, m_tmp->root(), u"--print-report"_s, u"100"_s, u"2013"_s,
                                   u"3"_s, u"--month"_s, u"03"_s, u"--pdf"_s, list});
    QCOMPARE(second.errors, QString());
    QCOMPARE(second.status, 0);
    const QString listText = pdfText(list);
    for (const QString& text :
         {u"Primjer d.o.o."_s, u"OIB: 12345678901"_s, u"Popis putnih naloga za 3. mjesec 2013. godine"_s,
          u"Ana Horvat"_s, u"ana horvat"_s, u"Osijek"_s, u"Sveukupni troškovi:"_s, u"1/1"_s})
        QVERIFY2(listText.contains(text), qPrintable(text));
    QVERIFY(!listText.contains(u"Rijeka"_s)); // April
}

void PrintCliTest::refuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // Rows give only the print arguments. refuses adds the data folder and a default PDF path when
    // a row names neither.
    QTest::newRow("unknown order") << QStringList{u"--print-order"_s, u"100"_s, u"2013"_s, u"9"_s}
                                   << u"Nalog broj 9 ne postoji u knjizi naloga za 2013. godinu."_s;
    QTest::newRow("unknown kind") << QStringList{u"--print-report"_s, u"100"_s, u"2013"_s, u"0"_s}
                                  << u"Vrsta izvještaja mora biti 1, 2, 3 ili 4."_s;
    QTest::newRow("unwritable pdf") << QStringList{u"--print-order"_s, u"100"_s,
                                                   u"2013"_s,          u"1"_s,
                                                   u"--pdf"_s,         u"/nema/takve/mape/nalog.pdf"_s}
                                    << u"Ne mogu spremiti PDF datoteku /nema/takve/mape/nalog.pdf"_s;
    // The message shows that the program looks for its data in KVA_PUT/ under the folder given
    // with --data-dir.
    QTest::newRow("no such data folder")
        << QStringList{u"--data-dir"_s, u"/nema/takve/mape"_s, u"--print-order"_s, u"100"_s, u"2013"_s,
                       u"1"_s}
        << u"Mapa s podacima ne postoji: /nema/takve/mape/KVA_PUT/"_s;
}

void PrintCliTest::refuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const QString pdf = m_tmp->root() + u"x.pdf"_s;
    // A row that names its own data folder or PDF keeps it, so the bad path is the one the program
    // sees.
    if (!arguments.contains(u"--data-dir"_s))
        arguments << u"--data-dir"_s << m_tmp->root();
    if (!arguments.contains(u"--pdf"_s))
        arguments << u"--pdf"_s << pdf;
    const Run run = runProgram(arguments);
    QCOMPARE(run.status, 1);
    // trimmed drops the line end, so the message must match exactly.
    QCOMPARE(run.errors.trimmed(), message);
    // After a refusal, nothing is left at the default PDF path.
    QVERIFY(!QFile::exists(pdf));
}

void PrintCliTest::damagedBookPrintsNothing_data()
{
    QTest::addColumn<QByteArray>("settlements");
    QTest::addColumn<QString>("message");

    // An empty row means the settlements file is replaced by an empty one.
    QTest::newRow("settlements empty") << QByteArray() << u"Knjiga naloga nije otvorena: datoteke "_s;
    // This line is appended to the stored file's bytes. The expected message is only the start of
    // what the program writes.
    QTest::newRow("sheet unreadable")
        << QByteArray("7,0,x/y\\\r\n") << u"Nalog pod rednim brojem 1 nije moguće pročitati u cijelosti"_s;
}

// A printout from a book that cannot be read in full would print wrong sums: nothing is written.
void PrintCliTest::damagedBookPrintsNothing()
{
    QFETCH(QByteArray, settlements);
    QFETCH(QString, message);
    // An advances sheet of order 1 given as a line of its own: it overrides the stored one.
    const QString file = m_tmp->dataFolder() + u"100_2013_obracun.txt"_s;
    QFile stored(file);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // With an empty row the file becomes empty. Otherwise the stored contents are kept and the
    // extra line goes at the end.
    const QByteArray bytes = settlements.isEmpty() ? QByteArray() : stored.readAll() + settlements;
    stored.close();
    // The file is removed first and then written again through the fixture at the same path.
    QFile::remove(file);
    m_tmp->write(u"KVA_PUT/100_2013_obracun.txt"_s, bytes);
    const QString pdf = m_tmp->root() + u"x.pdf"_s;
    const Run run = runProgram(
        {u"--data-dir"_s, m_tmp->root(), u"--print-order"_s, u"100"_s, u"2013"_s, u"1"_s, u"--pdf"_s, pdf});
    QCOMPARE(run.status, 1);
    // startsWith is used because the message goes on past the given prefix. The whole errors text
    // is shown when the check fails.
    QVERIFY2(run.errors.startsWith(message), qPrintable(run.errors));
    QVERIFY(!QFile::exists(pdf));
    // Printing reads only: the damaged file stays where it is.
    QVERIFY(QFile::exists(file));
    // No copy with the .ostecen suffix appears beside the file.
    QVERIFY(!QFile::exists(file + u".ostecen"_s));
}

void PrintCliTest::kunaBookPrintsAsBefore_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("fixture");

    // Each row prints one document of the 2013 book and compares it with the named fixture file in
    // PRINTOUT_FIXTURES.
    QTest::newRow("order with all sheets")
        << QStringList{u"--print-order"_s, u"100"_s, u"2013"_s, u"3"_s} << u"nalog_3_2013.txt"_s;
    QTest::newRow("order with an advance")
        << QStringList{u"--print-order"_s, u"100"_s, u"2013"_s, u"1"_s} << u"nalog_1_2013.txt"_s;
    QTest::newRow("yearly list") << QStringList{u"--print-report"_s, u"100"_s, u"2013"_s, u"1"_s}
                                 << u"popis_2013.txt"_s;
}

// The texts of a 2013 book's printouts as they were before the home currency depended on the
// year. SELVANA_RECORD_PRINTOUTS=1 writes them anew (only after a deliberate layout change).
void PrintCliTest::kunaBookPrintsAsBefore()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, fixture);
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString pdf = m_tmp->root() + u"x.pdf"_s;
    const Run run =
        runProgram(QStringList{u"--data-dir"_s, m_tmp->root()} + arguments + QStringList{u"--pdf"_s, pdf});
    // Only the status is checked here. The fixture comparison below catches any change in the
    // printed text.
    QCOMPARE(run.status, 0);
    // The yearly list prints the day it is made.
    const QString text =
        pdfText(pdf, true).replace(QDate::currentDate().toString(u"dd.MM.yyyy"_s), u"<danas>"_s);
    QFile file(QStringLiteral(PRINTOUT_FIXTURES "/") + fixture);
    // In recording mode the fixture is overwritten (WriteOnly truncates it) and the test returns
    // without comparing, so it passes.
    if (qEnvironmentVariableIsSet("SELVANA_RECORD_PRINTOUTS")) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    // The whole layout text must match exactly, including spacing and line breaks.
    QCOMPARE(text, QString::fromUtf8(file.readAll()));
}

void PrintCliTest::euroBookPrintsInEuro()
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // The sample data is written again with a 2024 book, so the same orders print with the year's
    // home currency.
    test::writeSampleData(m_tmp->dataFolder(), test::sampleBook(2024), test::kSubjectName, 2024);
    // Orders 1 and 3 are both written to the same PDF path, one after the other; each run
    // overwrites the file.
    for (const QString& number : {u"1"_s, u"3"_s}) {
        const QString pdf = m_tmp->root() + u"nalog.pdf"_s;
        const Run run = runProgram({u"--data-dir"_s, m_tmp->root(), u"--print-order"_s, u"100"_s, u"2024"_s,
                                    number, u"--pdf"_s, pdf});
        QCOMPARE(run.status, 0);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(u"Odobrena akontacija troškova ovoga putovanja (EUR):"_s), qPrintable(text));
        QVERIFY(text.contains(u"Slovima (EUR):"_s));
        QVERIFY(text.contains(u"(EUR)"_s));
        QVERIFY(!text.contains(u"HRK"_s));
        // "kn" as a word or a caption part: none left (no Croatian word of these pages ends so).
        static const QRegularExpression kuna(u"\\bkn\\b|kuna|lipa"_s);
        QVERIFY2(!text.contains(kuna), qPrintable(text));
    }
}

// No application object with a GUI is needed, since the program under test runs as a separate
// process.
QTEST_GUILESS_MAIN(PrintCliTest)
#include "tst_printcli.moc"
