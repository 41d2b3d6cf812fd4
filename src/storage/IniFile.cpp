/*
 * Reads and writes single key=value settings of an INI-style text file in the Windows-1250 code
 * page, reading the whole file again on every call. findKey finds the section and key, both
 * matched case-insensitively and without surrounding spaces. getString gives the trimmed value or
 * the default. setString replaces the key's line, inserts it after the section's last non-blank
 * line, or appends a new section, then writes the whole file with CRLF line ends through SafeSave.
 * A missing or unreadable file reads as having no lines.
 */
#include "storage/IniFile.h"

#include "base/Windows1250.h"
#include "storage/SafeSave.h"

#include <QFile>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Our own code page, as for table files: a platform codec may not carry it.
    QString text = Windows1250::decode(file.readAll());
    text.replace(u"\r\n"_s, u"\n"_s);
    QStringList lines = text.split(u'\n');
    // The empty piece after the final line break is dropped: "a=1\r\n" gives just "a=1", so a
    // rewrite does not add a blank line each time.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool isSection(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// Index of the key's line within the section, or -1; sectionEnd gets the line after the section.
int findKey(const QStringList& lines, const QString& section, const QString& key, int* sectionEnd)
{
    bool inSection = false;
    *sectionEnd = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSection(lines[i], &name)) {
            // Only the first section of a name is searched; the next header ends it.
            if (inSection)
                return -1;
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection)
                *sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        // The end moves past non-blank lines only, so a new key goes in before the section's
        // trailing blank lines.
        if (!lines[i].trimmed().isEmpty())
            *sectionEnd = i + 1;
        const qsizetype eq = lines[i].indexOf(u'=');
        // eq > 0 leaves out lines that start with "=", which have no key.
        if (eq > 0 && lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

QString IniFile::getString(const QString& path, const QString& section, const QString& key,
                           const QString& defaultValue)
{
    const QStringList lines = readLines(path);
    int sectionEnd = -1;
    const int at = findKey(lines, section, key, &sectionEnd);
    if (at < 0)
        return defaultValue;
    const QString value = lines[at].mid(lines[at].indexOf(u'=') + 1).trimmed();
    // An empty value counts as missing and gives the default.
    return value.isEmpty() ? defaultValue : value;
}

bool IniFile::setString(const QString& path, const QString& section, const QString& key, const QString& value)
{
    QStringList lines = readLines(path);
    int sectionEnd = -1;
    const int at = findKey(lines, section, key, &sectionEnd);
    // The whole line is rewritten in the form key=value, so any spacing it had is lost.
    const QString line = key + u'=' + value;
    if (at >= 0)
        lines[at] = line;
    else if (sectionEnd >= 0)
        lines.insert(sectionEnd, line);
    else
        lines << u'[' + section + u']' << line;

    QByteArray bytes;
    // When encoding fails, false is returned and the file is left untouched.
    if (!Windows1250::appendEncoded(bytes, QString(lines.join(u"\r\n"_s) + u"\r\n"_s)))
        return false;
    return SafeSave::write(path, bytes);
}

} // namespace selvana
