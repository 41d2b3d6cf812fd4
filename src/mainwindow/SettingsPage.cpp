/*
 * Binds the settings page's fields, sub-page buttons and save button to the form, and moves the
 * place, the database path and the per diem amount between those fields and an INI file. The
 * constructor only registers controls; load fills them from the file, falling back to a default
 * place, an empty path and no per diem; save writes them back. The per diem key is touched only
 * when an amount is set or the file already holds one.
 */
#include "mainwindow/SettingsPage.h"

#include "base/AppError.h"
#include "base/StorableText.h"
#include "base/TextForms.h"
#include "storage/IniFile.h"

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

const QString kPlaceSection = u"Mjesto"_s;
const QString kPlaceKey = u"Naziv"_s;
const QString kBaseSection = u"Baza"_s;
const QString kBaseKey = u"Lokacija"_s;
// Written only once the user sets it, so a file without it stays as it was.
const QString kPerDiemSection = u"Dnevnica"_s;
const QString kPerDiemKey = u"Iznos"_s;

} // namespace

SettingsPage::SettingsPage(Form& form, QString settingsFile)
    : m_file(std::move(settingsFile)), m_place(form.add<TextField>(u"ed_ps_mjesto"_s)),
      m_basePath(form.add<TextField>(u"ed_pst_lokacija_baze"_s)),
      m_perDiem(form.add<NumberField>(u"ed_ps_dnevnica"_s, 2)),
      m_pages(form.add<PageControl>(u"pc_pst_stranice"_s))
{
    m_perDiem.setCaption(u"Iznos dnevnice za nove naloge (EUR)"_s);
    m_perDiem.setHint(u"Prazno: iznos neoporezive dnevnice propisan za godinu knjige naloga"_s);
    // Zero means no override, so it shows as the blank field the hint describes.
    m_perDiem.setZeroShownEmpty(true);
    m_place.setCaption(u"Mjesto izrade naloga"_s);
    m_basePath.setCaption(u"Put do baze podataka koja se koristi u programu Dravik (Baza.csv)"_s);
    // Both text fields run every edit through StorableText::check.
    for (TextField* field : {&m_place, &m_basePath})
        field->setValidator([](const QString& text) { StorableText::check(text); });

    const QStringList subPages = {u"&Ostalo"_s, u"Arhiva"_s};
    const QStringList pageNames = {u"ts_pst_ostalo"_s, u"ts_pst_arhiv"_s};
    const QStringList pageCaptions = {u"Ostalo"_s, u"arhiv"_s};
    // The three lists are parallel: index i gives a page's name, its caption and the button
    // fcButtonGroup12_i, which shows page i.
    for (int i = 0; i < subPages.size(); ++i) {
        m_pages.addPage(&form.add<Panel>(pageNames[i], pageCaptions[i]));
        auto& button = form.add<Button>(u"fcButtonGroup12_"_s + QString::number(i), subPages[i]);
        button.onClick([this, i] { showSubPage(i); });
    }
    // The second sub-page button, the archive one, is also reachable under this name.
    form.alias(u"bt_pst_arhiv"_s, form.control(u"fcButtonGroup12_1"));

    form.add<Button>(u"bt_ps_spremi"_s, u"Spremi"_s).onClick([this] { save(); });
}

QString SettingsPage::defaultPlace()
{
    return u"Zagreb"_s;
}

void SettingsPage::load()
{
    m_place.setText(IniFile::getString(m_file, kPlaceSection, kPlaceKey, defaultPlace()));
    m_basePath.setText(IniFile::getString(m_file, kBaseSection, kBaseKey, QString()));
    // Stays 0 when the key is missing or parsing throws.
    double perDiem = 0.0;
    try {
        perDiem = TextForms::parseNumber(IniFile::getString(m_file, kPerDiemSection, kPerDiemKey, QString()));
    } catch (const AppError&) {
        // A value that is no number is no override: the amount in force applies.
    }
    // Only amounts strictly between 0 and 10000 are kept; a stored "-5" or "12000" loads as 0 and
    // shows empty.
    m_perDiem.setValue(perDiem > 0.0 && perDiem < 10000.0 ? perDiem : 0.0);
}

void SettingsPage::save()
{
    // A settings file that cannot be written keeps its old values, without a message.
    IniFile::setString(m_file, kPlaceSection, kPlaceKey, m_place.text());
    IniFile::setString(m_file, kBaseSection, kBaseKey, m_basePath.text());
    // Clearing the field while the file holds an amount writes an empty value, which removes the
    // override; with nothing stored and 0 in the field the key is not written at all.
    const bool stored = !IniFile::getString(m_file, kPerDiemSection, kPerDiemKey, QString()).isEmpty();
    if (m_perDiem.value() > 0.0 || stored)
        IniFile::setString(m_file, kPerDiemSection, kPerDiemKey,
                           m_perDiem.value() > 0.0 ? TextForms::formatAmount(m_perDiem.value()) : QString());
}

void SettingsPage::showSubPage(int index)
{
    m_pages.setIndex(index);
    m_pages.scrollToTop();
}

} // namespace selvana
