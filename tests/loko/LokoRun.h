/*
 * LokoRun drives the program through its window models the way a user would, over one temporary
 * data folder. start() builds a fresh Application on that folder, selects the first stored subject
 * or creates one, and then calls open() to set the year and open the loko window. The vehicle and
 * drive helpers fill the fields and press the buttons that the tests rely on. app is declared
 * after tmp, so it is destroyed before the folder.
 */
#pragma once

#include "TempDataFolder.h"
#include "app/Application.h"
#include "loko/LokoWindowModel.h"

#include <QDate>

#include <memory>

namespace selvana::test {

// A program run with the subject "Primjer d.o.o." (number 100) chosen, the year 2013 set and
// the "Loko-vožnja" window opened. start() runs the program again on the same folder.
struct LokoRun {
    TempDataFolder tmp;
    std::unique_ptr<Application> app;

    void start(int year = 2013)
    {
        // The new Application is built before the assignment releases the previous one, so a rerun
        // reads whatever the last run left on disk.
        app = std::make_unique<Application>(tmp.environment());
        app->start();
        MainWindowModel& w = app->main();
        // On a rerun the subject already exists, so it is chosen instead of being added a second
        // time.
        if (w.table(u"sg_subjekti").hasData()) {
            w.choose(u"cb_subjekti", w.items(u"cb_subjekti").first());
        } else {
            w.setText(u"ed_sb_naziv", QStringLiteral("Primjer d.o.o."));
            w.setText(u"ed_sb_adresa", QStringLiteral("Ilica 1"));
            w.setText(u"ed_sb_pbr", QStringLiteral("10000"));
            w.setText(u"ed_sb_mjesto", QStringLiteral("Zagreb"));
            w.setText(u"ed_sb_oib", QStringLiteral("12345678901"));
            w.click(u"fcShapeBtn24");
        }
        open(year);
    }
    // bt_loko after setting the year.
    void open(int year)
    {
        app->main().setValue(u"nl_1", year);
        app->loko().open();
    }
    LokoWindowModel& l() { return app->loko(); }
    QString lokoFile(const QString& name) const { return tmp.root() + QStringLiteral("KVA_LOK/") + name; }

    void addVehicle(const QString& make, const QString& plate, const QString& owner = {})
    {
        l().setText(u"ed_marka", make);
        l().setText(u"ed_reg", plate);
        l().setText(u"ed_vlasnik", owner);
        l().click(u"fcShapeBtn24");
    }
    // Chooses the vehicle whose list entry starts with its make and plate.
    void chooseVehicle(const QString& make, const QString& plate)
    {
        // The trailing separator stops plate "A" from matching "AB". The loop does not break, so
        // if several entries match, the last one stays chosen.
        const QString prefix = make + QStringLiteral(" - ") + plate + QStringLiteral(" - ");
        for (const QString& item : l().items(u"cb_vozila"))
            if (item.startsWith(prefix))
                l().choose(u"cb_vozila", item);
    }
    // The defaults let tests brace-initialise only the leading fields, for example {date,
    // employee, 100, 150, 2}.
    struct Drive {
        QString date;
        QString employee;
        double start = 0;
        double end = 0;
        double rate = 0;
        double other = 0;
        QString route = {};
        QString job = {};
        QString time = {};
    };
    // "Dodaj", the fields typed, "Spremi".
    void addDrive(const Drive& d)
    {
        // "Dodaj" comes first so that the typed fields belong to a new drive and do not overwrite
        // the current one.
        l().click(u"fcShapeBtn1");
        l().setText(u"evd_1", d.date);
        l().setText(u"ed_evd_djelatnik", d.employee);
        l().setValue(u"ce_brojac_od", d.start);
        l().setValue(u"ce_brojac_do", d.end);
        l().setValue(u"ce_kn_km", d.rate);
        l().setValue(u"ce_ostali", d.other);
        l().setText(u"ed_evd_relacija", d.route);
        l().setText(u"ed_evd_posao", d.job);
        l().setText(u"evd_vrijeme", d.time);
        l().click(u"fcShapeBtn3");
    }
};

} // namespace selvana::test
