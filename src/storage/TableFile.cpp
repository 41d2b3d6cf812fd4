#include "storage/TableFile.h"

#include "base/AppError.h"
#include "base/Windows1250.h"
#include "storage/GridTable.h"
#include "storage/SafeSave.h"
#include "storage/TableFileSet.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

constexpr char16_t kTab = 9;
constexpr char16_t kBs = 8;
constexpr char16_t kLf = 10;
constexpr char16_t kCr = 13;

enum class CellForm { Plain, Breaks, Unstorable };

// Plain texts are written as they are. Texts with line breaks travel as TAB/BS, which the
// reader turns back only when a BS is present: so a break needs an LF, and a TAB beside it
// or any BS of its own would come back as something else. A bare LF is sent as BS too:
// written raw it would end the line.
CellForm cellForm(QStringView text)
{
    bool cr = false, lf = false, tab = false, bs = false;
    for (QChar ch : text) {
        if (ch.unicode() >= 32)
            continue;
        cr = cr || ch == kCr;
        lf = lf || ch == kLf;
        tab = tab || ch == kTab;
        bs = bs || ch == kBs;
    }
    if (bs || (cr && !lf) || (lf && tab))
        return CellForm::Unstorable;
    return lf ? CellForm::Breaks : CellForm::Plain;
}

// Writes n in decimal from out on and returns the end.
char* putNumber(char* out, int n)
{
    char digits[12];
    int at = 12;
    unsigned v = n < 0 ? 0u - unsigned(n) : unsigned(n);
    do {
        digits[--at] = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (n < 0)
        digits[--at] = '-';
    return std::copy(digits + at, digits + 12, out);
}

char* putLineEnd(char* out)
{
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

// A line's bytes beside its text: two numbers of at most 11 characters, commas, CR LF.
constexpr qsizetype kLineOverhead = 28;

// "n," as a cell line starts with its column's and its row's: written once, copied per cell.
// The copy is always kPrefixCopy bytes, which the text after it overwrites: the buffer has
// that much room beyond its end.
constexpr int kPrefixCopy = 16;

class IndexPrefix {
public:
    explicit IndexPrefix(int n) : m_size(int(putNumber(m_text, n) - m_text) + 1) { m_text[m_size - 1] = ','; }
    int size() const { return m_size; }
    char* put(char* out) const
    {
        std::memcpy(out, m_text, kPrefixCopy);
        return out + m_size;
    }

private:
    char m_text[kPrefixCopy] = {};
    int m_size;
};

QString excerpt(QStringView text)
{
    constexpr int kShown = 60;
    QString shown = text.left(kShown).toString();
    for (QChar& ch : shown) {
        if (ch.unicode() < 32)
            ch = u' ';
    }
    return text.size() > kShown ? shown + u'…' : shown;
}

AppError notInCodePage(QStringView text)
{
    return AppError(
        u"Tekst \"%1\" sadrži znakove koji se ne mogu spremiti (Windows-1250)."_s.arg(excerpt(text)));
}

AppError controlCharacters(QStringView text)
{
    return AppError(u"Tekst \"%1\" sadrži kontrolne znakove koji se ne mogu spremiti."_s.arg(excerpt(text)));
}

// Writes a cell's text from out on and returns the end: one pass that encodes the text,
// sends its line breaks as TAB/BS and notes the control characters that cellForm weighs.
// Throws, as encodeTableFile, for a text that cannot be stored.
char* putCellText(char* out, QStringView text)
{
    bool cr = false, lf = false, tab = false, bs = false;
    QStringView rest = text;
    for (;;) {
        const qsizetype done = Windows1250::encodePrintable(out, rest);
        out += done;
        if (done == rest.size())
            break;
        const char16_t unit = rest[done].unicode();
        if (unit >= 0x20) // no byte for it; a text wrong both ways is refused for its controls
            throw cellForm(text) == CellForm::Unstorable ? controlCharacters(text) : notInCodePage(text);
        cr = cr || unit == kCr;
        lf = lf || unit == kLf;
        tab = tab || unit == kTab;
        bs = bs || unit == kBs;
        // A plain text holds neither CR nor LF, so turning them always is what cellForm asks.
        *out++ = char(unit == kCr ? kTab : unit == kLf ? kBs : unit);
        rest = rest.sliced(done + 1);
    }
    if (bs || (cr && !lf) || (lf && tab))
        throw controlCharacters(text);
    return out;
}

// 1 to 9 decimal digits: file indexes and counts never carry signs, and this bounds them.
bool parseIndex(QByteArrayView text, int& value)
{
    if (text.isEmpty() || text.size() > 9)
        return false;
    int v = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9')
            return false;
        v = v * 10 + (ch - '0');
    }
    value = v;
    return true;
}

// As parseIndex for the field from at on up to a comma, which must follow within the part;
// on success at is past the comma.
bool readIndexField(const char*& at, const char* end, int& value)
{
    const char* p = at;
    int v = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
        if (p - at == 9)
            return false;
        v = v * 10 + (*p - '0');
    }
    if (p == at || p == end || *p != ',')
        return false;
    value = v;
    at = p + 1;
    return true;
}

// The first CR or LF from at on, or end; bs tells whether a BS comes before it. Eight bytes
// at a time while none of them is a control character below 14.
const char* findLineEnd(const char* at, const char* end, bool& bs)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    for (;;) {
        while (end - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, 8);
            if (((word - kOnes * 14) & ~word & kHighBits) != 0)
                break;
            at += 8;
        }
        const char* const stop = end - at > 8 ? at + 8 : end;
        for (; at != stop; ++at) {
            if (*at == '\r' || *at == '\n')
                return at;
            bs = bs || *at == '\b';
        }
        if (at == end)
            return end;
    }
}

// Lines end at CR LF, or at a lone CR or LF as other writers may have left them. Where the
// line ending at stop is followed by the next one; nullptr when that depends on bytes not
// yet read (the line goes on, or its CR may be followed by its LF).
const char* afterLineEnd(const char* stop, const char* end, bool last)
{
    if (stop == end)
        return last ? end : nullptr;
    if (*stop == '\n')
        return stop + 1;
    if (stop + 1 == end)
        return last ? end : nullptr;
    return stop + (stop[1] == '\n' ? 2 : 1);
}

// A cell's line breaks came as TAB/BS (its line holds a BS): turned back, and a single-line
// table keeps the first line only. Returns the text's new length.
qsizetype restoreBreaks(char16_t* text, qsizetype n, bool multiLine)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == kTab) {
            if (!multiLine)
                return i;
            text[i] = kCr;
        } else if (text[i] == kBs) {
            text[i] = kLf;
        }
    }
    return n;
}

// The cells' texts are written one after another into blocks, each text followed by a NUL as
// QString keeps its data (utf16() relies on it), and each cell is a QString over its part of
// a block: a table of many cells costs a few allocations rather than one per cell, and frees
// them at once. Such a string is shared like any other: Qt copies it before changing it.
// Blocks are filled one by one, so what a table keeps is about its texts, not its file.
class CellBlocks {
public:
    // expected: how many characters the file holds at most, to keep a small file's block small.
    explicit CellBlocks(qsizetype expected) : m_next(std::clamp<qsizetype>(expected + 1, 1, kBlockSize)) {}

    // Where a text of at most n characters is to be written.
    char16_t* room(qsizetype n)
    {
        if (m_block.size() - m_used < n + 1) {
            m_block = QString(std::max(n + 1, m_next), Qt::Uninitialized);
            m_used = 0;
            m_next = kBlockSize;
        }
        return m_block.data_ptr().data() + m_used;
    }

    // The n characters written at room(), as a string that shares the block.
    QString take(qsizetype n)
    {
        if (n == 0)
            return QString();
        QString::DataPointer& block = m_block.data_ptr();
        char16_t* const text = block.data() + m_used;
        text[n] = 0;
        m_used += n + 1;
        block.ref();
        return QString(QString::DataPointer(block.d_ptr(), text, n));
    }

private:
    static constexpr qsizetype kBlockSize = 1024 * 1024;

    QString m_block;
    qsizetype m_used = 0;
    qsizetype m_next;
};

AppError corruptFile(const QString& path)
{
    return AppError(u"File contains no data or corrupt file "_s + path);
}

AppError cannotOpen(const QString& path)
{
    return AppError(u"Cannot open file "_s + path);
}

AppError cannotCreate(const QString& path)
{
    return AppError(u"Cannot Create "_s + path);
}

// Reads a file's bytes, given whole or in parts, into a copy of the table, which replaces
// the table when all was read: a failure on the way leaves the table as it was.
class TableReader {
public:
    // size: how many bytes are expected, to size the first block of cell texts.
    TableReader(GridTable& table, const QString& path, qsizetype size)
        : m_table(table), m_work(table), m_path(path), m_multiLine(table.multiLine()), m_blocks(size)
    {}

    // Reads the lines of bytes that are complete (all of them when no bytes follow) and
    // returns how many bytes those took. Throws AppError as decodeTableFile.
    qsizetype read(QByteArrayView bytes, bool last)
    {
        const char* const begin = bytes.data();
        const char* const end = begin + bytes.size();
        const char* at = begin;
        while (at != end) {
            const char* const next = m_counted ? line(at, end, last) : countLine(at, end, last);
            if (!next)
                break;
            at = next;
        }
        return at - begin;
    }

    void finish()
    {
        if (m_work.revision() != 0)
            m_table = m_work;
    }

private:
    const char* countLine(const char* at, const char* end, bool last)
    {
        bool bs = false;
        const char* const stop = findLineEnd(at, end, bs);
        const char* const next = afterLineEnd(stop, end, last);
        if (!next)
            return nullptr;
        const QByteArrayView line(at, stop);
        int cols = m_work.colCount();
        int rows = m_work.rowCount();
        if (!line.isEmpty()) {
            const qsizetype comma = line.indexOf(',');
            if (comma < 0 || !parseIndex(line.first(comma).trimmed(), cols) ||
                !parseIndex(line.sliced(comma + 1).trimmed(), rows) ||
                !GridTable::fitsStoredLimits(cols, rows))
                throw corruptFile(m_path);
        }
        m_work.setColCount(cols);
        m_work.setRowCount(rows);
        m_counted = true;
        return next;
    }

    const char* line(const char* at, const char* end, bool last)
    {
        const char* text = at;
        int c = 0, r = 0;
        if (readIndexField(text, end, c) && readIndexField(text, end, r) && c < m_work.colCount() &&
            r < m_work.rowCount())
            return cellLine(c, r, text, end, last);
        // Widths, lines we skip as malformed, or a line that goes on beyond this part.
        bool bs = false;
        const char* const stop = findLineEnd(at, end, bs);
        const char* const next = afterLineEnd(stop, end, last);
        const QByteArrayView line(at, stop);
        if (next && line.startsWith("cw")) {
            const qsizetype comma = line.indexOf(',');
            int col = 0, width = 0;
            if (comma >= 3 && parseIndex(line.sliced(3, comma - 3), col) &&
                parseIndex(line.sliced(comma + 1), width) && col < m_work.colCount())
                m_work.setColWidth(col, width);
        }
        return next;
    }

    const char* cellLine(int c, int r, const char* at, const char* end, bool last)
    {
        bool bs = false;
        const char* const stop = findLineEnd(at, end, bs);
        const char* const next = afterLineEnd(stop, end, last);
        if (!next)
            return nullptr;
        const QByteArrayView raw(at, stop);
        char16_t* const decoded = m_blocks.room(raw.size());
        qsizetype n = Windows1250::decodeTo(decoded, raw) - decoded;
        if (bs) // the line holds no CR, so without a BS there is nothing to turn back
            n = restoreBreaks(decoded, n, m_multiLine);
        const QStringView text(decoded, n);
        if (m_work.cellView(c, r) == text)
            return next;
        // A text that repeats the cell above shares its string: books repeat their years,
        // titles, places and currencies from one order to the next.
        if (r > 0 && m_work.cellView(c, r - 1) == text)
            m_work.setCell(c, r, m_work.cell(c, r - 1));
        else
            m_work.setCell(c, r, m_blocks.take(n));
        return next;
    }

    GridTable& m_table;
    GridTable m_work;
    GridTable::Batch m_batch{m_work}; // the copy has no listeners to call per cell
    const QString& m_path;
    const bool m_multiLine;
    bool m_counted = false;
    CellBlocks m_blocks;
};

} // namespace

bool fitsWindows1250(QStringView text)
{
    return Windows1250::canEncode(text);
}

bool fitsTableFile(QStringView text)
{
    return cellForm(text) != CellForm::Unstorable && fitsWindows1250(text);
}

QByteArray encodeTableFile(const GridTable& table)
{
    const int cols = table.colCount();
    const int rows = table.rowCount();
    std::vector<IndexPrefix> colPrefixes;
    colPrefixes.reserve(cols);
    for (int c = 0; c < cols; ++c)
        colPrefixes.emplace_back(c);

    // Every character takes one byte, so the size is known before anything is written: one
    // buffer of that size, written straight in one pass over the cells.
    qsizetype size = kLineOverhead * (qsizetype(cols) + 1);
    for (int r = 0; r < rows; ++r) {
        const int rowPrefix = IndexPrefix(r).size();
        for (int c = 0; c < cols; ++c) {
            const qsizetype n = table.cellView(c, r).size();
            if (n > 0)
                size += colPrefixes[c].size() + rowPrefix + n + 2;
        }
    }
    QByteArray bytes(size + kPrefixCopy, Qt::Uninitialized);
    char* out = bytes.data();

    out = putNumber(out, cols);
    *out++ = ',';
    out = putLineEnd(putNumber(out, rows));
    for (int c = 0; c < cols; ++c) {
        out = std::copy_n("cw ", 3, out);
        out = putNumber(out, c);
        *out++ = ',';
        out = putLineEnd(putNumber(out, table.colWidth(c)));
    }
    for (int r = 0; r < rows; ++r) {
        const IndexPrefix rowPrefix(r);
        for (int c = 0; c < cols; ++c) {
            const QStringView text = table.cellView(c, r);
            if (text.isEmpty())
                continue;
            out = rowPrefix.put(colPrefixes[c].put(out));
            out = putLineEnd(putCellText(out, text));
        }
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

void decodeTableFile(const QByteArray& bytes, GridTable& table, const QString& path)
{
    if (bytes.size() > kMaxTableFileBytes)
        throw corruptFile(path);
    TableReader reader(table, path, bytes.size());
    reader.read(bytes, true);
    reader.finish();
}

bool writeFully(QIODevice& device, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = device.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += qsizetype(written);
    }
    return true;
}

bool writeTableFile(const GridTable& table, QIODevice& device)
{
    return writeFully(device, encodeTableFile(table));
}

void loadTableFile(GridTable& table, const QString& path)
{
    // Only regular files: opening a FIFO or a device would wait or read without end.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw cannotOpen(path);
    const qint64 size = file.size();
    if (size > kMaxTableFileBytes)
        throw corruptFile(path);
    TableReader reader(table, path, qsizetype(size));
    // Read in parts, so a large file's bytes are never held whole beside its cells; a part
    // keeps the unfinished line of the one before, and grows when a line outgrows it.
    QByteArray part(kTableFileReadPart, Qt::Uninitialized);
    qsizetype held = 0;
    qint64 total = 0;
    for (;;) {
        if (held == part.size())
            part.resize(part.size() * 2);
        const qint64 got = file.read(part.data() + held, part.size() - held);
        if (got < 0 || file.error() != QFileDevice::NoError)
            throw cannotOpen(path);
        total += got;
        if (total > kMaxTableFileBytes)
            throw corruptFile(path);
        held += qsizetype(got);
        const bool last = got == 0;
        const qsizetype used = reader.read(QByteArrayView(part.constData(), held), last);
        if (last)
            break;
        std::memmove(part.data(), part.constData() + used, size_t(held - used));
        held -= used;
    }
    reader.finish();
}

void loadSavedTableFile(GridTable& table, const QString& path, bool setAside)
{
    try {
        loadTableFile(table, path);
    } catch (const AppError& error) {
        if (!setAside)
            throw;
        QString aside = path + u".ostecen"_s;
        for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
            aside = path + u".ostecen"_s + QString::number(n);
        if (!QFile::rename(path, aside))
            throw AppError(error.text() +
                           u"\nDatoteka se ne može premjestiti na stranu; ne mijenjajte podatke "_s
                           u"dok je ne popravite ili uklonite."_s);
        throw AppError(error.text() + u"\nOštećena datoteka sačuvana je kao "_s + aside +
                       u"; program nastavlja bez njezinih podataka."_s);
    }
}

void SaveTableFiles(const QList<std::pair<const GridTable*, QString>>& files, const SaveFilter& filter)
{
    if (files.size() != 1) {
        SaveTableSet(files, filter);
        return;
    }
    const auto& [table, path] = files.constFirst();
    const QByteArray bytes = encodeTableFile(*table); // a text we cannot store stops the save here
    SafeSave save(path);
    if (!save.open())
        throw cannotCreate(path);
    bool written = false;
    if (filter) {
        const std::unique_ptr<QIODevice> device = filter(save.device());
        written = device && writeFully(*device, bytes);
    } else {
        written = writeFully(save.device(), bytes);
    }
    if (!written || !save.commit())
        throw cannotCreate(path);
}

} // namespace selvana
