#include "distances/PerDiemRules.h"

#include "base/AppError.h"
#include "base/TextForms.h"
#include "storage/GridTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace selvana::PerDiemRules {

namespace {

const QString kPrivate = u"Privatno"_s;

// A line's hours must be there: an empty cell is no number here, unlike in a column sum.
double hoursOf(const QString& text)
{
    if (text.isEmpty())
        throw AppError(TextForms::floatMessage(text));
    return TextForms::parseNumber(text);
}

class Sheet {
public:
    explicit Sheet(GridTable& table) : t(table) {}

    bool isPrivate(int row) const { return t.cell(kKindCol, row) == kPrivate; }
    double total(int row) const { return hoursOf(t.cell(kTotalCol, row)); }
    double stay(int row) const { return hoursOf(t.cell(kStayCol, row)); }
    void write(int row, double perDiems) { t.setCell(kPerDiemsCol, row, perDiemText(perDiems)); }

    GridTable& t;
};

// The two-line rules (1, 2, 3, 5, 6) for the home hours h, the foreign hours m and the trip's
// hours t. A tie under 8 hours stays at home: the trip counts abroad only when more of it
// was spent there, as in rule 2.
int twoLines(Sheet& s, double h, double m, double t)
{
    if (h >= 8 && m < 8) {
        s.write(1, BrojDnevnica(t));
        return 1;
    }
    if (h < 8 && m < 8) {
        if (m > h) {
            s.write(2, BrojDnevnica(t));
            return 2;
        }
        s.write(1, BrojDnevnica(t));
        return m < h ? 3 : TieOfTwo;
    }
    if (h < 8) {
        s.write(2, BrojDnevnica(t));
        return 5;
    }
    const double all = BrojDnevnica(t);
    const double home = BrojDnevnica(h + Ostatak(m));
    s.write(1, home);
    s.write(2, std::max(0.0, all - home));
    return 6;
}

} // namespace

double BrojDnevnica(double hours)
{
    const long long h = static_cast<long long>(std::trunc(hours));
    const long long days = h / 24;
    const long long rest = h % 24;
    if (rest < 8)
        return double(days);
    if (rest < 12)
        return days + 0.5;
    return days + 1.0;
}

int Ostatak(double hours)
{
    const long long h = static_cast<long long>(std::trunc(hours));
    if (h >= 24)
        return int(h % 24);
    if (h < 8)
        return 0;
    return int(h % 8);
}

QString perDiemText(double perDiems)
{
    return TextForms::formatShortest(perDiems);
}

int IzracunDnevnica(GridTable& sheet, double total, double privateHours)
{
    GridTable work = sheet;
    Sheet s(work);

    // The foreign lines run from row 2 to the first line without a country.
    int n = 1;
    for (int r = 2; r <= kLastLine && !work.cell(kCountryCol, r).isEmpty(); ++r) {
        work.setCell(kPerDiemsCol, r, QString());
        n = r;
    }

    const auto finish = [&](int rule) {
        sheet = work;
        return rule;
    };
    if (n < 2)
        return finish(NoRule);

    double home = 0;
    if (!work.cell(kTotalCol, 1).isEmpty())
        home = s.total(1) - (s.isPrivate(1) ? s.stay(1) : 0.0);
    if (home == 0 || total < 8)
        return finish(NoRule);

    double longest = -std::numeric_limits<double>::infinity();
    double longestBusiness = -std::numeric_limits<double>::infinity();
    int idx = 2;
    for (int r = 2; r <= n; ++r) {
        const double hours = s.total(r);
        longest = std::max(longest, hours);
        if (!s.isPrivate(r) && hours > longestBusiness) {
            longestBusiness = hours;
            idx = r;
        }
    }
    const double m = longest;
    const double p = privateHours;

    if (n == 2) {
        if (p == 0)
            return finish(twoLines(s, home, m, total));
        // Private time does not count: the rules run on the business hours alone.
        const double business = m - (s.isPrivate(2) ? s.stay(2) : 0.0);
        twoLines(s, home, business, total - p);
        return finish(TwoWithPrivate);
    }
    if (n == 3 && home < 8 && m > 8 && p != 0) {
        s.write(idx, BrojDnevnica(total - p));
        return finish(4);
    }
    if (total >= 12) {
        double remaining = BrojDnevnica(total - p);
        for (int r = 1; r <= n; ++r) {
            if (r == idx)
                continue;
            const double hours = s.total(r);
            if (hours < 8)
                continue;
            const double own = s.isPrivate(r) ? 0.0 : BrojDnevnica(hours);
            s.write(r, own);
            remaining -= own;
        }
        // The lines of their own can take more than the whole trip gives: never fewer than none.
        s.write(idx, std::max(0.0, remaining));
        return finish(7);
    }
    return finish(NoRule);
}

} // namespace selvana::PerDiemRules
