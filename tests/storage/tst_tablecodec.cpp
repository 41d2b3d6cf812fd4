/*
 * Checks the table-file encoder and reader, and the Windows-1250 fast paths, against
 * ReferenceCodec, a slow line-by-line model kept in this file. Encoder cases compare the bytes and
 * the refusal message of both sides. Reader cases apply the same bytes to copies of one starting
 * table and compare the error text and the resulting dump. A seeded random sweep pushes thousands
 * of generated tables and files through both sides, and further cases cut files at the read-part
 * boundary and check that loaded cells act as independent strings.
 */
#include "ErrorText.h"
#include "TableDump.h"
#include "TestFiles.h"

#include "base/AppError.h"
#include "base/Windows1250.h"
#include "storage/GridTable.h"
#include "storage/TableFile.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <string>

using namespace Qt::StringLiterals;
using namespace selvana;
using test::errorText;
using test::writeFile;

namespace {

// The table-file codec as it was before the one-pass encoder and the reader of shared cell
// blocks: line by line and cell by cell, every character through a map of the code page's
// 256 bytes. The codec must agree with it in every byte, every cell and every message.
class ReferenceCodec {
public:
    // Builds both maps by decoding every single byte: m_chars maps byte to character, and m_bytes
    // maps back; a later byte decoding to the same character overwrites the earlier entry.
    ReferenceCodec()
    {
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            m_chars[b] = Windows1250::decode(QByteArrayView(&byte, 1)).at(0);
            m_bytes.insert(m_chars[b].unicode(), byte);
        }
    }

    // The file's bytes, or the message of the refusal.
    QByteArray encode(const GridTable& t, QString& refusal) const
    {
        // The output is a "cols,rows" line, then one "cw c,width" line per column, then one
        // "c,r,text" line per non-empty cell in row-major order, each ended by CR LF.
        QByteArray out = QByteArray::number(t.colCount()) + ',' + QByteArray::number(t.rowCount()) + "\r\n";
        for (int c = 0; c < t.colCount(); ++c)
            out += "cw " + QByteArray::number(c) + ',' + QByteArray::number(t.colWidth(c)) + "\r\n";
        for (int r = 0; r < t.rowCount(); ++r) {
            for (int c = 0; c < t.colCount(); ++c) {
                const QString text = t.cell(c, r);
                if (text.isEmpty())
                    continue;
                const bool cr = text.contains(u'\r'), lf = text.contains(u'\n');
                // Multi-line text is stored with CR written as TAB and LF as BS. A BS already in
                // the text, or a TAB next to a break, would read back as a break, and a lone CR
                // would split the line. Text with such characters is refused; the first such cell
                // in row-major order gives the message.
                if (text.contains(u'\b') || (cr && !lf) || (lf && text.contains(u'\t'))) {
                    refusal = u"Tekst \"%1\" sadrži kontrolne znakove koji se ne mogu spremiti."_s.arg(
                        excerpt(text));
                    return {};
                }
                out += QByteArray::number(c) + ',' + QByteArray::number(r) + ',';
                for (QChar ch : text) {
                    // For example, "a\r\nb" is written as the bytes a, TAB, BS, b.
                    if (lf)
                        ch = ch == u'\r' ? QChar(u'\t') : ch == u'\n' ? QChar(u'\b') : ch;
                    // A character with no byte in the code page, including half a surrogate pair,
                    // refuses the whole table, and the partial output is dropped.
                    if (!m_bytes.contains(ch.unicode())) {
                        refusal =
                            u"Tekst \"%1\" sadrži znakove koji se ne mogu spremiti (Windows-1250)."_s.arg(
                                excerpt(text));
                        return {};
                    }
                    out += m_bytes.value(ch.unicode());
                }
                out += "\r\n";
            }
        }
        return out;
    }

    // Applies bytes to t; the message of the refusal, t unchanged, or "".
    QString decode(const QByteArray& bytes, GridTable& t) const
    {
        // Splits on CR LF, lone CR or lone LF, each ending one line; a final ending adds no empty
        // line, but two endings in a row give an empty one.
        QList<QByteArrayView> lines;
        for (qsizetype at = 0; at < bytes.size();) {
            qsizetype end = at;
            while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
                ++end;
            lines << QByteArrayView(bytes).sliced(at, end - at);
            at = end + (bytes.mid(end, 2) == "\r\n" ? 2 : 1);
        }
        // No bytes at all leave the table unchanged and report nothing.
        if (lines.isEmpty())
            return {};
        // The current size is the default, so an empty count line keeps the table's size.
        int cols = t.colCount(), rows = t.rowCount();
        const QByteArrayView counts = lines.takeFirst();
        // The count line needs digits on both sides of a comma, with spaces trimmed, and must pass
        // fitsStoredLimits; otherwise the message returns before anything is resized.
        if (!counts.isEmpty()) {
            const qsizetype comma = counts.indexOf(',');
            if (comma < 0 || !index(counts.first(comma).trimmed(), cols) ||
                !index(counts.sliced(comma + 1).trimmed(), rows) || !GridTable::fitsStoredLimits(cols, rows))
                return u"File contains no data or corrupt file x"_s;
        }
        // Cells are not cleared here: lines overwrite only the cells they name, so earlier text
        // inside the new size survives.
        t.setColCount(cols);
        t.setRowCount(rows);
        for (const QByteArrayView line : lines) {
            const qsizetype comma = line.indexOf(',');
            int c = 0, r = 0;
            // After "cw", the byte at index 2 is skipped unchecked and the column number runs from
            // index 3 to the comma. A bad number or a column outside the table drops the line;
            // "cw1,5" has nothing between index 3 and the comma, so it is dropped.
            if (line.startsWith("cw")) {
                if (comma >= 3 && index(line.sliced(3, comma - 3), c) && index(line.sliced(comma + 1), r) &&
                    c < cols)
                    t.setColWidth(c, r);
                continue;
            }
            // A cell line needs two commas and in-range numbers; any other line is skipped without
            // an error.
            const qsizetype comma2 = comma < 0 ? -1 : line.indexOf(',', comma + 1);
            if (comma2 < 0 || !index(line.first(comma), c) ||
                !index(line.sliced(comma + 1, comma2 - comma - 1), r) || c >= cols || r >= rows)
                continue;
            const QByteArrayView raw = line.sliced(comma2 + 1);
            QString text;
            for (const char b : raw)
                text += m_chars[std::uint8_t(b)];
            // Only a line with a BS is treated as multi-line: TAB becomes CR and BS becomes LF. A
            // single-line table keeps the text up to the first CR, so "a\tb\bc" becomes "a".
            if (raw.contains('\b')) {
                text.replace(u'\t', u'\r').replace(u'\b', u'\n');
                if (!t.multiLine() && text.contains(u'\r'))
                    text.truncate(text.indexOf(u'\r'));
            }
            // An empty text is still applied, so a line such as "1,1," empties that cell.
            t.setCell(c, r, text);
        }
        return {};
    }

private:
    // Shows at most 60 characters, with control characters as spaces and an ellipsis when the text
    // is longer.
    static QString excerpt(const QString& text)
    {
        QString shown = text.left(60);
        for (QChar& ch : shown)
            ch = ch.unicode() < 32 ? QChar(u' ') : ch;
        return text.size() > 60 ? shown + u'…' : shown;
    }

    // Accepts one to nine ASCII digits only, with no sign or spaces, so the value always fits an
    // int.
    static bool index(QByteArrayView text, int& value)
    {
        if (text.isEmpty() || text.size() > 9 ||
            !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            return false;
        value = text.toInt();
        return true;
    }

    std::array<QChar, 256> m_chars;
    QHash<char16_t, char> m_bytes;
};

// One instance, built on first use, serves every test.
const ReferenceCodec& reference()
{
    static const ReferenceCodec codec;
    return codec;
}

// The codec's file, or its message.
QByteArray encoded(const GridTable& t, QString& refusal)
{
    QByteArray bytes;
    refusal = errorText([&] { bytes = encodeTableFile(t); });
    return bytes;
}

// The table after both readers applied bytes to a copy of start: equal dumps, or the refusal.
void compareReaders(const GridTable& start, const QByteArray& bytes)
{
    // Both readers start from identical copies, so a refusal must also leave both tables alike;
    // the reference ends its message with the name passed here as "x".
    GridTable fast = start, old = start;
    const QString fastError = errorText([&] { decodeTableFile(bytes, fast, u"x"_s); });
    const QString oldError = reference().decode(bytes, old);
    QCOMPARE(fastError, oldError);
    QCOMPARE(dumpTable(fast), dumpTable(old));
}

// Mostly Croatian text, with now and then a control character, a character outside the
// code page or half a surrogate pair; now and then long.
QString randomText(QRandomGenerator& rng)
{
    static const QString common =
        u"abcdefghijklmnoprstuvzABCDEFGHIJKLMNOPRSTUVZ0123456789 ,.;-/|\\čćđšžČĆĐŠŽ€„“–"_s;
    static const QString rare = u"\r\n\t\b\x01\x7f\x80\x81\x9f\x00漢"_s + QChar(char16_t(0xD83D)) + u"😀"_s;
    // One text in 20 is up to 399 characters long; the rest are up to 23.
    const int size = rng.bounded(20) == 0 ? rng.bounded(400) : rng.bounded(24);
    QString text;
    for (int i = 0; i < size; ++i) {
        // Each character has a 1 in 40 chance of coming from the rare set.
        const QString& from = rng.bounded(40) == 0 ? rare : common;
        text += from.at(rng.bounded(int(from.size())));
    }
    return text;
}

// Table-file lines, well formed or not, with every kind of line ending.
QByteArray randomFile(QRandomGenerator& rng)
{
    // Besides 0 to 6, this yields a letter, ten digits (one too many for the nine-digit limit), an
    // empty string or a leading space, which the count line trims but cell lines reject.
    const auto number = [&rng] {
        switch (rng.bounded(8)) {
        case 0: return QByteArray("x");
        case 1: return QByteArray("1234567890");
        case 2: return QByteArray("");
        case 3: return QByteArray(" 1");
        default: return QByteArray::number(rng.bounded(7));
        }
    };
    // Up to 29 bytes, each with a 1 in 4 chance of being any byte at all.
    const auto text = [&rng] {
        QByteArray bytes;
        for (int i = rng.bounded(30); i > 0; --i)
            bytes += rng.bounded(4) == 0 ? char(rng.bounded(256)) : char('a' + rng.bounded(26));
        return bytes;
    };
    // One file in ten starts with an empty count line.
    QByteArray file = rng.bounded(10) == 0 ? QByteArray() : number() + ',' + number();
    // Adds between 1 and 12 lines: one in six is a width line, one in six is bare text, and the
    // rest are cell lines.
    for (int i = rng.bounded(12); i >= 0; --i) {
        static const char* const endings[] = {"\r\n", "\r\n", "\n", "\r"};
        file += endings[rng.bounded(4)];
        switch (rng.bounded(6)) {
        case 0: file += "cw " + number() + ',' + number(); break;
        case 1: file += text(); break;
        default: file += number() + ',' + number() + ',' + text(); break;
        }
    }
    // Half the files end with CR LF; the rest end mid-line.
    if (rng.bounded(2) == 0)
        file += "\r\n";
    return file;
}

GridTable randomTable(QRandomGenerator& rng)
{
    // One to six columns and rows, one random column width below 300, and about two thirds of the
    // cells filled.
    GridTable t(1 + rng.bounded(6), 1 + rng.bounded(6));
    t.setMultiLine(rng.bounded(2) == 0);
    t.setColWidth(rng.bounded(t.colCount()), rng.bounded(300));
    for (int r = 0; r < t.rowCount(); ++r) {
        for (int c = 0; c < t.colCount(); ++c) {
            if (rng.bounded(3) != 0)
                t.setCell(c, r, randomText(rng));
        }
    }
    return t;
}

} // namespace

// Slots come in _data and test pairs where the case takes rows.
class TestTableCodec : public QObject {
    Q_OBJECT

private slots:
    void encoderAgreesWithReference_data();
    void encoderAgreesWithReference();
    void readerAgreesWithReference_data();
    void readerAgreesWithReference();
    void randomTablesAgreeWithReference();
    void codePageFastPaths();
    void readsFilesInParts_data();
    void readsFilesInParts();
    void loadedCellsAreStringsOfTheirOwn();
};

void TestTableCodec::encoderAgreesWithReference_data()
{
    QTest::addColumn<QStringList>("cells"); // row by row, three columns
    QTest::addColumn<bool>("refused");

    // 400 repeats make the cell long enough that a bad character at its very end is far from the
    // start.
    const QString longText = QString(u"Ćićarija, Đakovo i Žumberak; "_s).repeated(400);
    QTest::newRow("Croatian letters") << QStringList{u"čćđšž"_s, u"ČĆĐŠŽ"_s, u"Đurđa Šimić-Žagar"_s} << false;
    QTest::newRow("empty cells") << QStringList{QString(), u"b"_s, QString(), QString(), QString(), u"f"_s}
                                 << false;
    QTest::newRow("CR LF and lone LF") << QStringList{u"a\r\nb"_s, u"a\nb\r\n"_s, u"a\r\nb\rc"_s} << false;
    QTest::newRow("TAB, DEL and C1 bytes")
        << QStringList{u"a\tb"_s, u"\x7f"_s, u"\x81\x83\x88\x90\x98"_s} << false;
    QTest::newRow("long cell") << QStringList{longText, longText + u'x', u"€"_s} << false;
    QTest::newRow("escapes of the other formats")
        << QStringList{u"6/2\\1|12,50|EUR\\"_s, u"a,b,,c"_s, u"„navodnici“ – crtica…"_s} << false;
    QTest::newRow("BS refused") << QStringList{u"ok"_s, u"a\bb"_s} << true;
    QTest::newRow("lone CR refused") << QStringList{u"a\rb"_s} << true;
    QTest::newRow("TAB beside a break refused") << QStringList{u"a\tb\r\nc"_s} << true;
    QTest::newRow("outside the code page refused") << QStringList{u"ok"_s, u"Putni nalog 漢字"_s} << true;
    QTest::newRow("U+0080 refused") << QStringList{u"\x80"_s} << true;
    QTest::newRow("half a surrogate pair refused") << QStringList{u"a"_s + QChar(char16_t(0xDC00))} << true;
    // The first cell fails both checks; the control-character check runs first, so its message
    // wins.
    QTest::newRow("first refusal wins: controls") << QStringList{u"漢\b"_s, u"漢"_s} << true;
    // The code-page failure at index 1 is met before the BS cell at index 2.
    QTest::newRow("first refusal wins: code page") << QStringList{QString(), u"😀"_s, u"\b"_s} << true;
    QTest::newRow("long text refused at its end") << QStringList{longText + u"漢"_s} << true;
}

void TestTableCodec::encoderAgreesWithReference()
{
    QFETCH(QStringList, cells);
    QFETCH(bool, refused);

    // Rows are rounded up to hold every cell: five cells give (5 + 2) / 3 = 2 rows.
    GridTable t(3, int(cells.size() + 2) / 3);
    // A non-default width checks that width lines match too.
    t.setColWidth(2, 150);
    for (int i = 0; i < cells.size(); ++i)
        t.setCell(i % 3, i / 3, cells.at(i));
    QString refusal, oldRefusal;
    const QByteArray bytes = encoded(t, refusal);
    QCOMPARE(bytes, reference().encode(t, oldRefusal));
    QCOMPARE(refusal, oldRefusal);
    QCOMPARE(!refusal.isEmpty(), refused);
}

void TestTableCodec::readerAgreesWithReference_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("multiLine");

    QTest::newRow("Croatian bytes")
        << "2,2\r\n0,0,\xe8\xe6\xf0\x9a\x9e\r\n1,1,\xc8\xc6\xd0\x8a\x8e\x80\r\n"_ba << false;
    // Starting at 14 leaves out BS, TAB, LF and CR, so every remaining byte lands in one cell.
    QTest::newRow("every byte") << [] {
        QByteArray bytes = "1,1\r\n0,0,";
        for (int b = 14; b < 256; ++b)
            bytes += char(b);
        return bytes;
    }() << false;
    // The first two cells contain BS and are cut at their CR; the third has no BS and keeps its
    // TAB.
    QTest::newRow("breaks, single-line") << "3,1\r\n0,0,a\tb\bc\r\n1,0,\bx\r\n2,0,a\tb\r\n"_ba << false;
    QTest::newRow("breaks, multi-line") << "3,1\r\n0,0,a\tb\bc\r\n1,0,\bx\r\n2,0,\t\b\t\r\n"_ba << true;
    // The start table has "staro" at (1,1), which the empty text must clear.
    QTest::newRow("empty text empties") << "2,2\r\n1,1,\r\n0,0,\r\n"_ba << false;
    // Later lines overwrite earlier ones for the same cell.
    QTest::newRow("repeated cells and rows")
        << "1,3\r\n0,0,a\r\n0,1,a\r\n0,2,a\r\n0,1,b\r\n0,2,a\r\n"_ba << false;
    QTest::newRow("mixed line endings, no last one") << "2,2\n0,0,a\r1,0,b\r\n\r\n0,1,c"_ba << false;
    // Each bad line is skipped alone; "00,01" still reads as (0,1).
    QTest::newRow("malformed and outside")
        << "2,2\r\n,0,a\r\n0,,b\r\n0,0\r\n0,2,c\r\n2,0,d\r\n0123456789,0,e\r\n00,01,ok\r\ncw1,5\r\n"_ba
        << false;
    // Column 3 is outside a three-column table and "cw 1," has no width, so only columns 2 and 0
    // change.
    QTest::newRow("widths") << "3,1\r\ncw 2,7\r\ncw 3,9\r\ncw 1,\r\ncw 0,0\r\n"_ba << false;
    QTest::newRow("counts refused") << "1,0\r\n0,0,a\r\n"_ba << false;
    // The empty count line keeps the 2x2 size, and (1,1) is still read.
    QTest::newRow("empty count line") << "\r\n1,1,a\r\n"_ba << false;
    QTest::newRow("no bytes") << QByteArray() << false;
}

void TestTableCodec::readerAgreesWithReference()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, multiLine);

    // The start table holds text so that what survives the reading is compared too.
    GridTable start(2, 2);
    start.setMultiLine(multiLine);
    start.setCell(1, 1, u"staro"_s);
    start.setCell(0, 1, u"b"_s);
    compareReaders(start, bytes);
}

// Many tables and files of every shape, made from one seed so a failure repeats.
void TestTableCodec::randomTablesAgreeWithReference()
{
    QRandomGenerator rng(20250114);
    for (int i = 0; i < 3000; ++i) {
        const GridTable t = randomTable(rng);
        QString refusal, oldRefusal;
        const QByteArray bytes = encoded(t, refusal);
        QCOMPARE(bytes, reference().encode(t, oldRefusal));
        QCOMPARE(refusal, oldRefusal);
        const GridTable start = randomTable(rng);
        // A refused table gives no bytes, so a random file is read instead.
        compareReaders(start, bytes.isEmpty() ? randomFile(rng) : bytes);
        compareReaders(start, randomFile(rng));
        // QCOMPARE inside compareReaders only returns from that helper, so the loop checks for
        // failure itself and names the case.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(u"case %1"_s.arg(i)));
    }
}

// Runs of ASCII go eight or sixteen at a time: a character that stops them may stand anywhere
// in a run, and runs may end anywhere.
void TestTableCodec::codePageFastPaths()
{
    const QString stoppers = u"č€\r\x7f\x80漢"_s;
    for (const QChar special : stoppers) {
        for (int size = 1; size <= 40; ++size) {
            for (int at = 0; at < size; ++at) {
                QString text(size, u'a');
                text[at] = special;
                const QString where = u"U+%1 at %2 of %3"_s.arg(special.unicode(), 4, 16).arg(at).arg(size);
                // Output is filled with '?' first so that stray writes would show in the decoded
                // text.
                QByteArray out(size, '?');
                const qsizetype written = Windows1250::encodePrintable(out.data(), text);
                // Encoding is expected to stop before a character below U+0020 or one the code
                // page cannot hold, so the count written equals its position.
                const bool stops =
                    special.unicode() < 0x20 || !Windows1250::canEncode(QStringView(&special, 1));
                QVERIFY2(written == (stops ? at : size), qPrintable(where));
                if (stops)
                    continue;
                // When nothing stops the run, decoding must give the text back and appendEncoded
                // must succeed with the same bytes.
                QVERIFY2(Windows1250::decode(out) == text, qPrintable(where));
                QByteArray appended;
                QVERIFY2(Windows1250::appendEncoded(appended, text) && appended == out, qPrintable(where));
            }
        }
    }
}

void TestTableCodec::readsFilesInParts_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // A first cell whose text puts the byte after it where the test wants it.
    const auto upTo = [](qsizetype at, const QByteArray& rest) -> QByteArray {
        // The count line makes the table 20x3; 'z' padding makes the rest start exactly at byte
        // `at`, so at part - 1 a CR is the last byte of the first part.
        const QByteArray head = "20,3\r\n0,0,";
        return head + QByteArray(at - head.size(), 'z') + rest;
    };
    // Offsets are built from kTableFileReadPart so each case lands on a part boundary.
    const qsizetype part = kTableFileReadPart;
    QTest::newRow("CR LF across parts") << upTo(part - 1, "\r\n1,1,b\r\n");
    QTest::newRow("lone CR ends a part") << upTo(part - 1, "\r1,1,b\r\n");
    QTest::newRow("lone LF starts a part") << upTo(part, "\n1,1,b\r\n");
    QTest::newRow("cell text across parts") << upTo(part - 8, "\r\n1,1,bc\xe8\x08\x64\r\n2,2,e");
    QTest::newRow("index across parts") << upTo(part - 3, "\r\n12,1,b\r\n1,2,c\r\n");
    // The first cell alone runs past three parts before its line ends.
    QTest::newRow("line longer than two parts") << upTo(3 * part, "\xe8\r\n1,1,b\r\n");
}

// The file is read in parts; what it gives must be what its bytes give at once.
void TestTableCodec::readsFilesInParts()
{
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"dijelovi.txt"_s);
    writeFile(path, bytes);
    GridTable start(1, 1);
    start.setMultiLine(true);
    // loadTableFile reads the file in parts, decodeTableFile takes all bytes at once, and the
    // reference gives the expected table; it must report no error.
    GridTable loaded = start, decoded = start, old = start;
    loadTableFile(loaded, path);
    decodeTableFile(bytes, decoded, path);
    QCOMPARE(reference().decode(bytes, old), QString());
    QCOMPARE(dumpTable(loaded), dumpTable(old));
    QCOMPARE(dumpTable(decoded), dumpTable(old));
}

// A file's cells share their blocks, yet each is a string of its own: ended by a NUL for
// utf16(), changed without touching its neighbours, and alive after the table let go of it.
void TestTableCodec::loadedCellsAreStringsOfTheirOwn()
{
    GridTable t(1, 1);
    // Two cells hold the same text, so the reader may let them share a block.
    decodeTableFile("3,2\r\n0,0,\xc8"
                    "akovec\r\n1,0,Zagreb\r\n2,0,x\r\n0,1,\xc8"
                    "akovec\r\n1,1,Split\r\n"_ba,
                    t, u"x"_s);
    for (int r = 0; r < t.rowCount(); ++r) {
        for (int c = 0; c < t.colCount(); ++c) {
            // Each cell's utf16() must end in a NUL exactly at its size rather than running into
            // the next cell's text.
            const QString text = t.cell(c, r);
            QCOMPARE(qsizetype(
                         std::char_traits<char16_t>::length(reinterpret_cast<const char16_t*>(text.utf16()))),
                     text.size());
        }
    }

    QString kept = t.cell(1, 0);
    QString grown = t.cell(0, 0);
    // Growing a copy must leave the table's cell as it was, as the dump confirms.
    grown += u" – grad"_s;
    QCOMPARE(dumpTable(t), u"3x2;0,0=Čakovec;1,0=Zagreb;2,0=x;0,1=Čakovec;1,1=Split"_s);
    // Replacing (0,1), which had the same text, must not touch (0,0).
    t.setCell(0, 1, u"Osijek"_s);
    QCOMPARE(t.cell(0, 0), u"Čakovec"_s);

    // After the table lets go of every loaded cell, the earlier copies must still hold their text.
    t.ResetRows(1);
    t.setCell(0, 0, u"novo"_s);
    t.setCell(1, 0, QString());
    QCOMPARE(grown, u"Čakovec – grad"_s);
    kept += u'!'; // now the block's only user
    QCOMPARE(kept, u"Zagreb!"_s);
}

// Returns the qExec result, which main adds to the other suites' results.
int runTableCodecTests(int argc, char** argv)
{
    TestTableCodec test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tablecodec.moc"
