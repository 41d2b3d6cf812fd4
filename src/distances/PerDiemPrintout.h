#pragma once

#include "reports/PrintoutParts.h"
#include "reports/Report.h"

namespace selvana {

class DistancesHost;
class Form;

// rp_dnevnice: the worksheet printed as the time spent on an official trip for an order,
// with the subject's letterhead, the totals and a place for the stamp and signature.
class PerDiemPrintout {
public:
    PerDiemPrintout();
    PerDiemPrintout(const PerDiemPrintout&) = delete;
    PerDiemPrintout& operator=(const PerDiemPrintout&) = delete;

    // Fills the report's texts from the window and the main window (rp_dnevniceBeforePrint);
    // the records are the worksheet's filled lines from row 1 down.
    const Report& produce(const Form& form, const DistancesHost& host, int lines);
    static QString title(const DistancesHost& host);

private:
    // pl_rp_dnevnice: fields d0 to d10 of the first k lines (GetFieldValueDnv).
    class Lines : public printout::GridPipeline {
    public:
        Lines() : GridPipeline(QStringLiteral("d"), 11, false) {}
        void setCount(int count) { m_count = count; }
        int rowCount() const override { return std::min(m_count, GridPipeline::rowCount()); }

    private:
        int m_count = 0;
    };

    Report m_report;
    Lines m_lines;
};

} // namespace selvana
