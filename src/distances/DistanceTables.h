#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace selvana {

class Form;

// One of the seven distance tables: the workbook it is made from (base name + ".xls"), its
// panel title and its place on the page, top to bottom. The base name ties the parts
// together: the table itself, the lists base + "_od" and base + "_do", the field "ce_" + base.
struct DistanceTableSpec {
    const char16_t* workbook;
    const char16_t* title;
    int position;

    QString base() const { return QString::fromUtf16(workbook).chopped(4); }
    QString fromList() const { return base() + QStringLiteral("_od"); }
    QString toList() const { return base() + QStringLiteral("_do"); }
    QString field() const { return QStringLiteral("ce_") + base(); }
    QString panel() const { return QStringLiteral("pn_") + base(); }
    QString file() const { return base() + QStringLiteral(".txt"); }
};

// The tables in the order of lb_tablice.
std::span<const DistanceTableSpec> distanceTableSpecs();

// The distance tables of page 0: loaded once from the user's tables folder, else the
// read-only one; choosing two places shows the distance between them.
class DistanceTables {
public:
    // userFolder takes precedence over readOnlyFolder (both end with "/").
    DistanceTables(Form& form, const QString& userFolder, const QString& readOnlyFolder);

    // UcitajTablice. Loads every table it finds; returns the messages of those that could
    // not be read (the others load all the same).
    QStringList UcitajTablice();
    // Udaljenost_Od_Do for the table of a list that changed.
    void Udaljenost_Od_Do(const QString& listName);

    const QString& userFolder() const { return m_userFolder; }

private:
    void showMissing(const QStringList& missing);

    Form& m_form;
    QString m_userFolder;
    QString m_readOnlyFolder;
};

} // namespace selvana
