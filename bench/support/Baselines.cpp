/*
 * Does the raw file work used as baselines: reading, decoding and line-splitting files, and
 * encoding text into a synced temporary file that is renamed into place. It also reads the
 * process's peak resident memory. Every failure stops the process with qFatal, so a baseline
 * cannot look fast by doing nothing.
 */
#include "Baselines.h"

#include "base/Windows1250.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace selvana::bench {

QList<QString> readDecodeSplit(const QStringList& paths)
{
    QList<QString> texts;
    qsizetype lines = 0;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        texts.append(Windows1250::decode(file.readAll()));
        // A split always yields at least one piece, so the total stays 0 only when no paths are
        // given.
        lines += QStringView(texts.constLast()).split(u"\r\n").size();
    }
    if (lines == 0)
        qFatal("nothing read");
    return texts;
}

void encodeWriteSyncRename(const QList<QString>& texts, const QStringList& paths)
{
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QByteArray bytes;
        if (!Windows1250::appendEncoded(bytes, texts[i]))
            qFatal("text not in the code page");
        // Writes to a temporary file first; the POSIX rename then replaces the target in one step.
        const QString temporary = paths[i] + QStringLiteral(".tmp");
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
            ::fsync(file.handle()) != 0)
            qFatal("cannot write %s", qPrintable(temporary));
        file.close();
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(paths[i]).constData()) != 0)
            qFatal("cannot rename %s", qPrintable(temporary));
    }
}

// Reads VmHWM, given in kB. For example, "VmHWM: 123456 kB" gives 123456 / 1024 ≈ 120.6 MiB.
// Returns 0 when the file or the line is absent.
double peakMemoryMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

} // namespace selvana::bench
