#pragma once

#include "../expenses/ExpenseBook.h"
#include "distances/DistancesWindowModel.h"

namespace selvana::test {

// A run with its book open and order 1 shown (as ExpenseBook), a countries list of per
// diems abroad, and the distances window opened.
struct DistancesBook : ExpenseBook {
    // The countries list as loaded from the read-only tables at start.
    DistancesBook() { w().table(u"sg_zemlje_xls") = countriesList(); }

    DistancesWindowModel& u() { return app->udaljenosti(); }

    // One worksheet line through the entry fields and "&Dodaj": hours as h + min / 60.
    void line(int row, const QString& country, double out, double back, double stay, bool isPrivate = false)
    {
        select(row);
        enter(country, out, back, stay, isPrivate);
    }
    void select(int row) { u().selectCell(u"sg_dnevnice", 1, row); }
    // The selected line, its currency, amount and rate as the fields hold them.
    void enter(const QString& country, double out, double back, double stay, bool isPrivate = false)
    {
        u().setText(u"ed_zemlja", country);
        const auto set = [this](const char16_t* hours, const char16_t* minutes, double value) {
            u().setValue(hours, int(value));
            u().setValue(minutes, (value - int(value)) * 60);
        };
        set(u"h_odlazak", u"m_odlazak", out);
        set(u"h_dolazak", u"m_dolazak", back);
        set(u"h_ostanak", u"m_ostanak", stay);
        u().click(isPrivate ? u"rb_privatno" : u"rb_poslovno");
        u().click(u"fcShapeBtn12");
    }
    // Column n of rows 1..k.
    QStringList column(int n, int k)
    {
        QStringList cells;
        for (int r = 1; r <= k; ++r)
            cells << u().table(u"sg_dnevnice").cell(n, r);
        return cells;
    }

private:
    static GridTable countriesList()
    {
        GridTable t(3, 2);
        const char16_t* rows[][3] = {{u"Austrija", u"60,00", u"EUR"}, {u"Slovenija", u"50,00", u"EUR"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                t.setCell(c, r, QString::fromUtf16(rows[r][c]));
        return t;
    }
};

} // namespace selvana::test
