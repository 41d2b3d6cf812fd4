#pragma once

#include "reports/PrintoutParts.h"
#include "reports/Report.h"

#include <QStringList>

#include <functional>

namespace selvana {

class GridTable;
class HomeCurrency;

// rp_loko: the report table sg_izvjestaj as "Obračun loko-vožnje" on A4 landscape: the
// subject's letterhead and the title on the first page, the column heads on every page, one
// line per drive, the four totals, and the settlement date and signature lines at the foot.
// Layout A (without make and plate, sr_loko_bez_marke) or B (sr_loko_s_markama).
class LokoPrintout {
public:
    struct Values {
        std::function<QString(QStringView)> subjectField; // ed_sb_naziv ... for the letterhead
        QString title;
        QString settlementDate; // "dd.mm.yyyy."
        QStringList totals;     // km, amount, other cost, total, as shown
    };

    LokoPrintout();
    LokoPrintout(const LokoPrintout&) = delete;
    LokoPrintout& operator=(const LokoPrintout&) = delete;

    // The records are read from the table while the report is laid out.
    // The captions name the given home currency.
    const Report& produce(bool withMakes, const GridTable& table, const Values& values,
                          const HomeCurrency& currency);

private:
    // pl_loko_izvjestaj: the running number and the date print with a full stop after them.
    class Pipeline : public printout::GridPipeline {
    public:
        Pipeline();
        QString value(int row, const QString& fieldName) const override;
    };

    Report m_withMakes;
    Report m_withoutMakes;
    Report m_shown; // one of the two with the home currency in its captions
    Pipeline m_records;
};

} // namespace selvana
