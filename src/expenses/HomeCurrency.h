#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace selvana {

// The money a book is kept in: the kuna up to 2022, the euro from 2023.
class HomeCurrency {
public:
    static HomeCurrency forYear(int year);
    static HomeCurrency kuna();
    static HomeCurrency euro();

    bool isEuro() const { return m_euro; }
    QString code() const;  // "HRK", "EUR": the currency column and the printout's "(HRK):"
    QString sign() const;  // "kn", "EUR": column titles "Iznos (kn)", "kn/km"
    QString words() const; // "kn", "eur": what AmountInWords takes
    // The other home currency: the one a record of a trip across 1 January 2023 may be in.
    HomeCurrency other() const { return HomeCurrency(!m_euro); }

    // A caption with its home-currency parts written as "[kn]" (sign) and "[HRK]" (code),
    // e.g. "Iznos ([kn])" -> "Iznos (EUR)" in a euro book.
    QString caption(QStringView layout) const;

    friend bool operator==(const HomeCurrency&, const HomeCurrency&) = default;

private:
    explicit HomeCurrency(bool euro) : m_euro(euro) {}
    bool m_euro = false;
};

// Kuna for one euro, fixed for the changeover on 1 January 2023; kuna records of a euro book are
// converted at it when they carry no rate of their own.
inline constexpr double kKunaPerEuro = 7.53450;

// The non-taxable domestic per diem in force on a day: amount and currency.
struct PerDiemAmount {
    double amount = 0.0;
    HomeCurrency currency = HomeCurrency::kuna();
};
PerDiemAmount legalPerDiemOn(const QDate& day);

// The per diem a new order of a book of this year starts with. Kuna books keep the window's
// own 170 kn; euro books take the amount in force at the end of the year, or the user's own
// amount (override > 0) from the settings page.
double defaultPerDiem(int year, double override = 0.0);

// The home currency of the open book. It is fixed when the book is opened, so changing the
// year field of an open book changes nothing until the book is opened again.
class BookCurrency {
public:
    explicit BookCurrency(HomeCurrency initial = HomeCurrency::kuna()) : m_current(initial) {}
    const HomeCurrency& current() const { return m_current; }
    void set(const HomeCurrency& currency);
    // Runs now and on every change.
    void onChange(std::function<void(const HomeCurrency&)> listener);

private:
    HomeCurrency m_current;
    std::vector<std::function<void(const HomeCurrency&)>> m_listeners;
};

} // namespace selvana
