// Production progress of a busy factory: 10,000 orders of 200 products (10 BOM lines each, 2,000
// materials), each order with an issue of 5 lines and a return of one, and a product receipt of
// two lines and a return, half of them audited. The whole progress list (goal: under 500 ms), and
// the two per-order views of one order.
#include "core/tdatabase.h"
#include "production/ttouchanprogressset.h"
#include "production/ttourchaninsset.h"
#include "production/ttourchanmrlset.h"
#include "support/tbenchdatabase.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Orders = 10000;
constexpr int Products = 200;
constexpr int Materials = 2000;
constexpr int BomLines = 10;
constexpr int IssueLines = 5;

// Rows 0 .. last of a recursive count, for the statements below.
QString Numbers(int last)
{
    // The count starts at 0 and stops at last, so it yields last + 1 rows; callers pass a count
    // minus one.
    return QStringLiteral("with recursive x(n) as (select 0 union all select n+1 from x where n<%1) ").arg(last);
}

void Fill(TDatabase &db)
{
    db.Execute(QStringLiteral("insert into Products (Id, ClassId, Code, Name, S1, S5) ") + Numbers(Products - 1)
               + QStringLiteral("select n+1, '01', printf('P%04d', n+1), '机柜' || n, '600×600×' || n, '台' from x"));
    db.Execute(QStringLiteral("insert into Materials (Id, ClassId, Code, Name, S1, S5, Stock) ") + Numbers(Materials - 1)
               + QStringLiteral("select n+1, '01', printf('M%05d', n+1), '物料' || n, '规格' || n, '只', 100 from x"));
    // BOM line n belongs to product n / 10 + 1 and uses material (n * 7) % 2000 + 1; for n = 13
    // that is product 2 and material 92.
    db.Execute(QStringLiteral("insert into productbom (Id, ProductId, MaterialId, Qty) ") + Numbers(Products * BomLines - 1)
               + QStringLiteral("select n+1, n / %1 + 1, (n * 7) % %2 + 1, n % 4 + 1 from x").arg(BomLines).arg(Materials));
    // Order n + 1 makes product n % 200 + 1, and the status cycles through three values by n % 3.
    db.Execute(QStringLiteral("insert into touchans (Id, ProductId, Qty, TouDate, Status) ") + Numbers(Orders - 1)
               + QStringLiteral("select n+1, n % %1 + 1, 10 + n % 50, '2012-03-01 00:00:00', "
                                "case n % 3 when 0 then '执行' when 1 then '暂停' else '完工' end from x")
                     .arg(Products));
    // Issue n+1 and its return 10000+n+1 both to order n+1.
    db.Execute(QStringLiteral("insert into materialsout (Id, Code, BizDate, TouchanId, SignId, Billman, Checkman) ")
               + Numbers(2 * Orders - 1)
               + QStringLiteral("select n+1, printf('MT%08d', n+1), '2012-03-02 00:00:00', n % %1 + 1, "
                                "case when n < %1 then 1 else -1 end, '张三', case n % 2 when 0 then '李四' end from x")
                     .arg(Orders));
    // Line n sits on issue n / 5 + 1 and takes the material of BOM line n % 5 of that order's
    // product, so each issue uses the first five BOM materials of what the order makes.
    db.Execute(QStringLiteral("insert into materialsoutdl (dlId, MastId, MaterialId, Qty) ") + Numbers(Orders * IssueLines - 1)
               + QStringLiteral("select n+1, n / %1 + 1, ((n / %1 % %2) * %3 + n % %1) * 7 % %4 + 1, 5 from x")
                     .arg(IssueLines)
                     .arg(Products)
                     .arg(BomLines)
                     .arg(Materials));
    // One line per return, with dlIds after the 50,000 issue lines, each return taking the
    // material of its product's first BOM line with quantity 1.
    db.Execute(QStringLiteral("insert into materialsoutdl (dlId, MastId, MaterialId, Qty) ") + Numbers(Orders - 1)
               + QStringLiteral("select %1 + n + 1, %2 + n + 1, ((n % %3) * %4) * 7 % %5 + 1, 1 from x")
                     .arg(Orders * IssueLines)
                     .arg(Orders)
                     .arg(Products)
                     .arg(BomLines)
                     .arg(Materials));
    // Receipts 1 … 10,000 carry SignId 1 and 10,001 … 20,000 carry -1; the case without else
    // leaves Checkman null when n is odd.
    db.Execute(QStringLiteral("insert into productsin (Id, Code, BizDate, SignId, Billman, Checkman) ") + Numbers(2 * Orders - 1)
               + QStringLiteral("select n+1, printf('PI%08d', n+1), '2012-03-03 00:00:00', case when n < %1 then 1 else -1 end, "
                                "'张三', case n % 2 when 0 then '李四' end from x")
                     .arg(Orders));
    // The first 20,000 lines put two lines of 4 on each receipt k for order k; the last 10,000 put
    // one line of 1 on return 10,000 + k for order k (n = 20,000 gives master 10,001 and order 1).
    db.Execute(QStringLiteral("insert into productsindl (dlId, MastId, TouchanId, Qty) ") + Numbers(3 * Orders - 1)
               + QStringLiteral("select n+1, case when n < %1 then n / 2 + 1 else n - %2 + 1 end, "
                                "case when n < %1 then n / 2 + 1 else n - 2 * %2 + 1 end, case when n < %1 then 4 else 1 end "
                                "from x")
                     .arg(2 * Orders)
                     .arg(Orders));
}

void BM_ProgressOfEveryOrder(benchmark::State &state)
{
    TTouchanProgressSet set;
    for (auto _ : state)
        set.Load();
    state.counters["rows"] = set.RecordCount();
    // The expected 8 and 1 are order 1's receipt (two lines of 4) and its return (one line of 1),
    // both audited since their n is even.
    if (set.RecordCount() != Orders || set.QtyInFld()->AsFloat() != 8 || set.QtyOutFld()->AsFloat() != 1)
        state.SkipWithError("wrong progress");
}
BENCHMARK(BM_ProgressOfEveryOrder)->Unit(benchmark::kMillisecond);

void BM_IssueViewOfOneOrder(benchmark::State &state)
{
    TTourchanMRLSet set;
    for (auto _ : state)
        set.Load(Orders / 2);
    state.counters["rows"] = set.RecordCount();
    if (set.IsEmpty())
        state.SkipWithError("no materials");
}
BENCHMARK(BM_IssueViewOfOneOrder)->Unit(benchmark::kMicrosecond);

void BM_ReceiptViewOfOneOrder(benchmark::State &state)
{
    TTourchanInsSet set;
    for (auto _ : state)
        set.Load(Orders / 2);
    state.counters["rows"] = set.RecordCount();
    // Order 5,000 has two lines on receipt 5,000 and one on return 15,000, so three lines are
    // expected.
    if (set.RecordCount() != 3)
        state.SkipWithError("wrong receipt lines");
}
BENCHMARK(BM_ReceiptViewOfOneOrder)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return TBenchDatabase::RunBenchmarks(argc, argv, Fill);
}
