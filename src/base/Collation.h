#pragma once

#include <QCollatorSortKey>
#include <QList>
#include <QString>

#include <optional>
#include <string>

namespace selvana::Collation {

// Croatian alphabetical order without regard to case (Č after C, Š after S, Ž last).
int compare(const QString& a, const QString& b);

// A text's place in that order, worked out once so that sorting and searching compare keys
// only. Texts of plain letters, digits and signs get a short key of their own, read from the
// collator's order of those signs; any other text gets the collator's key.
class SortKey {
public:
    explicit SortKey(const QString& text);
    // < 0, 0 or > 0, exactly as compare() of the two texts.
    int compare(const SortKey& other) const;
    bool isPlain() const { return !m_collated.has_value(); }

private:
    QString m_text;
    std::string m_plain; // one byte per letter (lj, nj and dž are letters), compared bytewise
    std::optional<QCollatorSortKey> m_collated;
};

// Stable order of the indices of texts, alphabetical as compare().
QList<int> sortedOrder(const QList<QString>& texts);

} // namespace selvana::Collation
