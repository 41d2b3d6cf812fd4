#include "distances/WorkbookReader.h"

#include "base/AppError.h"
#include "base/TextForms.h"
#include "base/Windows1250.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>
#include <zip.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace selvana::WorkbookReader {

namespace {

const QString kNotWorkbook = u"datoteka nije ispravna radna knjiga (zip s XML sadržajem)"_s;

AppError broken(const QString& what)
{
    return AppError(kNotWorkbook + u": "_s + what);
}

AppError tooLarge()
{
    return AppError(u"tablica je prevelika"_s);
}

// A zip archive read from memory; every part is checked against its stated size and a cap.
class Zip {
public:
    explicit Zip(const QByteArray& bytes) : m_bytes(bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source =
            zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error);
        if (source)
            m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (source && !m_zip)
            zip_source_free(source);
        zip_error_fini(&error);
        if (!m_zip)
            throw AppError(kNotWorkbook);
    }
    ~Zip()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    bool has(const QByteArray& name) const { return zip_name_locate(m_zip, name.constData(), 0) >= 0; }

    // A part to unpack as it is read; its stated size is checked here, what it really
    // unpacks to by the reader.
    zip_file_t* open(const QByteArray& name) const
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(m_zip, name.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            throw broken(u"nema dijela "_s + QString::fromUtf8(name));
        if (stat.size > zip_uint64_t(kMaxPartBytes))
            throw broken(u"dio "_s + QString::fromUtf8(name) + u" je prevelik"_s);
        zip_file_t* file = zip_fopen(m_zip, name.constData(), 0);
        if (!file)
            throw broken(u"dio "_s + QString::fromUtf8(name) + u" se ne može otvoriti"_s);
        return file;
    }

private:
    QByteArray m_bytes;
    zip_t* m_zip = nullptr;
};

bool is(const xmlNode* node, const char* localName)
{
    return node && node->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char*>(node->name), localName) == 0;
}

// An attribute by its local name, whatever its namespace prefix.
QString attr(const xmlNode* node, const char* localName)
{
    for (const xmlAttr* a = node->properties; a; a = a->next) {
        if (std::strcmp(reinterpret_cast<const char*>(a->name), localName) != 0)
            continue;
        xmlChar* value = xmlNodeListGetString(node->doc, a->children, 1);
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
        xmlFree(value);
        return text;
    }
    return {};
}

// A part of the archive parsed while it is unpacked, node by node: what has been read is
// freed, so a small archive whose part unpacks to a huge document needs no more memory than
// one cell. A node whose subtree is wanted whole is expanded and then passed over.
class XmlStream {
public:
    XmlStream(const Zip& zip, const QByteArray& name)
        : m_name(QString::fromUtf8(name)), m_file(zip.open(name))
    {
        m_reader = xmlReaderForIO(&XmlStream::readPart, nullptr, this, nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!m_reader) {
            zip_fclose(m_file);
            throw failure();
        }
    }
    ~XmlStream()
    {
        xmlFreeTextReader(m_reader);
        zip_fclose(m_file);
    }
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    // The next node in document order (past the subtree of an expanded one); false at the end.
    bool read()
    {
        const int result = m_passOver ? xmlTextReaderNext(m_reader) : xmlTextReaderRead(m_reader);
        m_passOver = false;
        if (result < 0)
            throw failure();
        if (result == 1 && xmlTextReaderNodeType(m_reader) == XML_READER_TYPE_ELEMENT)
            m_node = xmlTextReaderCurrentNode(m_reader); // with its attributes
        else
            m_node = nullptr;
        return result == 1;
    }
    // The start of an element of that local name: its attributes are there, its content not yet.
    const xmlNode* start(const char* localName) const { return is(m_node, localName) ? m_node : nullptr; }
    // The element at hand, or null when the reader is at no element's start.
    const xmlNode* element() const { return m_node; }
    bool isEmpty() const { return xmlTextReaderIsEmptyElement(m_reader) == 1; }
    bool isEnd(const char* localName) const
    {
        const auto* name = reinterpret_cast<const char*>(xmlTextReaderConstLocalName(m_reader));
        return xmlTextReaderNodeType(m_reader) == XML_READER_TYPE_END_ELEMENT && name &&
               std::strcmp(name, localName) == 0;
    }
    int depth() const { return xmlTextReaderDepth(m_reader); }
    // The current element with everything in it, valid until the next read.
    const xmlNode* expand()
    {
        const xmlNode* node = xmlTextReaderExpand(m_reader);
        if (!node)
            throw failure();
        m_passOver = true;
        return node;
    }

private:
    static int readPart(void* context, char* buffer, int length)
    {
        auto* self = static_cast<XmlStream*>(context);
        const zip_int64_t n = zip_fread(self->m_file, buffer, zip_uint64_t(std::max(length, 0)));
        if (n < 0) {
            self->m_damaged = true;
            return -1;
        }
        self->m_unpacked += n;
        if (self->m_unpacked > kMaxPartBytes) {
            self->m_tooLarge = true;
            return -1;
        }
        return int(n);
    }
    AppError failure() const
    {
        if (m_tooLarge)
            return broken(u"dio "_s + m_name + u" je prevelik"_s);
        if (m_damaged)
            return broken(u"dio "_s + m_name + u" je oštećen"_s);
        return broken(u"dio "_s + m_name + u" nije ispravan XML"_s);
    }

    QString m_name;
    zip_file_t* m_file;
    xmlTextReaderPtr m_reader = nullptr;
    const xmlNode* m_node = nullptr;
    qint64 m_unpacked = 0;
    bool m_passOver = false;
    bool m_tooLarge = false;
    bool m_damaged = false;
};

const xmlNode* child(const xmlNode* node, const char* localName)
{
    for (const xmlNode* c = node ? node->children : nullptr; c; c = c->next)
        if (is(c, localName))
            return c;
    return nullptr;
}

QString content(const xmlNode* node)
{
    xmlChar* value = xmlNodeGetContent(node);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// Cells by position while reading, then cut to the used range.
class UsedRange {
public:
    void set(qint64 col, qint64 row, const QString& text)
    {
        if (text.isEmpty())
            return;
        if (col >= GridTable::kMaxStoredCols || row >= GridTable::kMaxStoredRows || col < 0 || row < 0)
            throw tooLarge();
        reserve(1);
        ++m_count;
        m_cells.push_back({int(row), int(col), text});
        m_minCol = std::min(m_minCol, int(col));
        m_maxCol = std::max(m_maxCol, int(col));
        m_minRow = std::min(m_minRow, int(row));
        m_maxRow = std::max(m_maxRow, int(row));
    }
    // Refuses before copying when n more filled cells would not fit into a table.
    void reserve(qint64 n) const
    {
        if (n > GridTable::kMaxStoredCells - m_count)
            throw tooLarge();
    }
    GridTable table() const
    {
        if (m_cells.empty())
            throw AppError(u"prvi list je prazan"_s);
        const qint64 cols = m_maxCol - m_minCol + 1;
        const qint64 rows = m_maxRow - m_minRow + 1;
        if (!GridTable::fitsStoredLimits(cols, rows))
            throw tooLarge();
        GridTable t{int(cols), int(rows)};
        GridTable::Batch batch(t);
        // A later cell at the same place (a repeated reference) wins, as in the sheet.
        for (const Cell& cell : m_cells)
            t.setCell(cell.col - m_minCol, cell.row - m_minRow, cell.text);
        return t;
    }

private:
    struct Cell {
        int row;
        int col;
        QString text;
    };
    std::vector<Cell> m_cells;
    qint64 m_count = 0;
    int m_minCol = INT_MAX, m_maxCol = -1, m_minRow = INT_MAX, m_maxRow = -1;
};

// A stored number as a spreadsheet shows it in a general format, with a decimal comma.
QString numberText(const QString& stored)
{
    bool ok = false;
    const double value = stored.trimmed().toDouble(&ok);
    if (!ok)
        return stored;
    // Through 15 significant digits, so 0.1 + 0.2 stored as 0.30000000000000004 shows 0,3.
    return TextForms::formatShortest(QByteArray::number(value, 'g', 15).toDouble());
}

// "BC12" -> column 54, row 11 (from 0); false for anything else.
bool parseReference(const QString& ref, qint64& col, qint64& row)
{
    qsizetype i = 0;
    qint64 c = 0;
    while (i < ref.size() && ref.at(i).isLetter() && ref.at(i).unicode() < 128 && c <= INT_MAX / 26) {
        c = c * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const qint64 r = ref.mid(i).toLongLong(&ok);
    if (i == 0 || !ok || r < 1)
        return false;
    col = c - 1;
    row = r - 1;
    return true;
}

QStringList sharedStrings(const Zip& zip)
{
    QStringList strings;
    if (!zip.has("xl/sharedStrings.xml"))
        return strings;
    XmlStream xml(zip, "xl/sharedStrings.xml");
    while (xml.read()) {
        if (xml.depth() != 1 || !xml.start("si"))
            continue;
        // No sheet of a table we take refers to more.
        if (strings.size() >= GridTable::kMaxStoredCells)
            throw tooLarge();
        const xmlNode* si = xml.expand();
        // Plain text is one <t>; rich text runs <r><t>; phonetic hints <rPh> are not shown.
        QString text;
        if (const xmlNode* t = child(si, "t"))
            text = content(t);
        for (const xmlNode* r = si->children; r; r = r->next)
            if (is(r, "r"))
                if (const xmlNode* t = child(r, "t"))
                    text += content(t);
        strings << text;
    }
    return strings;
}

// The part of the workbook's first sheet, through the workbook's relations.
QByteArray firstSheetPart(const Zip& zip)
{
    const QByteArray fallback = "xl/worksheets/sheet1.xml";
    if (!zip.has("xl/workbook.xml") || !zip.has("xl/_rels/workbook.xml.rels"))
        return fallback;
    QString id;
    bool found = false;
    {
        XmlStream book(zip, "xl/workbook.xml");
        while (!found && book.read()) {
            if (const xmlNode* sheet = book.depth() == 2 ? book.start("sheet") : nullptr) {
                id = attr(sheet, "id");
                found = true;
            }
        }
    }
    if (!found)
        return fallback;
    XmlStream rels(zip, "xl/_rels/workbook.xml.rels");
    while (rels.read()) {
        const xmlNode* r = rels.depth() == 1 ? rels.start("Relationship") : nullptr;
        if (!r || attr(r, "Id") != id)
            continue;
        QString target = attr(r, "Target");
        target = target.startsWith(u'/') ? target.mid(1) : u"xl/"_s + target;
        return target.toUtf8();
    }
    return fallback;
}

// An ODS text paragraph as shown: <text:s text:c="n"/> is n spaces, tabs and breaks kept.
void appendShown(const xmlNode* node, QString& out)
{
    for (const xmlNode* c = node->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)
            out += QString::fromUtf8(reinterpret_cast<const char*>(c->content));
        else if (is(c, "s")) {
            const int n = attr(c, "c").isEmpty() ? 1 : std::clamp(attr(c, "c").toInt(), 1, 1000);
            out += QString(n, u' ');
        } else if (is(c, "tab"))
            out += u'\t';
        else if (is(c, "line-break"))
            out += u'\n';
        else if (c->type == XML_ELEMENT_NODE && !is(c, "annotation"))
            appendShown(c, out);
    }
}

qint64 repeats(const xmlNode* node, const char* attribute)
{
    const QString text = attr(node, attribute);
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok && n > 0 ? n : 1;
}

// Advances a position by a repeat count, stopping just past the limit: a count from the file
// may be anything, and no cell beyond the limit is kept anyway.
qint64 advance(qint64 position, qint64 count, qint64 limit)
{
    return count > limit - position ? limit : position + count;
}

// One table row of an ODS sheet while it is read. Sheets end in runs of empty cells and rows
// repeated up to the spreadsheet's last column and row: they cost nothing. A filled run is
// checked against the table's limits before it is copied, so a repeat count cannot make us
// allocate what no table may hold.
class OdsRow {
public:
    explicit OdsRow(const xmlNode* row) : m_repeats(repeats(row, "number-rows-repeated")) {}

    void addCell(const xmlNode* cell)
    {
        const qint64 colRepeats = repeats(cell, "number-columns-repeated");
        QString text;
        bool first = true;
        for (const xmlNode* p = cell->children; p; p = p->next) {
            if (!is(p, "p"))
                continue;
            if (!first)
                text += u'\n';
            appendShown(p, text);
            first = false;
        }
        if (!text.isEmpty()) {
            if (colRepeats > GridTable::kMaxStoredCols - m_col)
                throw tooLarge();
            m_runs.append({m_col, colRepeats, text});
            m_filled += colRepeats;
        }
        m_col = advance(m_col, colRepeats, GridTable::kMaxStoredCols);
    }
    // Puts the row into the range from row on; returns the row after it.
    qint64 finish(UsedRange& range, qint64 row) const
    {
        if (!m_runs.isEmpty()) {
            if (m_repeats > GridTable::kMaxStoredRows - row)
                throw tooLarge();
            // Both factors are within the limits now, so the product cannot overflow.
            range.reserve(m_filled * m_repeats);
            for (qint64 k = 0; k < m_repeats; ++k)
                for (const Run& run : m_runs)
                    for (qint64 i = 0; i < run.count; ++i)
                        range.set(run.col + i, row + k, run.text);
        }
        return advance(row, m_repeats, GridTable::kMaxStoredRows);
    }

private:
    struct Run {
        qint64 col;
        qint64 count;
        QString text;
    };
    qint64 m_repeats;
    qint64 m_col = 0;
    qint64 m_filled = 0;
    QList<Run> m_runs;
};

// Cells go straight into the range: a file of separators alone costs no memory, and a filled
// cell beyond the table's limits ends the reading there.
void readCsvCells(const QString& text, QChar separator, UsedRange& range)
{
    qint64 row = 0;
    qint64 col = 0;
    QString cell;
    bool quoted = false;
    const auto endCell = [&] {
        range.set(col++, row, cell);
        cell.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (quoted) {
            if (ch == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    cell += u'"';
                    ++i;
                } else
                    quoted = false;
            } else
                cell += ch;
            continue;
        }
        if (ch == u'"' && cell.isEmpty()) {
            quoted = true;
        } else if (ch == separator) {
            endCell();
        } else if (ch == u'\r' || ch == u'\n') {
            if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            endCell();
            ++row;
            col = 0;
        } else {
            cell += ch;
        }
    }
    endCell();
}

} // namespace

GridTable readXlsx(const QByteArray& bytes)
{
    const Zip zip(bytes);
    const QStringList strings = sharedStrings(zip);
    const QByteArray part = firstSheetPart(zip);
    XmlStream xml(zip, part);
    UsedRange range;
    bool inData = false;
    qint64 row = -1;
    qint64 col = -1;
    while (xml.read()) {
        if (!inData) {
            inData = xml.depth() == 1 && xml.start("sheetData") && !xml.isEmpty();
            continue;
        }
        if (xml.depth() <= 1)
            break; // past sheetData
        if (const xmlNode* r = xml.depth() == 2 ? xml.start("row") : nullptr) {
            bool ok = false;
            const qint64 number = attr(r, "r").toLongLong(&ok);
            row = ok && number >= 1 ? number - 1 : row + 1;
            col = -1;
            continue;
        }
        if (xml.depth() != 3 || !xml.start("c"))
            continue;
        const xmlNode* c = xml.expand();
        qint64 refCol = 0, refRow = 0;
        col = parseReference(attr(c, "r"), refCol, refRow) ? refCol : col + 1;
        const QString type = attr(c, "t");
        const xmlNode* v = child(c, "v");
        QString text;
        if (type == u"s"_s) {
            const qsizetype index = v ? content(v).trimmed().toLongLong() : -1;
            if (index < 0 || index >= strings.size())
                throw broken(u"ćelija upućuje na nepostojeći tekst"_s);
            text = strings.at(index);
        } else if (type == u"inlineStr"_s) {
            if (const xmlNode* inl = child(c, "is"))
                if (const xmlNode* t = child(inl, "t"))
                    text = content(t);
        } else if (type == u"b"_s) {
            text = v && content(v).trimmed() == u"1"_s ? u"TRUE"_s : u"FALSE"_s;
        } else if (type == u"str"_s || type == u"e"_s) {
            text = v ? content(v) : QString();
        } else if (v) {
            text = numberText(content(v));
        }
        range.set(col, row, text);
    }
    return range.table();
}

GridTable readOds(const QByteArray& bytes)
{
    const Zip zip(bytes);
    XmlStream xml(zip, "content.xml");
    // The first sheet is the first table in the document.
    int tableDepth = -1;
    while (tableDepth < 0 && xml.read())
        if (xml.start("table"))
            tableDepth = xml.depth();
    if (tableDepth < 0)
        throw broken(u"nema lista"_s);
    UsedRange range;
    qint64 row = 0;
    std::optional<OdsRow> current;
    const bool hasRows = !xml.isEmpty();
    while (hasRows && xml.read() && xml.depth() > tableDepth) {
        // Rows may stand in groups and header rows; a cell's content is read with the cell.
        if (const xmlNode* r = xml.start("table-row")) {
            current.emplace(r);
            if (xml.isEmpty()) {
                row = current->finish(range, row);
                current.reset();
            }
        } else if (xml.isEnd("table-row") && current) {
            row = current->finish(range, row);
            current.reset();
        } else if (current && (xml.start("table-cell") || xml.start("covered-table-cell"))) {
            // An empty cell has only its attributes, its repeat count among them.
            current->addCell(xml.isEmpty() ? xml.element() : xml.expand());
        }
    }
    return range.table();
}

GridTable readCsv(const QByteArray& bytes)
{
    QByteArrayView data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    // Decoded once: the file may be as large as we take.
    const QString text = data.isValidUtf8() ? QString::fromUtf8(data) : Windows1250::decode(data);
    const qsizetype lineEnd = text.indexOf(u'\n');
    const QChar separator =
        QStringView(text).left(lineEnd < 0 ? text.size() : lineEnd).contains(u';') ? u';' : u',';
    UsedRange range;
    readCsvCells(text, separator, range);
    return range.table();
}

GridTable read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(u"datoteka se ne može otvoriti"_s);
    if (file.size() > kMaxFileBytes)
        throw AppError(u"datoteka je prevelika (više od "_s + QString::number(kMaxFileBytes / (1024 * 1024)) +
                       u" MB)"_s);
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        throw AppError(u"datoteka je prevelika"_s);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx"_s)
        return readXlsx(bytes);
    if (suffix == u"ods"_s)
        return readOds(bytes);
    if (suffix == u"csv"_s)
        return readCsv(bytes);
    throw AppError(u"vrsta datoteke nije podržana"_s);
}

} // namespace selvana::WorkbookReader
