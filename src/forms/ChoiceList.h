#pragma once

#include "base/Collation.h"
#include "forms/Control.h"

#include <QList>
#include <QStringList>

namespace selvana {

// A drop-down list whose entries are a shown text and a value; the program works
// with the value. Shown sorted (Croatian, without regard to case) or as added.
class ChoiceList : public Control {
    Q_OBJECT
public:
    struct Entry {
        QString text;
        QString value;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    ChoiceList(const QString& name, bool sorted = true, QObject* parent = nullptr);

    bool isSorted() const { return m_sorted; }
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }

    // Entries equal to the last ones given change nothing; where they differ from them in a few
    // places only, just those entries leave or take their place in the shown order.
    void setEntries(QList<Entry> entries);
    // One entry of the list as given (index in the given order) changes, comes or goes.
    void replaceEntry(int index, Entry entry);
    void insertEntry(int index, Entry entry);
    void removeEntry(int index);
    void setTexts(const QStringList& texts); // value = text
    // The entries another list holds, without sorting them again when both lists sort.
    void setEntriesOf(const ChoiceList& other);
    void clear();
    const QList<Entry>& entries() const { return m_entries; }
    QStringList texts() const;
    int count() const { return int(m_entries.size()); }

    // The shown (edit) text; for a closed list the chosen entry's text.
    QString text() const override { return m_text; }
    void setText(const QString& text);
    void type(const QString& text) override { setText(text); }
    int currentIndex() const;
    void setCurrentIndex(int index);
    // The value of the first entry whose text is the shown text, else empty.
    QString currentValue() const { return valueOf(m_text); }
    QString valueOf(const QString& text) const;
    int indexOf(const QString& text) const;

    // The user picks an entry: the text is set, change rules run, then the choose handler.
    void choose(const QString& text);
    void onChoose(std::function<void()> handler) { m_choose.add(std::move(handler)); }

    void accept(ControlVisitor& visitor) override { visitor.visit(*this); }

signals:
    void entriesChanged();

private:
    // Replaces count given entries from index on by those inserted, keeping the shown order.
    void splice(qsizetype index, qsizetype count, QList<Entry> inserted);
    void sortAll();
    // Where the given entry index with this key stands, or would stand, in the shown order:
    // by key, equal keys in the given order, as a stable sort of the whole list puts them.
    qsizetype shownPosition(const Collation::SortKey& key, int index) const;

    QList<Entry> m_given; // as last given, before sorting
    QList<Entry> m_entries;
    QList<int> m_shownGiven; // sorted lists: the given index of each shown entry
    QString m_text;
    bool m_sorted;
    bool m_editable = true;
    Handlers<> m_choose;
};

} // namespace selvana
