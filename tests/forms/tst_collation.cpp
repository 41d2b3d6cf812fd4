// The Croatian order of choice lists: the keys of plain texts must order every text exactly as
// the collator's own keys do (ties kept in the given order), mixed with texts it keys itself.
#include "base/Collation.h"
#include "tst_forms.h"

#include <QCollator>
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <numeric>

using namespace selvana;
using namespace Qt::StringLiterals;

namespace {

// Builds the Croatian collator once, on first call, and returns that same instance afterwards.
// Case is ignored but punctuation is not, so signs and spaces take part in the order.
const QCollator& reference()
{
    static const QCollator c = [] {
        QCollator c(QLocale(QLocale::Croatian, QLocale::Croatia));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return c;
}

// The order as the collator's keys give it, stable.
QList<int> referenceOrder(const QList<QString>& texts)
{
    // Each text gets one key up front, so the sort compares prepared keys instead of collating the
    // strings again on every comparison.
    std::vector<QCollatorSortKey> keys;
    for (const QString& t : texts)
        keys.push_back(reference().sortKey(t));
    QList<int> order(texts.size());
    // The sort starts from the identity order 0..n-1. stable_sort then keeps texts whose keys tie,
    // such as case-only variants, in their given order.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    return order;
}

// Maps an order of indexes back to texts, so two orders compare as string lists and a failure
// prints readable texts.
QStringList inOrder(const QList<QString>& texts, const QList<int>& order)
{
    QStringList out;
    for (int i : order)
        out << texts[i];
    return out;
}

// Reduces a comparison to -1, 0 or 1, because the two comparisons need only agree in sign. For
// example, 7 gives 1 and -3 gives -1.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

// Every pair compared both ways, by keys and by the collator.
void comparePairs(const QList<QString>& texts)
{
    // Keys are built straight from the texts. The double loop checks all n×n pairs, each text
    // against itself included, where both sides must give 0.
    std::vector<Collation::SortKey> keys;
    for (const QString& t : texts)
        keys.emplace_back(t);
    for (qsizetype i = 0; i < texts.size(); ++i)
        for (qsizetype j = 0; j < texts.size(); ++j)
            if (sign(keys[i].compare(keys[j])) != sign(reference().compare(texts[i], texts[j])))
                QFAIL(qPrintable(u"'"_s + texts[i] + u"' against '"_s + texts[j] + u'\''));
}

// Printable ASCII from space to tilde, plus the five Croatian letters with diacritics in both
// cases: 105 signs the tests treat as plain.
const QString kPlainSigns = []() -> QString {
    QString s;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        s += QChar(c);
    return s + u"čČćĆđĐšŠžŽ"_s;
}();

} // namespace

// Rows cover Croatian letters and digraphs, case-only ties, punctuation and digits, null and empty
// strings, prefixes, and signs outside the plain set.
void CollationTest::sortsAsTheCollator_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("sorted"); // empty: only as the collator

    QTest::newRow("croatian letters")
        << QStringList{u"Žuti"_s, u"cvjetni"_s, u"Čakovec"_s,   u"Split"_s, u"šibenik"_s, u"Zagreb"_s,
                       u"Cres"_s, u"Đakovo"_s,  u"Dubrovnik"_s, u"ćup"_s,   u"Ćiro"_s,    u"zec"_s}
        << QStringList{u"Cres"_s,   u"cvjetni"_s, u"Čakovec"_s, u"Ćiro"_s,   u"ćup"_s, u"Dubrovnik"_s,
                       u"Đakovo"_s, u"Split"_s,   u"šibenik"_s, u"Zagreb"_s, u"zec"_s, u"Žuti"_s};
    // Lz comes before Ljubljana and Nz before Njemačka, because lj and nj count as single letters
    // after l and n. Dz likewise comes before Džakula.
    QTest::newRow("lj nj dž are letters")
        << QStringList{u"Ljubljana"_s, u"Lz"_s, u"Lovran"_s, u"Njemačka"_s, u"Nz"_s,
                       u"Džakula"_s,   u"Dz"_s, u"Đuro"_s,   u"Lika"_s,     u"Mali"_s}
        << QStringList{u"Dz"_s, u"Džakula"_s,   u"Đuro"_s, u"Lika"_s, u"Lovran"_s,
                       u"Lz"_s, u"Ljubljana"_s, u"Mali"_s, u"Nz"_s,   u"Njemačka"_s};
    QTest::newRow("digraphs in every case")
        << QStringList{u"lj"_s, u"Lj"_s, u"LJ"_s, u"lJ"_s, u"lz"_s, u"nj"_s, u"NJ"_s,  u"nJ"_s,  u"nz"_s,
                       u"dž"_s, u"DŽ"_s, u"Dž"_s, u"dŽ"_s, u"dz"_s, u"đ"_s,  u"ljj"_s, u"llj"_s, u"dnj"_s}
        << QStringList{};
    // All six texts differ only in case, so the expected order is the given one, which only a
    // stable order guarantees.
    QTest::newRow("case only: given order kept")
        << QStringList{u"ana"_s, u"Ana"_s, u"ANA"_s, u"čučak"_s, u"ČUČAK"_s, u"Čučak"_s}
        << QStringList{u"ana"_s, u"Ana"_s, u"ANA"_s, u"čučak"_s, u"ČUČAK"_s, u"Čučak"_s};
    QTest::newRow("signs, spaces and digits")
        << QStringList{u"a b"_s, u"a-b"_s, u"ab"_s, u"a.b"_s, u"a/b"_s, u"a,b"_s, u"a_b"_s, u"a(b"_s,
                       u"10"_s,  u"9"_s,   u"1a"_s, u"-5"_s,  u"+5"_s,  u"5"_s,   u"#1"_s,  u"~"_s,
                       u"a"_s,   u"a "_s,  u"a-"_s, u"@"_s,   u"$"_s,   u"%"_s}
        << QStringList{};
    // The null and the empty string both sort first, in their given order. A prefix precedes its
    // extensions, and a space sorts before a hyphen.
    QTest::newRow("empty and prefixes")
        << QStringList{u"Ana"_s, QString(), u"Ana - Split"_s, u""_s, u"An"_s, u"Ana-Split"_s}
        << QStringList{QString(), u""_s, u"An"_s, u"Ana"_s, u"Ana - Split"_s, u"Ana-Split"_s};
    QTest::newRow("signs the collator keys itself")
        << QStringList{u"é"_s,   u"e"_s,        u"f"_s,   u"ü"_s,    u"u"_s,        u"ß"_s,  u"ss"_s,
                       u"€ 5"_s, u"a\u00A0b"_s, u"a b"_s, u"a\tb"_s, u"c\u030Cb"_s, u"čb"_s, u"cz"_s,
                       u"Жук"_s, u"Ω"_s,        u"Ǉ"_s,   u"lj"_s,   u"Ž"_s}
        << QStringList{};
    QTest::newRow("drive list entries") << QStringList{u"Ivo // 12.31.2013. // Pula"_s,
                                                       u"ana // 03.15.2013. // Split"_s,
                                                       u"Ana // 01.02.2013. // Rijeka"_s,
                                                       u"Ana // 01.02.2013. // Rijeka - Opatija"_s,
                                                       u" // .. // "_s,
                                                       u"Ljerka // 01.02.2013. // Zagreb"_s}
                                        << QStringList{u" // .. // "_s,
                                                       u"Ana // 01.02.2013. // Rijeka"_s,
                                                       u"Ana // 01.02.2013. // Rijeka - Opatija"_s,
                                                       u"ana // 03.15.2013. // Split"_s,
                                                       u"Ivo // 12.31.2013. // Pula"_s,
                                                       u"Ljerka // 01.02.2013. // Zagreb"_s};
}

// Checks the library order against the stable collator order, then against the written order if
// one is given, then every pair's sign.
void CollationTest::sortsAsTheCollator()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, sorted);
    const QStringList got = inOrder(texts, Collation::sortedOrder(texts));
    QCOMPARE(got, inOrder(texts, referenceOrder(texts)));
    if (!sorted.isEmpty())
        QCOMPARE(got, sorted);
    comparePairs(texts);
}

void CollationTest::everyShortPlainTextAsTheCollator()
{
    // Every text of one and two plain signs, and of three signs from those that make or
    // break a digraph.
    QList<QString> texts{QString()};
    // 105 one-sign texts plus 105² = 11,025 two-sign texts, after the null text already in the
    // list.
    for (QChar a : kPlainSigns) {
        texts << QString(a);
        for (QChar b : kPlainSigns)
            texts << QString(a) + b;
    }
    // Seventeen signs give 17³ = 4,913 three-sign texts, chosen around d, l, n, j, z and ž so that
    // digraphs form, break or straddle.
    const QString near = u"dDlLnNjJzZžŽa -1č"_s;
    for (QChar a : near)
        for (QChar b : near)
            for (QChar c : near)
                texts << QString(a) + b + c;
    // Only the digraphs' spellings that are two letters to the collator go to it.
    for (const QString& t : texts) {
        // For example, "lJ" must give a non-plain key, while "lj", "Lj" and "LJ" must still give
        // plain keys.
        const bool twoLetters = t.contains(u"dŽ"_s) || t.contains(u"lJ"_s) || t.contains(u"nJ"_s);
        QCOMPARE(Collation::SortKey(t).isPlain(), !twoLetters);
    }
    QCOMPARE(inOrder(texts, Collation::sortedOrder(texts)), inOrder(texts, referenceOrder(texts)));
}

void CollationTest::randomTextsAsTheCollator()
{
    // Mostly plain signs, weighted to letters that form digraphs, with now and then a sign the
    // collator keys itself, so that both kinds of key meet in one sort.
    const QString common = kPlainSigns + u"aeioudDlLnNjJžŽzZ     "_s;
    const QString rare = u"éüßö€\u00A0\u030C\tЖǈ"_s;
    // The seed differs on each run and is printed with any failure, so the failing texts can be
    // regenerated from it.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    QList<QString> texts;
    for (int i = 0; i < 20000; ++i) {
        QString t;
        // Lengths run from 0 to 12, and each sign is rare with chance 1 in 40. A 12-sign text
        // therefore holds a rare sign about a quarter of the time.
        const int length = int(random.bounded(13));
        for (int k = 0; k < length; ++k)
            t += random.bounded(40) == 0 ? rare[random.bounded(int(rare.size()))]
                                         : common[random.bounded(int(common.size()))];
        texts << t;
    }
    const QByteArray context = "seed " + QByteArray::number(seed);
    QVERIFY2(inOrder(texts, Collation::sortedOrder(texts)) == inOrder(texts, referenceOrder(texts)),
             context.constData());
    std::vector<Collation::SortKey> keys;
    for (const QString& t : texts)
        keys.emplace_back(t);
    // 50,000 random pairs, instead of all 400 million, check keys against the collator; i may
    // equal j.
    for (int n = 0; n < 50000; ++n) {
        const int i = int(random.bounded(int(texts.size())));
        const int j = int(random.bounded(int(texts.size())));
        if (sign(keys[i].compare(keys[j])) != sign(reference().compare(texts[i], texts[j])))
            QFAIL(qPrintable(u"'"_s + texts[i] + u"' against '"_s + texts[j] + u"', "_s +
                             QString::fromLatin1(context)));
    }
}
