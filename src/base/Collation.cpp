#include "base/Collation.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

namespace selvana::Collation {

namespace {

const QCollator& collator()
{
    static const QCollator instance = [] {
        QCollator c(QLocale(QLocale::Croatian, QLocale::Croatia));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return instance;
}

// The letters of two signs. Spelled "dŽ", "lJ" or "nJ" they are two letters to the
// collator, so such a text is left to it.
struct Digraph {
    char16_t first;  // lower case; its capital is first - 0x20
    char16_t second; // lower case
    char16_t secondCapital;
};
constexpr Digraph kDigraphs[] = {{u'd', u'ž', u'Ž'}, {u'l', u'j', u'J'}, {u'n', u'j', u'J'}};

// The place of each plain sign in the collator's order, 0 for a sign that is not plain.
// Signs that differ only in case share a place; at the strength used, that is all case does.
struct PlainOrder {
    std::array<quint8, 0x180> rank{};
    std::array<quint8, std::size(kDigraphs)> digraphRank{};
    std::array<quint8, 0x80> digraphOf{}; // 1 + the digraph a letter may begin, else 0
    bool usable = false;
};

QList<QString> plainSigns()
{
    QList<QString> signs;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        signs.push_back(QString(QChar(c)));
    for (char16_t c : {u'č', u'Č', u'ć', u'Ć', u'đ', u'Đ', u'š', u'Š', u'ž', u'Ž'})
        signs.push_back(QString(QChar(c)));
    for (const Digraph& d : kDigraphs)
        signs.push_back(QString(QChar(d.first)) + QChar(d.second));
    return signs;
}

// Read from the collator itself, so the keys follow its data; checked against what the keys
// take for granted, and left unused (every text to the collator) when anything differs.
PlainOrder readPlainOrder()
{
    const QCollator& c = collator();
    QList<QString> signs = plainSigns();
    std::stable_sort(signs.begin(), signs.end(),
                     [&c](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
    PlainOrder order;
    int rank = 0;
    for (qsizetype i = 0; i < signs.size(); ++i) {
        const QString& sign = signs[i];
        if (c.compare(sign, QString()) == 0)
            return {}; // an ignored sign would have no place of its own
        if (i == 0 || c.compare(signs[i - 1], sign) != 0)
            ++rank;
        else if (signs[i - 1].compare(sign, Qt::CaseInsensitive) != 0)
            return {}; // only case may make two signs equal
        if (rank > 0xFF)
            return {};
        if (sign.size() == 1) {
            order.rank[sign[0].unicode()] = quint8(rank);
            continue;
        }
        for (std::size_t d = 0; d < std::size(kDigraphs); ++d)
            if (sign[0] == kDigraphs[d].first)
                order.digraphRank[d] = quint8(rank);
    }
    for (const QString& sign : signs) {
        const QString upper = sign.toUpper();
        if (sign.size() == 1 && upper != sign && upper.size() == 1 &&
            order.rank[upper[0].unicode()] != order.rank[sign[0].unicode()])
            return {};
    }
    // Ž last: then "dž" as one letter or as two orders every plain text alike.
    if (*std::max_element(order.rank.cbegin(), order.rank.cend()) != order.rank[u'ž'])
        return {};
    for (const Digraph& d : kDigraphs) {
        const QString lower = QString(QChar(d.first)) + QChar(d.second);
        const QString title = QString(QChar(d.first - 0x20)) + QChar(d.second);
        const QString upper = QString(QChar(d.first - 0x20)) + QChar(d.secondCapital);
        if (c.compare(title, lower) != 0 || c.compare(upper, lower) != 0)
            return {};
        // "lj" after "lž": one letter, as its rank takes it to be.
        if (d.second != u'ž' && c.compare(lower, QString(QChar(d.first)) + u'ž') <= 0)
            return {};
    }
    for (std::size_t d = 0; d < std::size(kDigraphs); ++d) {
        order.digraphOf[kDigraphs[d].first] = quint8(d + 1);
        order.digraphOf[kDigraphs[d].first - 0x20] = quint8(d + 1);
    }
    order.usable = true;
    return order;
}

const PlainOrder& plainOrder()
{
    static const PlainOrder order = readPlainOrder();
    return order;
}

// The plain key of text, or false when it has a sign the plain order does not know.
bool plainKey(QStringView text, std::string& key)
{
    const PlainOrder& order = plainOrder();
    if (!order.usable)
        return false;
    const qsizetype n = text.size();
    const char16_t* chars = text.utf16();
    key.resize(std::size_t(n));
    char* out = key.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = chars[i];
        if (c >= order.rank.size() || order.rank[c] == 0)
            return false;
        quint8 rank = order.rank[c];
        if (c < order.digraphOf.size() && order.digraphOf[c] != 0 && i + 1 < n) {
            const std::size_t d = order.digraphOf[c] - 1;
            const Digraph& digraph = kDigraphs[d];
            const char16_t next = chars[i + 1];
            if (next == digraph.second || (next == digraph.secondCapital && c != digraph.first)) {
                rank = order.digraphRank[d];
                ++i;
            } else if (next == digraph.secondCapital) {
                return false;
            }
        }
        *out++ = char(rank);
    }
    key.resize(std::size_t(out - key.data()));
    return true;
}

} // namespace

int compare(const QString& a, const QString& b)
{
    return collator().compare(a, b);
}

SortKey::SortKey(const QString& text) : m_text(text)
{
    if (!plainKey(text, m_plain)) {
        m_plain.clear();
        m_collated = collator().sortKey(text);
    }
}

int SortKey::compare(const SortKey& other) const
{
    if (m_collated && other.m_collated)
        return m_collated->compare(*other.m_collated);
    if (!m_collated && !other.m_collated)
        return m_plain.compare(other.m_plain);
    return collator().compare(m_text, other.m_text);
}

QList<int> sortedOrder(const QList<QString>& texts)
{
    // Keys once: thousands of entries (the order list) sort in a few milliseconds.
    std::vector<SortKey> keys;
    keys.reserve(texts.size());
    for (const QString& text : texts)
        keys.emplace_back(text);
    QList<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    return order;
}

} // namespace selvana::Collation
