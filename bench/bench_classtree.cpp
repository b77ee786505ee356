// The class tree of a large catalogue: reading 5,110 classes and building their nodes, and
// adding a class under a parent that already holds 99 children (the greatest child read under
// the table's writer lock, then the insert, in one transaction).
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"
#include "masterdata/tmaterialclassset.h"
#include "masterdata/ui/tmaterialclasstree.h"
#include "support/tbenchdatabase.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QString TwoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// A database file with 10 top-level classes, 20 children each and 24 grandchildren under
// every child, and class 99 holding 99 children: 5,110 classes.
class TCatalogue
{
public:
    TCatalogue()
    {
        TTransaction transaction(m_database.Db());
        const QString insert = QStringLiteral("insert into materialclass(Code,Name) values(:Code,:Name)");
        const auto add = [&](const QString &code) {
            m_database.Db().ExecSQL(insert, {{QStringLiteral("Code"), code}, {QStringLiteral("Name"), QStringLiteral("钢材") + code}});
        };
        for (int top = 0; top < 10; ++top) {
            add(TwoDigits(top));
            for (int child = 0; child < 20; ++child) {
                add(TwoDigits(top) + TwoDigits(child));
                for (int grandchild = 0; grandchild < 24; ++grandchild)
                    add(TwoDigits(top) + TwoDigits(child) + TwoDigits(grandchild));
            }
        }
        add(QStringLiteral("99"));
        for (int child = 0; child < 99; ++child)
            add(QStringLiteral("99") + TwoDigits(child));
        transaction.Commit();
    }

private:
    TBenchDatabase m_database;
};

} // namespace

static void BM_RebuildTreeOf5000Classes(benchmark::State &state)
{
    TCatalogue catalogue;
    TMaterialclassTree tree;
    for (auto _ : state)
        tree.Rebuild();
    state.counters["nodes"] = double(tree.ClassSet()->RecordCount());
}
BENCHMARK(BM_RebuildTreeOf5000Classes)->Unit(benchmark::kMillisecond);

static void BM_AddClassBesides99Children(benchmark::State &state)
{
    TCatalogue catalogue;
    TMaterialclassSet classes;
    classes.Open();
    for (auto _ : state) {
        classes.FatherCode = QStringLiteral("99");
        classes.Append();
        classes.NameFld()->SetAsString(QStringLiteral("紧固件"));
        classes.SaveClass();
        state.PauseTiming();
        // Makes room for the next round's hundredth child.
        Database->ExecSQL(QStringLiteral("delete from materialclass where Code='9999'"));
        classes.Delete();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddClassBesides99Children)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
