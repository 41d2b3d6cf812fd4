/*
 * Keeps a choice list's entries twice: m_given in the order handed in, and m_entries as shown,
 * with m_shownGiven holding each shown entry's given index when the list sorts. Edits go through
 * splice, which moves only the changed entries by binary search on collation keys, or through
 * sortAll, which rebuilds the shown order. The current choice is held as text, and indices come
 * from matching it against the shown entries.
 */
#include "forms/ChoiceList.h"

#include "base/Collation.h"

#include <algorithm>
#include <stdexcept>

namespace selvana {

namespace {

// More changed entries than this, and sorting the whole list again costs less than moving
// each of them into place.
constexpr qsizetype kFewChanged = 32;

} // namespace

ChoiceList::ChoiceList(const QString& name, bool sorted, QObject* parent)
    : Control(name, parent), m_sorted(sorted)
{}

void ChoiceList::setEntries(QList<Entry> entries)
{
    const qsizetype oldSize = m_given.size();
    const qsizetype newSize = entries.size();
    const qsizetype shorter = std::min(oldSize, newSize);
    qsizetype head = 0;
    // Counts the common prefix: old [a,b,c,d] and new [a,x,d] give head 1.
    while (head < shorter && m_given[head] == entries[head])
        ++head;
    if (head == oldSize && head == newSize)
        return;
    qsizetype tail = 0;
    // Then the common suffix of what remains, so the two cannot overlap: the example gives tail 1,
    // removed 2 (b, c) and added 1 (x).
    while (tail < shorter - head && m_given[oldSize - 1 - tail] == entries[newSize - 1 - tail])
        ++tail;
    const qsizetype removed = oldSize - head - tail;
    const qsizetype added = newSize - head - tail;
    // Splice needs a shown order to edit, so an empty or unsorted list always takes the full
    // rebuild; the example, 2 + 1 changes, splices.
    if (m_sorted && !m_given.isEmpty() && removed + added <= kFewChanged) {
        splice(head, removed, entries.mid(head, added));
    } else {
        m_given = std::move(entries);
        sortAll();
    }
    emit entriesChanged();
}

void ChoiceList::replaceEntry(int index, Entry entry)
{
    if (m_given.at(index) == entry)
        return;
    splice(index, 1, {std::move(entry)});
    emit entriesChanged();
}

void ChoiceList::insertEntry(int index, Entry entry)
{
    Q_ASSERT(index >= 0 && index <= m_given.size());
    splice(index, 0, {std::move(entry)});
    emit entriesChanged();
}

void ChoiceList::removeEntry(int index)
{
    Q_ASSERT(index >= 0 && index < m_given.size());
    splice(index, 1, {});
    emit entriesChanged();
}

void ChoiceList::sortAll()
{
    m_shownGiven.clear();
    if (!m_sorted) {
        m_entries = m_given;
        return;
    }
    QList<QString> texts;
    texts.reserve(m_given.size());
    for (const Entry& e : m_given)
        texts.push_back(e.text);
    m_shownGiven = Collation::sortedOrder(texts);
    m_entries.clear();
    m_entries.reserve(m_given.size());
    for (int i : m_shownGiven)
        m_entries.push_back(m_given[i]);
}

qsizetype ChoiceList::shownPosition(const Collation::SortKey& key, int index) const
{
    // Keys of the few shown entries the search meets, rather than of all of them kept.
    qsizetype low = 0;
    qsizetype high = m_entries.size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        const int c = Collation::SortKey(m_entries[middle].text).compare(key);
        // Equal keys are ordered by given index, so the result is the first slot whose entry
        // belongs after this key and index.
        if (c < 0 || (c == 0 && m_shownGiven[middle] < index))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void ChoiceList::splice(qsizetype index, qsizetype count, QList<Entry> inserted)
{
    const qsizetype added = inserted.size();
    if (m_sorted) {
        for (qsizetype i = index; i < index + count; ++i) {
            // Each removed entry is found by its key and its index before the splice, which is why
            // the renumbering below comes only after all removals.
            const qsizetype at = shownPosition(Collation::SortKey(m_given[i].text), int(i));
            Q_ASSERT(m_shownGiven[at] == i);
            m_entries.remove(at);
            m_shownGiven.remove(at);
        }
        if (added != count) {
            // Shown entries given after the replaced range move by the difference in size:
            // replacing 2 entries by 1 turns given index 5 into 4.
            for (int& given : m_shownGiven)
                if (given >= index + count)
                    given += int(added - count);
        }
    }
    m_given.remove(index, count);
    for (qsizetype k = 0; k < added; ++k)
        m_given.insert(index + k, inserted[k]);
    if (!m_sorted) {
        m_entries = m_given;
        return;
    }
    // New entries are placed one at a time against the renumbered list, each with its new given
    // index.
    for (qsizetype k = 0; k < added; ++k) {
        const int given = int(index + k);
        const qsizetype at = shownPosition(Collation::SortKey(inserted[k].text), given);
        m_entries.insert(at, std::move(inserted[k]));
        m_shownGiven.insert(at, given);
    }
}

void ChoiceList::setTexts(const QStringList& texts)
{
    QList<Entry> entries;
    entries.reserve(texts.size());
    for (const QString& t : texts)
        entries.push_back({t, t});
    setEntries(std::move(entries));
}

void ChoiceList::setEntriesOf(const ChoiceList& other)
{
    if (other.m_sorted != m_sorted) {
        // Lists that differ in sorting cannot share a shown order, so the given entries go through
        // setEntries, which orders them for this list.
        setEntries(other.m_given);
        return;
    }
    if (m_given == other.m_given)
        return;
    // With the same sorting the other list's shown order and index map are copied as they are,
    // with no collation work.
    m_given = other.m_given;
    m_entries = other.m_entries;
    m_shownGiven = other.m_shownGiven;
    emit entriesChanged();
}

void ChoiceList::clear()
{
    m_given.clear();
    m_entries.clear();
    m_shownGiven.clear();
    emit entriesChanged();
    // Emptying the text fires the change rules unless the text was already empty.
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
