#include "expenses/HomeCurrency.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace selvana {

HomeCurrency HomeCurrency::forYear(int year)
{
    return HomeCurrency(year >= 2023);
}

HomeCurrency HomeCurrency::kuna()
{
    return HomeCurrency(false);
}

HomeCurrency HomeCurrency::euro()
{
    return HomeCurrency(true);
}

QString HomeCurrency::code() const
{
    return m_euro ? u"EUR"_s : u"HRK"_s;
}

QString HomeCurrency::sign() const
{
    return m_euro ? u"EUR"_s : u"kn"_s;
}

QString HomeCurrency::words() const
{
    return m_euro ? u"eur"_s : u"kn"_s;
}

QString HomeCurrency::caption(QStringView layout) const
{
    QString text = layout.toString();
    text.replace(u"[HRK]"_s, code());
    text.replace(u"[kn]"_s, sign());
    return text;
}

namespace {

struct DatedPerDiem {
    QDate from;
    double amount;
    bool euro;
};

// The non-taxable domestic per diem for a trip of more than 12 hours.
const DatedPerDiem kPerDiems[] = {
    // Pravilnik o porezu na dohodak, NN 80/2019: 200,00 kn from 1 September 2019.
    {QDate(2019, 9, 1), 200.00, false},
    // The same 200,00 kn at the conversion rate fixed for the changeover (7,53450 kn for 1 euro).
    {QDate(2023, 1, 1), 26.54, true},
    // Pravilnik o izmjenama i dopunama Pravilnika o porezu na dohodak, NN 143/2023.
    {QDate(2024, 1, 2), 30.00, true},
};

// What a new order showed before the book's year decided it: the window's own default.
constexpr double kKunaWindowPerDiem = 170.0;

} // namespace

PerDiemAmount legalPerDiemOn(const QDate& day)
{
    PerDiemAmount found;
    for (const DatedPerDiem& row : kPerDiems)
        if (row.from <= day)
            found = {row.amount, row.euro ? HomeCurrency::euro() : HomeCurrency::kuna()};
    return found;
}

double defaultPerDiem(int year, double override)
{
    if (!HomeCurrency::forYear(year).isEuro())
        return kKunaWindowPerDiem;
    if (override > 0.0)
        return override;
    return legalPerDiemOn(QDate(year, 12, 31)).amount;
}

void BookCurrency::set(const HomeCurrency& currency)
{
    if (currency == m_current)
        return;
    m_current = currency;
    for (const auto& listener : m_listeners)
        listener(m_current);
}

void BookCurrency::onChange(std::function<void(const HomeCurrency&)> listener)
{
    listener(m_current);
    m_listeners.push_back(std::move(listener));
}

} // namespace selvana
