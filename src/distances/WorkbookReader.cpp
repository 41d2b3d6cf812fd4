#include "distances/WorkbookReader.h"

#include "base/AppError.h"
#include "base/TextForms.h"
#include "base/Windows1250.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace selvana::WorkbookReader {

namespace {

const QString kNotWorkbook = u"datoteka nije ispravna radna knjiga (zip s XML sadržajem)"_s;

AppError broken(const QString& what)
{
    return AppError(kNotWorkbook + u": "_s + what);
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

    QByteArray read(const QByteArray& name) const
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
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        qint64 done = 0;
        while (done < data.size()) {
            const zip_int64_t n = zip_fread(file, data.data() + done, zip_uint64_t(data.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        zip_fclose(file);
        if (done != data.size())
            throw broken(u"dio "_s + QString::fromUtf8(name) + u" je oštećen"_s);
        return data;
    }

private:
    QByteArray m_bytes;
    zip_t* m_zip = nullptr;
};

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocFree>;

XmlDoc parseXml(const QByteArray& bytes, const QString& part)
{
    if (bytes.size() > INT_MAX)
        throw broken(u"dio "_s + part + u" je prevelik"_s);
    xmlDoc* doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc || !xmlDocGetRootElement(doc)) {
        xmlFreeDoc(doc);
        throw broken(u"dio "_s + part + u" nije ispravan XML"_s);
    }
    return XmlDoc(doc);
}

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
            throw AppError(u"tablica je prevelika"_s);
        if (++m_count > GridTable::kMaxStoredCells)
            throw AppError(u"tablica je prevelika"_s);
        m_cells.push_back({int(row), int(col), text});
        m_minCol = std::min(m_minCol, int(col));
        m_maxCol = std::max(m_maxCol, int(col));
        m_minRow = std::min(m_minRow, int(row));
        m_maxRow = std::max(m_maxRow, int(row));
    }
    GridTable table() const
    {
        if (m_cells.empty())
            throw AppError(u"prvi list je prazan"_s);
        const qint64 cols = m_maxCol - m_minCol + 1;
        const qint64 rows = m_maxRow - m_minRow + 1;
        if (!GridTable::fitsStoredLimits(cols, rows))
            throw AppError(u"tablica je prevelika"_s);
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
    const XmlDoc doc = parseXml(zip.read("xl/sharedStrings.xml"), u"xl/sharedStrings.xml"_s);
    for (const xmlNode* si = xmlDocGetRootElement(doc.get())->children; si; si = si->next) {
        if (!is(si, "si"))
            continue;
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
    const XmlDoc book = parseXml(zip.read("xl/workbook.xml"), u"xl/workbook.xml"_s);
    const xmlNode* sheet = child(child(xmlDocGetRootElement(book.get()), "sheets"), "sheet");
    if (!sheet)
        return fallback;
    const QString id = attr(sheet, "id");
    const XmlDoc rels = parseXml(zip.read("xl/_rels/workbook.xml.rels"), u"xl/_rels/workbook.xml.rels"_s);
    for (const xmlNode* r = xmlDocGetRootElement(rels.get())->children; r; r = r->next) {
        if (!is(r, "Relationship") || attr(r, "Id") != id)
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

void readOdsRows(const xmlNode* parent, UsedRange& range, qint64& row)
{
    for (const xmlNode* r = parent->children; r; r = r->next) {
        if (is(r, "table-row-group") || is(r, "table-header-rows") || is(r, "table-rows")) {
            readOdsRows(r, range, row);
            continue;
        }
        if (!is(r, "table-row"))
            continue;
        const qint64 rowRepeats = repeats(r, "number-rows-repeated");
        qint64 col = 0;
        bool any = false;
        QList<std::pair<qint64, QString>> cells;
        for (const xmlNode* c = r->children; c; c = c->next) {
            if (!is(c, "table-cell") && !is(c, "covered-table-cell"))
                continue;
            const qint64 colRepeats = repeats(c, "number-columns-repeated");
            QString text;
            bool first = true;
            for (const xmlNode* p = c->children; p; p = p->next) {
                if (!is(p, "p"))
                    continue;
                if (!first)
                    text += u'\n';
                appendShown(p, text);
                first = false;
            }
            if (!text.isEmpty()) {
                // Repeated filled cells are rare; beyond the table's limit they are an error anyway.
                for (qint64 k = 0; k < colRepeats; ++k)
                    cells.append({col + k, text});
                if (colRepeats > GridTable::kMaxStoredCols)
                    throw AppError(u"tablica je prevelika"_s);
                any = true;
            }
            col += colRepeats;
        }
        if (any) {
            if (rowRepeats > GridTable::kMaxStoredRows)
                throw AppError(u"tablica je prevelika"_s);
            for (qint64 k = 0; k < rowRepeats; ++k)
                for (const auto& [c, text] : cells)
                    range.set(c, row + k, text);
        }
        row += rowRepeats;
    }
}

const xmlNode* findFirst(const xmlNode* node, const char* localName)
{
    for (const xmlNode* c = node ? node->children : nullptr; c; c = c->next) {
        if (is(c, localName))
            return c;
        if (const xmlNode* found = findFirst(c, localName))
            return found;
    }
    return nullptr;
}

QList<QStringList> csvRecords(const QString& text, QChar separator)
{
    QList<QStringList> records;
    QStringList record;
    QString cell;
    bool quoted = false;
    bool any = false;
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
            any = true;
        } else if (ch == separator) {
            record << cell;
            cell.clear();
            any = true;
        } else if (ch == u'\r' || ch == u'\n') {
            if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            record << cell;
            records << record;
            record.clear();
            cell.clear();
            any = false;
        } else {
            cell += ch;
            any = true;
        }
    }
    if (any || !cell.isEmpty()) {
        record << cell;
        records << record;
    }
    return records;
}

} // namespace

GridTable readXlsx(const QByteArray& bytes)
{
    const Zip zip(bytes);
    const QStringList strings = sharedStrings(zip);
    const QByteArray part = firstSheetPart(zip);
    const XmlDoc sheet = parseXml(zip.read(part), QString::fromUtf8(part));
    const xmlNode* data = child(xmlDocGetRootElement(sheet.get()), "sheetData");
    UsedRange range;
    qint64 row = -1;
    for (const xmlNode* r = data ? data->children : nullptr; r; r = r->next) {
        if (!is(r, "row"))
            continue;
        bool ok = false;
        const qint64 number = attr(r, "r").toLongLong(&ok);
        row = ok && number >= 1 ? number - 1 : row + 1;
        qint64 col = -1;
        for (const xmlNode* c = r->children; c; c = c->next) {
            if (!is(c, "c"))
                continue;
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
    }
    return range.table();
}

GridTable readOds(const QByteArray& bytes)
{
    const Zip zip(bytes);
    const XmlDoc doc = parseXml(zip.read("content.xml"), u"content.xml"_s);
    const xmlNode* table = findFirst(xmlDocGetRootElement(doc.get()), "table");
    if (!table)
        throw broken(u"nema lista"_s);
    UsedRange range;
    qint64 row = 0;
    readOdsRows(table, range, row);
    return range.table();
}

GridTable readCsv(const QByteArray& bytes)
{
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (utf8.hasError())
        text = Windows1250::decode(data);
    const qsizetype lineEnd = text.indexOf(u'\n');
    const QChar separator = text.left(lineEnd < 0 ? text.size() : lineEnd).contains(u';') ? u';' : u',';
    UsedRange range;
    const QList<QStringList> records = csvRecords(text, separator);
    for (qsizetype r = 0; r < records.size(); ++r)
        for (qsizetype c = 0; c < records.at(r).size(); ++c)
            range.set(c, r, records.at(r).at(c));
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
