#include "app/DemoData.h"

#include "app/Application.h"
#include "base/AppError.h"
#include "expenses/ExpenseKind.h"

#include <QDir>

#include <vector>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

constexpr int kYear = 2025;

struct Subject {
    const char16_t* name;
    const char16_t* street;
    const char16_t* postCode;
    const char16_t* place;
    const char16_t* oib;
    const char16_t* phone;
};

constexpr Subject kSubjects[] = {
    {u"Jadran Servis d.o.o.", u"Ilica 101", u"10000", u"Zagreb", u"73920164586", u"01 4567 890"},
    {u"Kvarner Projekt j.d.o.o.", u"Korzo 12", u"51000", u"Rijeka", u"51839207413", u"051 334 120"},
};

// One expense record: the kind and its entry fields 1, 2, ... in order (empty: left as computed).
struct Record {
    ExpenseKind kind;
    std::vector<const char16_t*> fields; // nullptr: left as the entry rules compute it
};

struct Trip {
    const char16_t* traveller;
    const char16_t* title;
    const char16_t* occupation;
    const char16_t* destination;
    const char16_t* tasks;
    const char16_t* transport;
    QDate departure;
    QTime departureTime;
    QDate arrival;
    QTime arrivalTime;
    double advance;
    QList<Record> records;
};

QList<Trip> trips()
{
    using K = ExpenseKind;
    const auto d = [](int month, int day) { return QDate(kYear, month, day); };
    return {
        {u"Ana Horvat", u"dipl. oec.", u"voditeljica prodaje", u"Split", u"Sastanak s kupcima u Dalmaciji",
         u"osobni automobil", d(2, 10), QTime(7, 0), d(2, 11), QTime(19, 30), 100,
         {{K::Akontacija, {u"100,00", u"EUR", u"1"}},
          {K::Prijevoz, {u"Zagreb - Split - Zagreb", u"osobni automobil", u"45210", u"46030", nullptr, u"246,00",
                         u"EUR", u"1"}},
          {K::Ostali, {u"Cestarina", u"62,40", u"EUR", u"1"}},
          {K::Ostali, {u"Parkiranje", u"12,00", u"EUR", u"1"}}}},
        {u"Ivan Kovačević", u"mag. ing. el.", u"inženjer", u"Beč, Austrija",
         u"Sajam opreme\nPregovori s dobavljačem", u"vlak", d(3, 4), QTime(6, 15), d(3, 6), QTime(21, 40), 300,
         {{K::Akontacija, {u"300,00", u"EUR", u"1"}},
          {K::Dnevnice, {u"Austrija", u"52,00", u"2,5", nullptr, nullptr, u"EUR", u"1"}},
          {K::Prijevoz, {u"Zagreb - Beč - Zagreb", u"vlak", nullptr, nullptr, nullptr, u"118,60", u"EUR", u"1"}},
          {K::Ostali, {u"Smještaj (2 noćenja)", u"236,00", u"EUR", u"1"}}}},
        {u"Marija Babić", u"univ. bacc. oec.", u"računovođa", u"Zürich, Švicarska", u"Revizija podružnice",
         u"zrakoplov", d(4, 14), QTime(5, 30), d(4, 17), QTime(23, 10), 500,
         {{K::Akontacija, {u"500,00", u"EUR", u"1"}},
          {K::Dnevnice, {u"Švicarska", u"88,00", u"3,5", nullptr, nullptr, u"CHF", u"1,0642"}},
          {K::Prijevoz, {u"Zagreb - Zürich - Zagreb", u"zrakoplov", nullptr, nullptr, nullptr, u"389,00", u"EUR", u"1"}},
          {K::Ostali, {u"Smještaj (3 noćenja)", u"540,00", u"CHF", u"1,0642"}}}},
        {u"Luka Marić", u"mag. ing. comp.", u"programer", u"New York, SAD",
         u"Stručna konferencija\nPredavanje o sustavu", u"zrakoplov", d(5, 19), QTime(8, 0), d(5, 24),
         QTime(16, 45), 1200,
         {{K::Akontacija, {u"1.200,00", u"EUR", u"1"}},
          {K::Dnevnice, {u"SAD", u"70,00", u"5,5", nullptr, nullptr, u"USD", u"0,8812"}},
          {K::Prijevoz, {u"Zagreb - New York - Zagreb", u"zrakoplov", nullptr, nullptr, nullptr, u"864,00", u"EUR", u"1"}},
          {K::Ostali, {u"Kotizacija", u"450,00", u"USD", u"0,8812"}}}},
        {u"Petra Novak", u"mag. iur.", u"pravnica", u"Osijek", u"Ročište na Trgovačkom sudu",
         u"osobni automobil", d(6, 9), QTime(6, 30), d(6, 9), QTime(20, 15), 0,
         {{K::Prijevoz, {u"Zagreb - Osijek - Zagreb", u"osobni automobil", u"12840", u"13410", nullptr, u"171,00",
                         u"EUR", u"1"}},
          {K::Ostali, {u"Cestarina", u"29,80", u"EUR", u"1"}}}},
        {u"Ana Horvat", u"dipl. oec.", u"voditeljica prodaje", u"Ljubljana, Slovenija", u"Predstavljanje ponude",
         u"osobni automobil", d(9, 23), QTime(7, 45), d(9, 23), QTime(21, 0), 50,
         {{K::Akontacija, {u"50,00", u"EUR", u"1"}},
          {K::Dnevnice, {u"Slovenija", u"45,00", u"1", nullptr, nullptr, u"EUR", u"1"}},
          {K::Prijevoz, {u"Zagreb - Ljubljana - Zagreb", u"osobni automobil", u"47110", u"47390", nullptr, u"84,00",
                         u"EUR", u"1"}},
          {K::Ostali, {u"Vinjeta (Slovenija)", u"16,00", u"EUR", u"1"}}}},
    };
}

void requireNoErrors(const MainWindowModel& w)
{
    if (w.errorCount() > 0)
        throw AppError(u"Primjer podataka nije napisan zbog gornje pogreške."_s);
}

void addSubject(MainWindowModel& w, const Subject& s)
{
    w.setText(u"ed_sb_naziv", QString::fromUtf16(s.name));
    w.setText(u"ed_sb_adresa", QString::fromUtf16(s.street));
    w.setText(u"ed_sb_pbr", QString::fromUtf16(s.postCode));
    w.setText(u"ed_sb_mjesto", QString::fromUtf16(s.place));
    w.setText(u"ed_sb_oib", QString::fromUtf16(s.oib));
    w.setText(u"ed_sb_tel", QString::fromUtf16(s.phone));
    w.click(u"fcShapeBtn24");
}

void addOrder(MainWindowModel& w, const Trip& t, const QString& issuedAt)
{
    w.click(u"bt_nalog_dodaj_prazan");
    const QList<std::pair<QString, QString>> texts = {
        {u"nl_2"_s, issuedAt},
        {u"nl_4"_s, QString::fromUtf16(t.traveller)},
        {u"nl_5"_s, QString::fromUtf16(t.title)},
        {u"nl_6"_s, QString::fromUtf16(t.occupation)},
        {u"nl_8"_s, QString::fromUtf16(t.destination)},
        {u"nl_9"_s, QString::fromUtf16(t.tasks)},
        {u"nl_14"_s, QString::fromUtf16(t.transport)},
        {u"nl_15"_s, QString::fromUtf16(t.transport)},
        {u"rc_19"_s, issuedAt},
    };
    for (const auto& [name, text] : texts) {
        w.setText(name, text);
        w.leave(name); // the lookup lists learn as they do from a clerk
    }
    w.setDate(u"nl_3", t.departure.addDays(-3));
    w.setValue(u"nl_12", t.advance);
    w.setDate(u"nl_8a", t.departure);
    w.setText(u"rc_5a", t.departureTime.toString(u"hh:mm"_s));
    w.setDate(u"rc_4a", t.arrival);
    w.setText(u"rc_6a", t.arrivalTime.toString(u"hh:mm"_s));
    w.setDate(u"rc_18a", t.arrival.addDays(2));
    w.click(u"SpeedButton3");
    // Domestic trips carry their per diems over from the hours.
    if (!QString::fromUtf16(t.destination).contains(u',')) {
        w.setValue(u"nl_11", 30); // the domestic per diem since 2024
        w.click(u"fcShapeBtn2");
    }
    for (const Record& record : t.records) {
        const ExpenseKindSpec& kind = expenseKindSpec(record.kind);
        for (int n = 0; n < int(record.fields.size()); ++n)
            if (record.fields[n])
                w.setText(kind.fieldName(n + 1), QString::fromUtf16(record.fields[n]));
        w.click(QString::fromUtf16(kind.buttons[0]));
    }
    w.click(u"bg_nalozi_1fcShapeBtn3");
    requireNoErrors(w);
}

} // namespace

void openDemoBook(Application& app)
{
    MainWindowModel& w = app.main();
    w.choose(u"cb_subjekti", QString::fromUtf16(kSubjects[0].name));
    w.setValue(u"nl_1", kYear);
    w.click(u"bt_otv_knj_nlg");
}

void writeDemoData(Application& app)
{
    MainWindowModel& w = app.main();
    if (w.table(u"sg_subjekti").hasData())
        throw AppError(u"Mapa već sadrži podatke; primjer se piše samo u praznu mapu."_s);
    for (const Subject& s : kSubjects)
        addSubject(w, s);
    requireNoErrors(w);
    openDemoBook(app);
    const QString issuedAt = w.text(u"ed_sb_mjesto");
    for (const Trip& t : trips())
        addOrder(w, t, issuedAt);
}

} // namespace selvana
