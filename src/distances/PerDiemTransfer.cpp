/*
 * Copies the worksheet's per-diem lines into the open order's per-diem records from one button.
 * prebaci asks for confirmation naming the order, the traveller and the destination. It refuses
 * when the selected line has no per diems or no book is open. Otherwise it reads every line with a
 * positive count before appending any of them. The per-diem sheet is shown at the end, also when
 * the user declines.
 */
#include "distances/PerDiemTransfer.h"

#include "base/TextForms.h"
#include "distances/DistancesHost.h"
#include "distances/PerDiemRules.h"
#include "distances/PerDiemWorksheet.h"
#include "forms/Form.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace selvana {

PerDiemTransfer::PerDiemTransfer(Form& form, PerDiemWorksheet& worksheet, DistancesHost& host)
    : m_form(form), m_worksheet(worksheet), m_host(host)
{
    auto& transfer = m_form.add<Button>(u"fcButtonGroup5fcShapeBtn2"_s, u"Preba&ci"_s);
    transfer.setHint(u"Odaberite red s dnevnicom pa pritisnite \"Prebaci\": u evidenciju Dnevnice naloga "
                     u"prenose se zemlja i broj dnevnica."_s);
    transfer.onClick([this] { prebaci(); });
}

void PerDiemTransfer::prebaci()
{
    const QString question =
        u"Ako želite prebaciti podatke iz izračuna dnevnica u evidenciju Dnevnice, pritisnite \"OK\". \r\n"
        u"Program će dodati u tablicu Dnevnice samo one zemlje za koje postoje dnevnice.\r\n"
        u"Program neće obrisati postojeće podatke.\r\n"
        u"Otvoren je nalog br. "_s +
        m_host.orderNumber() + u"\r\n"_s + u"Ime putnika je "_s + m_host.traveller() + u"\r\n"_s +
        u"Mjesto putovanja: "_s + m_host.destination();
    if (m_form.dialogs().confirm(u"Prebacivanje dnevnica"_s, question)) {
        const GridTable& sheet = m_worksheet.sheet();
        // The selected row only decides whether the transfer runs; every line from 1 to 14 with
        // per diems is then copied, not just this one.
        const QString selected = sheet.cell(PerDiemRules::kPerDiemsCol, sheet.currentRow());
        // This path returns before the per-diem sheet is shown.
        if (selected == u"0"_s || selected.isEmpty() || !m_host.isBookOpen()) {
            m_form.dialogs().message(u"Ova zemlja nema niti jednu dnevnicu. Ili nije izračunana, ili je "
                                     u"\"0\", ili nalozi nisu otvoreni."_s);
            return;
        }
        // Every number is read before the order is touched: a line that is no number
        // transfers nothing at all.
        QList<DistancesHost::PerDiemTransfer> lines;
        for (int r = PerDiemRules::kFirstLine; r <= PerDiemRules::kLastLine; ++r) {
            const QString count = sheet.cell(PerDiemRules::kPerDiemsCol, r);
            if (TextForms::parseNumber(count) <= 0)
                continue;
            // The record takes column 1, column 9, the count, column 8 and column 10, in that
            // order.
            DistancesHost::PerDiemTransfer line{sheet.cell(1, r), sheet.cell(9, r), count, sheet.cell(8, r),
                                                sheet.cell(10, r)};
            TextForms::parseNumber(line.perDiem);
            TextForms::parseNumber(line.rate);
            lines << line;
        }
        // Records are appended in worksheet row order.
        for (const auto& line : lines)
            m_host.appendPerDiemRecord(line);
    }
    m_host.showPerDiemSheet();
}

} // namespace selvana
