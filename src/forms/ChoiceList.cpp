#include "forms/ChoiceList.h"

#include "base/Collation.h"

#include <algorithm>
#include <stdexcept>

namespace selvana {

namespace {

QList<ChoiceList::Entry> sortedEntries(QList<ChoiceList::Entry> entries)
{
    QList<QString> texts;
    texts.reserve(entries.size());
    for (const ChoiceList::Entry& e : entries)
        texts.push_back(e.text);
    QList<ChoiceList::Entry> sorted;
    sorted.reserve(entries.size());
    for (int i : Collation::sortedOrder(texts))
        sorted.push_back(std::move(entries[i]));
    return sorted;
}

} // namespace

ChoiceList::ChoiceList(const QString& name, bool sorted, QObject* parent)
    : Control(name, parent), m_sorted(sorted)
{}

void ChoiceList::setEntries(QList<Entry> entries)
{
    if (entries == m_given)
        return;
    if (!m_sorted) {
        m_given = entries;
        m_entries = std::move(entries);
    } else {
        // Sorting thousands of entries again for one added order is what made saving slow.
        constexpr qsizetype kFewAppended = 16;
        const qsizetype kept = m_given.size();
        const bool appended = kept > 0 && entries.size() > kept && entries.size() - kept <= kFewAppended &&
                              std::equal(m_given.cbegin(), m_given.cend(), entries.cbegin());
        m_given = entries;
        if (appended) {
            QList<Entry> sorted = m_entries;
            for (qsizetype i = kept; i < entries.size(); ++i) {
                // After the equal ones, as the stable sort puts a later entry.
                const auto at = std::upper_bound(sorted.begin(), sorted.end(), entries[i],
                                                 [](const Entry& a, const Entry& b) {
                                                     return Collation::compare(a.text, b.text) < 0;
                                                 });
                sorted.insert(at, entries[i]);
            }
            m_entries = std::move(sorted);
        } else {
            m_entries = sortedEntries(std::move(entries));
        }
    }
    emit entriesChanged();
}

void ChoiceList::setTexts(const QStringList& texts)
{
    QList<Entry> entries;
    entries.reserve(texts.size());
    for (const QString& t : texts)
        entries.push_back({t, t});
    setEntries(std::move(entries));
}

void ChoiceList::clear()
{
    m_given.clear();
    m_entries.clear();
    emit entriesChanged();
    setText(QString());
}

QStringList ChoiceList::texts() const
{
    QStringList out;
    out.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        out.push_back(e.text);
    return out;
}

void ChoiceList::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    fireChange();
}

int ChoiceList::indexOf(const QString& text) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].text == text)
            return int(i);
    return -1;
}

int ChoiceList::currentIndex() const
{
    return indexOf(m_text);
}

void ChoiceList::setCurrentIndex(int index)
{
    setText(index >= 0 && index < m_entries.size() ? m_entries[index].text : QString());
}

QString ChoiceList::valueOf(const QString& text) const
{
    const int i = indexOf(text);
    return i < 0 ? QString() : m_entries[i].value;
}

void ChoiceList::choose(const QString& text)
{
    if (indexOf(text) < 0)
        throw std::invalid_argument("no entry '" + text.toStdString() + "' in " + name().toStdString());
    setText(text);
    m_choose();
}

} // namespace selvana
