/*
 * Fills an empty data root with demo data by driving the window models the way a clerk would.
 * Constant tables hold the subjects, lookup lists, trips, per-diem worksheets, vehicles and local
 * drives, and small helpers turn each row into setText, choose, leave and click calls on
 * MainWindowModel, DistancesWindowModel or LokoWindowModel. writeDemoData runs them in a fixed
 * order: subjects, lookup lists, each subject's order book, per-diem documents, then local drives.
 * The order matters because later steps choose entries that earlier ones created. After each group
 * of entries, requireNoErrors turns any refused entry into an AppError, which stops everything
 * after it.
 */
#include "app/DemoData.h"

#include "app/Application.h"
#include "base/AppError.h"
#include "distances/DistancesWindowModel.h"
#include "expenses/ExpenseKind.h"
#include "lists/LookupListsPage.h"

#include <QDateTime>
#include <QDir>

#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// A euro year: the books, the printouts and the per diems are kept in euro.
constexpr int kYear = 2025;
// What a drive with a private car is paid per kilometre, in the orders and the local drives.
const QString kCostPerKm = u"0,30"_s;

// Raw UTF-16 literals, so the table can be constexpr; each is turned into a QString only where it
// is typed into a field.
struct Subject {
    const char16_t* name;
    const char16_t* street;
    const char16_t* postCode;
    const char16_t* place;
    const char16_t* oib;
    const char16_t* phone;
    const char16_t* web;
};

// The first subject is the one holdsDemo looks for, the one openDemoBook shows and the one whose
// book takes the local drives. Trip::subject indexes this array.
constexpr Subject kSubjects[] = {
    {u"Jadran Servis d.o.o.", u"Ilica 101", u"10000", u"Zagreb", u"73920164586", u"01 4567 890",
     u"www.jadran-servis.hr"},
    {u"Kvarner Projekt j.d.o.o.", u"Korzo 12", u"51000", u"Rijeka", u"51839207413", u"051 334 120",
     u"www.kvarner-projekt.hr"},
};

// The currencies list: euro for one unit, as the central bank's euro lists give it.
struct Currency {
    const char16_t* code;
    const char16_t* rate;
};
// Shared by the currencies list and by rateOf, so the rate typed into a per-diem worksheet is
// always the one entered on the page. Numbers use a decimal comma, as typed in the fields.
constexpr Currency kCurrencies[] = {
    {u"EUR", u"1"}, {u"USD", u"0,8812"}, {u"CHF", u"1,0642"}, {u"GBP", u"1,1837"}, {u"BAM", u"0,511292"},
};

// The countries list: one per diem and its currency.
struct Country {
    const char16_t* name;
    const char16_t* perDiem;
    const char16_t* currency;
};
// Every worksheet line's country must appear here, or country() throws. The currency of each entry
// must appear in kCurrencies, or rateOf throws.
constexpr Country kCountries[] = {
    {u"Hrvatska", u"30,00", u"EUR"}, {u"Slovenija", u"45,00", u"EUR"},
    {u"Austrija", u"52,00", u"EUR"}, {u"Njemačka", u"60,00", u"EUR"},
    {u"Italija", u"50,00", u"EUR"},  {u"Švicarska", u"88,00", u"CHF"},
    {u"SAD", u"70,00", u"USD"},      {u"Bosna i Hercegovina", u"45,00", u"EUR"},
};

// Linear search by exact name. An unknown name throws std::invalid_argument rather than AppError,
// so a typo in the tables surfaces as an error distinct from a refused entry.
const Country& country(const QString& name)
{
    for (const Country& c : kCountries)
        if (name == QStringView(c.name))
            return c;
    throw std::invalid_argument("demo: no country " + name.toStdString());
}

// Same lookup as country(), but for a currency code. It returns the rate text as typed, e.g. "CHF"
// gives "1,0642".
QString rateOf(QStringView code)
{
    for (const Currency& c : kCurrencies)
        if (code == QStringView(c.code))
            return QString::fromUtf16(c.rate);
    throw std::invalid_argument("demo: no currency " + code.toString().toStdString());
}

using List = LookupListsPage::List;

// Lists entered on the page "Tablice" with all their columns; titles, occupations and places
// are learnt from the orders as they are typed.
QList<std::pair<List, QList<QStringList>>> listRecords()
{
    // Currency and country rows are built from the same tables the worksheets read, so the two
    // cannot drift apart.
    QList<QStringList> currencies, countries;
    for (const Currency& c : kCurrencies)
        currencies << QStringList{QString::fromUtf16(c.code), QString::fromUtf16(c.rate)};
    for (const Country& c : kCountries)
        countries << QStringList{QString::fromUtf16(c.name), QString::fromUtf16(c.perDiem),
                                 QString::fromUtf16(c.currency)};
    // Each inner list is one record whose columns are typed into the panel's trailing fields.
    // Column counts differ per list, from one for the kinds of cost to three for travellers and
    // countries.
    return {
        {List::Putnici,
         {{u"Ana Horvat"_s, u"dipl. oec."_s, u"voditeljica prodaje"_s},
          {u"Ivan Kovačević"_s, u"mag. ing. el."_s, u"inženjer"_s},
          {u"Marija Babić"_s, u"univ. bacc. oec."_s, u"računovođa"_s},
          {u"Luka Marić"_s, u"mag. ing. comp."_s, u"programer"_s},
          {u"Petra Novak"_s, u"mag. iur."_s, u"pravnica"_s},
          {u"Tomislav Jurić"_s, u"mag. ing. aedif."_s, u"voditelj gradilišta"_s},
          {u"Maja Knežević"_s, u"mag. ing. arch."_s, u"projektantica"_s}}},
        {List::Prijevoz,
         {{u"osobni automobil"_s, kCostPerKm},
          {u"vlak"_s, u"0"_s},
          {u"zrakoplov"_s, u"0"_s},
          {u"autobus"_s, u"0"_s}}},
        {List::Valute, currencies},
        {List::Zemlje, countries},
        {List::Rute,
         {{u"Zagreb - Split - Zagreb"_s, u"820"_s},
          {u"Zagreb - Osijek - Zagreb"_s, u"570"_s},
          {u"Zagreb - Ljubljana - Zagreb"_s, u"280"_s},
          {u"Zagreb - München - Zagreb"_s, u"1140"_s},
          {u"Rijeka - Pula - Rijeka"_s, u"200"_s},
          {u"Rijeka - Trst - Rijeka"_s, u"150"_s}}},
        {List::Vrste,
         {{u"Smještaj"_s},
          {u"Cestarina"_s},
          {u"Parkiranje"_s},
          {u"Vinjeta"_s},
          {u"Kotizacija"_s},
          {u"Taksi"_s},
          {u"Gradski prijevoz"_s}}},
    };
}

using K = ExpenseKind;

// One expense record as a clerk enters it: the entry fields emptied, an entry of the kind's
// lookup list chosen (a country, a route, a kind of cost), a currency chosen (its rate comes
// with it), then the remaining entry fields typed, by number.
struct Record {
    ExpenseKind kind;
    QString choice;
    QString currency;
    // Pairs of a 1-based field number within the kind's entry fields and the text to type. The
    // order in this list is the order they are typed and left.
    QList<std::pair<int, QString>> fields = {};
};

// Where a kind's lookup entry is chosen, in the kinds' order.
constexpr const char16_t* kLookupChoice[] = {nullptr, u"cb_zemlje_1", u"cb_rute_1", u"cb_vrste_1"};
// Indexed by the ExpenseKind value, so this array must follow the enum's order. The first kind has
// no lookup list; its null entry is read only when a record carries a choice, and advance() never
// gives one.
static_assert(std::size(kLookupChoice) == kExpenseKindCount);

// An advance in euro: only field 1, the amount, is typed.
Record advance(const QString& amount)
{
    return {K::Akontacija, {}, u"EUR"_s, {{1, amount}}};
}
// Chooses the country from the lookup list and types the count of per diems as field 3. No
// currency is chosen here.
Record perDiems(const QString& country, const QString& count)
{
    return {K::Dnevnice, country, {}, {{3, count}}};
}
// A drive with a private car: odometer readings, kilometres at the cost per km.
Record carDrive(const QString& route, const QString& start, const QString& end)
{
    // The odometer difference equals the route's kilometres in the routes list. For example, 39330
    // − 38510 = 820, matching "Zagreb - Split - Zagreb" at 820. Field 11 takes the cost per km.
    return {
        K::Prijevoz, route, u"EUR"_s, {{2, u"osobni automobil"_s}, {3, start}, {4, end}, {11, kCostPerKm}}};
}
// A bought ticket: no lookup entry is chosen; the route is typed as free text in field 1, the
// means in field 2 and the price in field 6.
Record ticket(const QString& route, const QString& means, const QString& amount,
              const QString& currency = u"EUR"_s)
{
    return {K::Prijevoz, {}, currency, {{1, route}, {2, means}, {6, amount}}};
}
// Another cost: the kind is chosen from the kinds list, the amount goes to field 2 and an optional
// note to field 6. An empty note is still typed, clearing the field.
Record cost(const QString& kind, const QString& amount, const QString& currency = u"EUR"_s,
            const QString& note = {})
{
    return {K::Ostali, kind, currency, {{2, amount}, {6, note}}};
}

// One travel order as entered on the page, with its settlement records in entry order.
struct Trip {
    int subject; // in kSubjects
    QString traveller;
    QString destination;
    QString tasks;
    QString transport;
    QDateTime departure;
    QDateTime arrival;
    // When true, addOrder clicks the extra button after the times are set. Only domestic trips in
    // the table set it.
    bool domesticPerDiems; // carried over from the trip's hours ("Pren&esi")
    QList<Record> records;
    QString report;
    QString attachments;
    // Typed into rc_2 alongside the attachments text. Each trip's count matches the lines in its
    // attachments text, e.g. three lines give 3.
    int attachmentCount;
};

// Every demo date falls in kYear, so all orders land in the book that chooseSubjectBook opens.
QDateTime at(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(kYear, month, day), QTime(hour, minute));
}

// The trips of the year. Per diems abroad follow the per-diem documents below where there is
// one; the advances make some settlements payouts and others refunds.
QList<Trip> trips()
{
    // Order within a subject is the order orders are added to its book. Amounts use dot thousands
    // separators and a decimal comma, e.g. "1.500,00", as a clerk types them.
    return {
        {0,
         u"Ana Horvat"_s,
         u"Split"_s,
         u"Sastanak s kupcima u Dalmaciji"_s,
         u"osobni automobil"_s,
         at(2, 10, 7, 0),
         at(2, 11, 19, 30),
         true,
         {advance(u"100,00"_s), carDrive(u"Zagreb - Split - Zagreb"_s, u"38510"_s, u"39330"_s),
          cost(u"Cestarina"_s, u"62,40"_s), cost(u"Parkiranje"_s, u"12,00"_s),
          cost(u"Smještaj"_s, u"85,00"_s, u"EUR"_s, u"1 noćenje"_s)},
         u"Obiđena tri kupca u Splitu i Kaštelima; dogovorene isporuke za ožujak."_s,
         u"Račun za smještaj\nRačuni za cestarinu i parkiranje"_s,
         3},
        {0,
         u"Ivan Kovačević"_s,
         u"Beč, Austrija"_s,
         u"Sajam opreme\nPregovori s dobavljačem"_s,
         u"vlak"_s,
         at(3, 4, 6, 15),
         at(3, 6, 21, 45),
         false,
         {advance(u"400,00"_s), perDiems(u"Austrija"_s, u"3"_s),
          ticket(u"Zagreb - Beč - Zagreb"_s, u"vlak"_s, u"118,60"_s),
          cost(u"Smještaj"_s, u"236,00"_s, u"EUR"_s, u"2 noćenja"_s), cost(u"Gradski prijevoz"_s, u"9,40"_s)},
         u"Na sajmu pregledana nova oprema; s dobavljačem dogovoren popust od 8 %."_s,
         u"Putna karta\nRačun za smještaj\nKarta gradskog prijevoza"_s,
         3},
        {0,
         u"Marija Babić"_s,
         u"Zürich, Švicarska"_s,
         u"Revizija podružnice"_s,
         u"zrakoplov"_s,
         at(4, 14, 5, 30),
         at(4, 17, 23, 15),
         false,
         {advance(u"1.500,00"_s), perDiems(u"Švicarska"_s, u"3,5"_s),
          ticket(u"Zagreb - Zürich - Zagreb"_s, u"zrakoplov"_s, u"389,00"_s),
          ticket(u"Zračna luka - Zürich - zračna luka"_s, u"vlak"_s, u"54,00"_s, u"CHF"_s),
          cost(u"Smještaj"_s, u"540,00"_s, u"CHF"_s, u"3 noćenja"_s)},
         u"Revizija poslovanja podružnice obavljena bez većih primjedbi."_s,
         u"Zrakoplovna karta\nKarta za vlak\nRačun za smještaj"_s,
         3},
        {0,
         u"Luka Marić"_s,
         u"New York, SAD"_s,
         u"Stručna konferencija\nPredavanje o sustavu"_s,
         u"zrakoplov"_s,
         at(5, 19, 8, 0),
         at(5, 24, 16, 45),
         false,
         {advance(u"2.500,00"_s), perDiems(u"SAD"_s, u"5,5"_s),
          ticket(u"Zagreb - New York - Zagreb"_s, u"zrakoplov"_s, u"864,00"_s),
          cost(u"Kotizacija"_s, u"450,00"_s, u"USD"_s),
          cost(u"Smještaj"_s, u"1.050,00"_s, u"USD"_s, u"5 noćenja"_s),
          cost(u"Taksi"_s, u"68,00"_s, u"USD"_s)},
         u"Održano predavanje o sustavu; prikupljeni kontakti triju mogućih partnera."_s,
         u"Zrakoplovna karta\nPotvrda o kotizaciji\nRačun za smještaj\nRačuni za taksi"_s,
         4},
        {0,
         u"Petra Novak"_s,
         u"Osijek"_s,
         u"Ročište na Trgovačkom sudu"_s,
         u"osobni automobil"_s,
         at(6, 9, 6, 30),
         at(6, 9, 20, 15),
         true,
         {carDrive(u"Zagreb - Osijek - Zagreb"_s, u"12840"_s, u"13410"_s), cost(u"Cestarina"_s, u"29,80"_s)},
         u"Ročište održano; sljedeće zakazano za rujan."_s,
         u"Račun za cestarinu"_s,
         1},
        {0,
         u"Ivan Kovačević"_s,
         u"München, Njemačka"_s,
         u"Montaža opreme kod kupca"_s,
         u"osobni automobil"_s,
         at(7, 15, 5, 0),
         at(7, 18, 22, 0),
         false,
         {advance(u"600,00"_s), perDiems(u"Austrija"_s, u"0,5"_s), perDiems(u"Njemačka"_s, u"3,5"_s),
          carDrive(u"Zagreb - München - Zagreb"_s, u"62900"_s, u"64040"_s),
          cost(u"Vinjeta"_s, u"16,00"_s, u"EUR"_s, u"Slovenija"_s),
          cost(u"Vinjeta"_s, u"12,40"_s, u"EUR"_s, u"Austrija"_s),
          cost(u"Smještaj"_s, u"390,00"_s, u"EUR"_s, u"3 noćenja"_s)},
         u"Oprema montirana i puštena u rad; kupac potpisao zapisnik o primopredaji."_s,
         u"Račun za smještaj\nRačuni za vinjete\nZapisnik o primopredaji"_s,
         4},
        {0,
         u"Ana Horvat"_s,
         u"Ljubljana, Slovenija"_s,
         u"Predstavljanje ponude"_s,
         u"osobni automobil"_s,
         at(9, 23, 7, 45),
         at(9, 23, 21, 0),
         false,
         {advance(u"150,00"_s), perDiems(u"Slovenija"_s, u"1"_s),
          carDrive(u"Zagreb - Ljubljana - Zagreb"_s, u"41020"_s, u"41300"_s),
          cost(u"Vinjeta"_s, u"16,00"_s, u"EUR"_s, u"Slovenija, tjedna"_s)},
         u"Ponuda predstavljena upravi kupca; odgovor očekujemo do kraja listopada."_s,
         u"Račun za vinjetu"_s,
         1},
        {0,
         u"Marija Babić"_s,
         u"Dubrovnik"_s,
         u"Godišnji obračun s poslovnicom"_s,
         u"zrakoplov"_s,
         at(10, 13, 6, 10),
         at(10, 14, 21, 25),
         true,
         {advance(u"300,00"_s), ticket(u"Zagreb - Dubrovnik - Zagreb"_s, u"zrakoplov"_s, u"178,00"_s),
          cost(u"Smještaj"_s, u"120,00"_s, u"EUR"_s, u"1 noćenje"_s), cost(u"Taksi"_s, u"25,00"_s)},
         u"Obračun s poslovnicom usklađen."_s,
         u"Zrakoplovna karta\nRačun za smještaj\nRačun za taksi"_s,
         3},
        {0,
         u"Luka Marić"_s,
         u"Sarajevo, Bosna i Hercegovina"_s,
         u"Uvođenje sustava kod korisnika"_s,
         u"autobus"_s,
         at(11, 17, 6, 0),
         at(11, 19, 22, 30),
         false,
         {advance(u"400,00"_s), perDiems(u"Bosna i Hercegovina"_s, u"2,5"_s),
          ticket(u"Zagreb - Sarajevo - Zagreb"_s, u"autobus"_s, u"76,00"_s),
          cost(u"Smještaj"_s, u"240,00"_s, u"BAM"_s, u"2 noćenja"_s)},
         u"Sustav uveden; djelatnici korisnika osposobljeni za rad."_s,
         u"Autobusna karta\nRačun za smještaj"_s,
         2},
        {0,
         u"Petra Novak"_s,
         u"Varaždin"_s,
         u"Predaja dokumentacije u sudski registar"_s,
         u"autobus"_s,
         at(12, 10, 7, 0),
         at(12, 10, 13, 30),
         false,
         {ticket(u"Zagreb - Varaždin - Zagreb"_s, u"autobus"_s, u"17,80"_s)},
         u"Dokumentacija predana."_s,
         u"Autobusna karta"_s,
         1},

        {1,
         u"Tomislav Jurić"_s,
         u"Pula"_s,
         u"Nadzor radova na gradilištu"_s,
         u"osobni automobil"_s,
         at(3, 12, 6, 45),
         at(3, 12, 18, 30),
         true,
         {carDrive(u"Rijeka - Pula - Rijeka"_s, u"88400"_s, u"88600"_s), cost(u"Cestarina"_s, u"12,40"_s)},
         u"Radovi teku prema planu."_s,
         u"Račun za cestarinu"_s,
         1},
        {1,
         u"Maja Knežević"_s,
         u"Trst, Italija"_s,
         u"Sastanak s investitorom"_s,
         u"osobni automobil"_s,
         at(5, 8, 7, 0),
         at(5, 9, 19, 0),
         false,
         {advance(u"300,00"_s), perDiems(u"Italija"_s, u"2"_s),
          carDrive(u"Rijeka - Trst - Rijeka"_s, u"23500"_s, u"23650"_s),
          cost(u"Smještaj"_s, u"110,00"_s, u"EUR"_s, u"1 noćenje"_s), cost(u"Parkiranje"_s, u"14,00"_s)},
         u"S investitorom usuglašeno idejno rješenje."_s,
         u"Račun za smještaj\nRačun za parkiranje"_s,
         2},
    };
}

// A line of a per-diem worksheet: hours out, back and of the stay (quarter hours).
struct WorksheetLine {
    const char16_t* country;
    // Hours as decimals in quarter steps. setHours splits each into whole hours and minutes, so a
    // value that is not a multiple of 1/60 would be cut.
    double out;
    double back;
    double stay;
};

// Per-diem documents of the trips to Beč, München and Trst, each saved under the name the window
// proposes from its countries.
const std::vector<std::vector<WorksheetLine>> kWorksheets = {
    {{u"Hrvatska", 1.5, 1.5, 0}, {u"Slovenija", 2, 2, 0}, {u"Austrija", 2.5, 2.5, 51.5}},
    {{u"Hrvatska", 1.25, 1.5, 0},
     {u"Slovenija", 1.75, 1.75, 0},
     {u"Austrija", 4.5, 4.5, 0},
     {u"Njemačka", 0, 0, 73.75}},
    {{u"Hrvatska", 0.75, 1, 0}, {u"Slovenija", 0.5, 0.5, 0}, {u"Italija", 0, 0, 33.25}},
};

// Each owner is also a traveller, and the owner's name is typed as the employee of every drive
// with that car.
struct Vehicle {
    const char16_t* make;
    const char16_t* plate;
    const char16_t* owner;
    const char16_t* note;
};
// Vehicles are entered in this order. The index in Drive::vehicle refers to this array.
constexpr Vehicle kVehicles[] = {
    {u"Škoda Octavia", u"ZG-4521-AH", u"Ana Horvat", u"privatno vozilo"},
    {u"Volkswagen Golf", u"ZG-7783-IK", u"Ivan Kovačević", u"privatno vozilo"},
};

// Local drives with the cars the travellers also take on their trips (the odometers agree).
struct Drive {
    int month;
    int day;
    int vehicle; // in kVehicles; its owner drives
    int start;
    int end;
    const char16_t* other; // parking and the like
    const char16_t* job;
    const char16_t* route;
    const char16_t* time;
};
// Readings fit between the owner's trips. For example, the drive on 5 February ends at 38458,
// before the 10 February trip starts at 38510. The drive on 3 September starts at 64370, after the
// July trip ended at 64040.
constexpr Drive kDrives[] = {
    {1, 8, 0, 38120, 38164, u"", u"Obilazak kupaca", u"Zagreb - Velika Gorica - Zagreb", u"09:00-12:30"},
    {1, 21, 1, 61005, 61047, u"2,00", u"Servis opreme kod kupca", u"Zagreb - Samobor - Zagreb",
     u"08:00-14:00"},
    {2, 5, 0, 38420, 38458, u"", u"Dostava ponude", u"Zagreb - Zaprešić - Zagreb", u"10:00-12:00"},
    {3, 18, 1, 61890, 61956, u"", u"Preuzimanje rezervnih dijelova", u"Zagreb - Sveta Nedelja - Zagreb",
     u"07:30-11:00"},
    {4, 2, 0, 39610, 39662, u"3,50", u"Obilazak kupaca", u"Zagreb - Velika Gorica - Zagreb", u"09:00-13:00"},
    {5, 14, 1, 62480, 62526, u"", u"Servis opreme kod kupca", u"Zagreb - Zaprešić - Zagreb", u"08:00-12:30"},
    {6, 11, 0, 40105, 40149, u"", u"Dostava ponude", u"Zagreb - Samobor - Zagreb", u"11:00-13:30"},
    {9, 3, 1, 64370, 64438, u"2,00", u"Preuzimanje rezervnih dijelova", u"Zagreb - Sveta Nedelja - Zagreb",
     u"07:00-10:30"},
    {10, 22, 0, 41880, 41926, u"", u"Obilazak kupaca", u"Zagreb - Velika Gorica - Zagreb", u"09:30-14:00"},
    {11, 19, 1, 65120, 65164, u"", u"Servis opreme kod kupca", u"Zagreb - Samobor - Zagreb", u"08:00-15:00"},
};

// Called after each group of entries, so the first refused entry stops the demo before anything
// depends on it.
void requireNoErrors(const Form& f)
{
    if (f.errorCount() > 0)
        throw AppError(u"Primjer podataka nije napisan zbog gornje pogreške."_s);
}

// Types the seven subject fields in one pass, then clicks the page's button once for the whole
// subject.
void addSubject(MainWindowModel& w, const Subject& s)
{
    const std::pair<const char16_t*, const char16_t*> fields[] = {
        {u"ed_sb_naziv", s.name},   {u"ed_sb_adresa", s.street}, {u"ed_sb_pbr", s.postCode},
        {u"ed_sb_mjesto", s.place}, {u"ed_sb_oib", s.oib},       {u"ed_sb_tel", s.phone},
        {u"ed_sb_internet", s.web},
    };
    for (const auto& [name, text] : fields)
        w.setText(name, QString::fromUtf16(text));
    w.click(u"fcShapeBtn24");
}

// Must run after addSubject and before writeBooks, since the orders choose travellers, countries,
// routes and kinds from these lists.
void fillLookupLists(MainWindowModel& w)
{
    for (const auto& [list, records] : listRecords()) {
        const LookupListsPage::PanelNames names = LookupListsPage::panelNames(list);
        for (const QStringList& record : records) {
            // The record's entry fields are the panel's last ones, in column order.
            const QStringList fields = names.fields.mid(names.fields.size() - record.size());
            for (int c = 0; c < record.size(); ++c)
                w.setText(fields[c], record[c]);
            // The panel's first button is clicked once per record, so each record becomes its own
            // list entry.
            w.click(names.buttons[0]);
        }
    }
}

// Chooses the subject and the year kYear, then opens that book. The data root's other books stay
// untouched.
void chooseSubjectBook(MainWindowModel& w, const Subject& s)
{
    w.choose(u"cb_subjekti", QString::fromUtf16(s.name));
    w.setValue(u"nl_1", kYear);
    w.click(u"bt_otv_knj_nlg");
}

// Plain setText is used where nothing needs to learn from leaving the field.
void typeAndLeave(MainWindowModel& w, const QString& name, const QString& text)
{
    w.setText(name, text);
    w.leave(name); // the lookup lists learn as they do from a clerk
}

// The kind's spec supplies its field names, field count and buttons. The enum value indexes
// kLookupChoice and names the currency combo.
void addRecord(MainWindowModel& w, const Record& record)
{
    const ExpenseKindSpec& kind = expenseKindSpec(record.kind);
    const int index = static_cast<int>(record.kind);
    // Every entry field is emptied first, so nothing from the previous record of the same kind is
    // carried into this one.
    for (int n = 1; n <= kind.fieldCount(); ++n)
        w.setText(kind.fieldName(n), QString());
    // Empty choice means the kind's lookup combo is left as it is.
    if (!record.choice.isEmpty())
        w.choose(QString::fromUtf16(kLookupChoice[index]), record.choice);
    // The currency combos are numbered from 1 by kind, so the kind at index 2 uses cb_valute_3.
    if (!record.currency.isEmpty())
        w.choose(QString(u"cb_valute_"_s + QString::number(index + 1)), record.currency);
    // Typed last and in the record's order, each field is left so the page reacts as it would for
    // a clerk.
    for (const auto& [n, text] : record.fields)
        typeAndLeave(w, kind.fieldName(n), text);
    w.click(QString::fromUtf16(kind.buttons[0]));
}

// issuedAt is the subject's place. It is typed both as where the order was issued (nl_2) and in
// rc_19.
void addOrder(MainWindowModel& w, const Trip& t, const QString& issuedAt)
{
    w.click(u"bt_nalog_dodaj_prazan");
    typeAndLeave(w, u"nl_2"_s, issuedAt);
    w.choose(u"cb_putnici", t.traveller);
    // Each of these is left after the traveller is chosen, so whatever the page does on leaving
    // them runs as for a clerk.
    for (const QString& name : {u"nl_4"_s, u"nl_5"_s, u"nl_6"_s})
        w.leave(name);
    typeAndLeave(w, u"nl_8"_s, t.destination);
    typeAndLeave(w, u"nl_9"_s, t.tasks);
    typeAndLeave(w, u"nl_14"_s, t.transport);
    typeAndLeave(w, u"nl_15"_s, t.transport);
    // The order date is three days before departure. For the first trip, departing on 10 February,
    // that is 7 February.
    w.setDate(u"nl_3", t.departure.date().addDays(-3));
    w.setDate(u"nl_8a", t.departure.date());
    w.setText(u"rc_5a", t.departure.time().toString(u"hh:mm"_s));
    w.setDate(u"rc_4a", t.arrival.date());
    w.setText(u"rc_6a", t.arrival.time().toString(u"hh:mm"_s));
    // Departure and arrival must be set before this click, and domestic per diems are carried over
    // only after it.
    w.click(u"SpeedButton3");
    if (t.domesticPerDiems)
        w.click(u"fcShapeBtn2");
    for (const Record& record : t.records)
        addRecord(w, record);
    w.setText(u"nl_18", t.report);
    w.setText(u"nl_17", t.attachments);
    w.setValue(u"rc_2", t.attachmentCount);
    w.setValue(u"nl_16", 3);
    // Two days after arrival: the Split trip, back on 11 February, gets 13 February.
    w.setDate(u"rc_18a", t.arrival.date().addDays(2));
    typeAndLeave(w, u"rc_19"_s, issuedAt);
    w.click(u"bg_nalozi_1fcShapeBtn3");
    // Checked after the save click, so a refused order stops before the next is typed.
    requireNoErrors(w);
}

// Each subject's book is opened in turn and gets only the trips whose subject index matches it.
void writeBooks(MainWindowModel& w)
{
    const QList<Trip> all = trips();
    for (int s = 0; s < int(std::size(kSubjects)); ++s) {
        chooseSubjectBook(w, kSubjects[s]);
        requireNoErrors(w);
        // The subject's town stands as the place of issue of all its orders.
        const QString issuedAt = QString::fromUtf16(kSubjects[s].place);
        for (const Trip& t : all)
            if (t.subject == s)
                addOrder(w, t, issuedAt);
    }
}

void setHours(DistancesWindowModel& u, const char16_t* hours, const char16_t* minutes, double value)
{
    u.setValue(hours, int(value));
    // The fractional part gives the minutes. For example, 51.5 gives 51 h and 30 min, and 73.75
    // gives 73 h and 45 min.
    u.setValue(minutes, (value - int(value)) * 60);
}

// One saved document per entry of kWorksheets, each started fresh by the first click and saved by
// the last two.
void writePerDiemDocuments(DistancesWindowModel& u)
{
    u.showPage(DistancesWindowModel::Dnevnice);
    for (const auto& lines : kWorksheets) {
        u.click(u"fcButtonGroup5fcShapeBtn3");
        for (int row = 1; row <= int(lines.size()); ++row) {
            const WorksheetLine& line = lines[row - 1];
            // Throws for a country missing from kCountries, before any field of the row is
            // touched.
            const Country& c = country(QString::fromUtf16(line.country));
            // Rows of the grid are 1-based here and selected in line order, so each line fills the
            // next row.
            u.selectCell(u"sg_dnevnice", 1, row);
            u.setText(u"ed_zemlja", QString::fromUtf16(c.name));
            setHours(u, u"h_odlazak", u"m_odlazak", line.out);
            setHours(u, u"h_dolazak", u"m_dolazak", line.back);
            setHours(u, u"h_ostanak", u"m_ostanak", line.stay);
            u.click(u"rb_poslovno");
            u.setText(u"ed_valuta", QString::fromUtf16(c.currency));
            u.setText(u"ce_izn_dnv", QString::fromUtf16(c.perDiem));
            // The rate is taken from the currencies table for the country's currency. For example,
            // CHF gives "1,0642", and EUR gives "1".
            u.setText(u"ce_tecaj", rateOf(c.currency));
            u.click(u"fcShapeBtn12");
        }
        u.click(u"bt_dnevnice");
        u.click(u"fcShapeBtn14"); // under the proposed name
        requireNoErrors(u);
    }
}

// Local drives are kept under the first subject's book.
void writeLocalDrives(Application& app)
{
    MainWindowModel& w = app.main();
    chooseSubjectBook(w, kSubjects[0]);
    LokoWindowModel& l = app.loko();
    l.open();
    // All vehicles are added before any drive, since each drive picks its car from cb_vozila,
    // which lists them only after this.
    for (const Vehicle& v : kVehicles) {
        l.setText(u"ed_marka", QString::fromUtf16(v.make));
        l.setText(u"ed_reg", QString::fromUtf16(v.plate));
        l.setText(u"ed_vlasnik", QString::fromUtf16(v.owner));
        l.setText(u"ed_napomena", QString::fromUtf16(v.note));
        l.click(u"fcShapeBtn24");
    }
    // Each drive takes its car's owner as the employee, kCostPerKm as the rate and the table's own
    // times.
    for (const Drive& d : kDrives) {
        const Vehicle& v = kVehicles[d.vehicle];
        const QString prefix = QString::fromUtf16(v.make) + u" - "_s + QString::fromUtf16(v.plate) + u" - "_s;
        // Matches on "make - plate - " at the start of each item. Every matching item is chosen in
        // turn, so with more than one match the last stays chosen.
        for (const QString& item : l.items(u"cb_vozila"))
            if (item.startsWith(prefix))
                l.choose(u"cb_vozila", item);
        l.click(u"fcShapeBtn1");
        l.setDate(u"evd_1", QDate(kYear, d.month, d.day));
        const std::pair<const char16_t*, const char16_t*> texts[] = {
            {u"ed_evd_djelatnik", v.owner}, {u"ed_evd_posao", d.job}, {u"ed_evd_relacija", d.route}};
        for (const auto& [name, text] : texts) {
            l.setText(name, QString::fromUtf16(text));
            l.leave(name); // the employees, jobs and routes lists learn
        }
        l.setValue(u"ce_brojac_od", d.start);
        l.setValue(u"ce_brojac_do", d.end);
        l.setText(u"ce_kn_km", kCostPerKm);
        l.setText(u"ce_ostali", QString::fromUtf16(d.other));
        l.setText(u"evd_vrijeme", QString::fromUtf16(d.time));
        l.click(u"fcShapeBtn3");
    }
    // Checked once after all drives, not per drive.
    requireNoErrors(l);
}

// Looks for the first demo subject's name in column 1 of any row. A data root holding that name is
// taken to hold the demo.
bool holdsDemo(const GridTable& subjects)
{
    for (int r = 0; r < subjects.rowCount(); ++r)
        if (subjects.cell(1, r) == QStringView(kSubjects[0].name))
            return true;
    return false;
}

} // namespace

// Only chooses and opens the book; nothing is written.
void openDemoBook(Application& app)
{
    chooseSubjectBook(app.main(), kSubjects[0]);
}

// The archive folder sits inside the given root, e.g. the root "/d/demo" gives "/d/demo/arhiva".
QString demoArchiveFolder(const QString& dataRoot)
{
    return QDir(dataRoot).filePath(u"arhiva"_s);
}

// The subjects grid decides: with no data the demo is written in full; with the demo's first
// subject present nothing is written and false is returned; with any other data it throws before
// writing anything.
bool writeDemoData(Application& app)
{
    MainWindowModel& w = app.main();
    const GridTable& subjects = w.table(u"sg_subjekti");
    if (subjects.hasData()) {
        if (holdsDemo(subjects))
            return false;
        throw AppError(u"Mapa već sadrži podatke; primjer se piše samo u praznu mapu."_s);
    }
    // Both subjects are added before the lists and books, since chooseSubjectBook picks them from
    // cb_subjekti.
    for (const Subject& s : kSubjects)
        addSubject(w, s);
    requireNoErrors(w);
    fillLookupLists(w);
    requireNoErrors(w);
    // Per-diem documents and local drives come after the books. They use only the tables and the
    // first subject, not the orders.
    writeBooks(w);
    writePerDiemDocuments(app.udaljenosti());
    writeLocalDrives(app);
    return true;
}

} // namespace selvana
