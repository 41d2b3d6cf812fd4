#pragma once

#include "distances/DistancesHost.h"
#include "expenses/HomeCurrency.h"
#include "forms/Clock.h"
#include "forms/Form.h"
#include "forms/Windows.h"
#include "loko/LokoHost.h"
#include "mainwindow/SettingsPage.h"
#include "net/Network.h"
#include "storage/Folders.h"

#include <memory>

namespace selvana {

class ArchivePage;
class ExchangeRatePage;
class ExpensePages;
class Help;
class ExpenseSheets;
class LookupListsPage;
class OrderBook;
class OrderPage;
class ReportsPage;
class SubjectsPage;
class UpdateNotice;

// Tfr_selvana: the main window's model: page buttons, pages, totals panel, status bar,
// the settings page, and the start-up sequence.
class MainWindowModel : public Form, public DistancesHost, public LokoHost {
    Q_OBJECT
public:
    // Page indices of pc_selvana, in the order of the page buttons.
    enum Page {
        Subjects,
        Order,
        Advances,
        PerDiems,
        Transport,
        OtherCosts,
        OrderReport,
        Lists,
        Settings,
        Reports,
        WorkPage,
        PageCount
    };

    // readOnly: a reader beside a running program (printing) writes nothing.
    MainWindowModel(Dialogs& dialogs, Clock& clock, Windows& windows, const Folders& folders,
                    bool readOnly = false);
    ~MainWindowModel() override;

    // Start-up in two halves. Loading asks the user nothing (it creates missing folders);
    // the window, the command line and the tests use it.
    void load();
    // The chores only the real window runs (the exchange-rate question, the update notice);
    // false when the program is to end at once.
    bool runStartupChores();
    // The order book is open: every page button but the developer's is usable.
    void setBookPagesEnabled(bool enabled);
    void bg_jahaciChange(int index);

    SubjectsPage& subjects() { return *m_subjects; }
    LookupListsPage& lookups() { return *m_lookups; }
    OrderBook& orderBook() { return *m_orderBook; }
    OrderPage& orderPage() { return *m_orderPage; }
    ExpenseSheets& sheets() { return *m_sheets; }
    ExpensePages& expenses() { return *m_expenses; }
    ReportsPage& reports() { return *m_reports; }
    ArchivePage& archive() { return *m_archive; }
    Network& network() { return m_network; }
    ExchangeRatePage& exchangeRates() { return *m_rates; }
    UpdateNotice& updateNotice() { return *m_update; }
    Help& help() { return *m_help; }
    const Folders& folders() const { return m_folders; }
    QString settingsPlace() const { return text(u"ed_ps_mjesto"); }
    Clock& clock() const { return m_clock; }
    bool readOnly() const { return m_readOnly; }

    // What the other two windows read and write (DistancesHost, LokoHost).
    QString subjectNumber() const override;
    QString subjectName() const override;
    QStringList subjectRecord() const override;
    int year() const override;
    // The home currency of the open book (before any, of the year shown at start).
    HomeCurrency homeCurrency() const override { return m_bookCurrency.current(); }
    bool isBookOpen() const override;
    QString orderNumber() const override;
    QString traveller() const override;
    QString destination() const override;
    void setEntryField(ExpenseKind kind, int field, const QString& text) override;
    void addPerDiemLine(const QStringList& fields) override;
    void showLokoProgress(const QString& text) override;
    const GridTable& countries() const override;
    const GridTable& currencies() const override;
    QString subjectField(const QString& name) const override;
    void appendPerDiemRecord(const PerDiemTransfer& line) override;
    void showPerDiemSheet() override;
    const Network& network() const override { return m_network; }
    void showHelp() override;

signals:
    // Files were replaced from an archive; what another window holds of them is to be read again.
    void filesRestored(const QStringList& paths);

signals:
    // The user took the offer of a newer version: the window closes so it can be installed.
    void upgradeChosen();

private:
    void declareShell();
    // After a restore: the subjects, lists and open book read again from the replaced files.
    void reloadRestored(const QStringList& paths);
    void declarePanelSwitches();
    void declareDistancesButtons(Windows& windows);

    // Steps of the start-up that later parts of the program fill in.
    void loadSubjects();
    void loadLookupLists();
    void setUpReportKinds();
    void setUpExchangeRateKind();
    void showSubjectFieldsWhenEmpty();
    void hideLookupPanels();
    void askExchangeRateUpdate();
    void loadDravikBase();
    void appendVersionText();
    bool checkNewVersion(); // true: the user chose to upgrade, the program ends

    Clock& m_clock;
    Folders m_folders;
    bool m_readOnly;
    BookCurrency m_bookCurrency;
    std::unique_ptr<SettingsPage> m_settings;
    std::unique_ptr<SubjectsPage> m_subjects;
    std::unique_ptr<LookupListsPage> m_lookups;
    std::unique_ptr<ExpenseSheets> m_sheets;
    std::unique_ptr<OrderPage> m_orderPage;
    std::unique_ptr<OrderBook> m_orderBook;
    std::unique_ptr<ExpensePages> m_expenses;
    std::unique_ptr<ReportsPage> m_reports;
    std::unique_ptr<ArchivePage> m_archive;
    Network m_network;
    std::unique_ptr<ExchangeRatePage> m_rates;
    std::unique_ptr<UpdateNotice> m_update;
    std::unique_ptr<Help> m_help;
    PageControl* m_pages = nullptr;
};

} // namespace selvana
