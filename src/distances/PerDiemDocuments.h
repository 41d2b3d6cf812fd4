#pragma once

#include <QString>

namespace selvana {

class Form;
class PerDiemWorksheet;

// The saved calculations: ".dnv" table files of the whole worksheet in the data folder,
// saved under ed_ime, opened by choosing them in cb_dnv, deleted by double-clicking it.
class PerDiemDocuments {
public:
    PerDiemDocuments(Form& form, PerDiemWorksheet& worksheet, const QString& dataFolder);

    // The document list from the folder.
    void refresh();
    void save();
    void open();
    void remove();

    // Why a name cannot be a document's name; empty when it can.
    static QString nameProblem(const QString& name);

private:
    QString chosenPath() const;

    Form& m_form;
    PerDiemWorksheet& m_worksheet;
    QString m_folder;
};

} // namespace selvana
