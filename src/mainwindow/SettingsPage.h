#pragma once

#include "forms/Form.h"

namespace selvana {

// The "Postavke" page: its two sub-pages and the two values of the settings file.
class SettingsPage {
public:
    SettingsPage(Form& form, QString settingsFile);

    static QString defaultPlace();
    // The per diem new orders of euro books start with, when the user set one; else 0.
    double perDiemOverride() const { return m_perDiem.value(); }
    void load(); // reads both values into their fields
    void save(); // bt_ps_spremiClick
    void showSubPage(int index);

private:
    QString m_file;
    TextField& m_place;
    TextField& m_basePath;
    NumberField& m_perDiem; // ed_ps_dnevnica: 0 = the amount in force
    PageControl& m_pages;
};

} // namespace selvana
