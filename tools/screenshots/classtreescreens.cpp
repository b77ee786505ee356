// Screens of the class trees: the material and the product tree over a small catalogue, one
// class selected as the browsing screens show it.
#include "tscreendatabase.h"
#include "tscreenregistry.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"
#include "masterdata/ui/tmaterialclasstree.h"
#include "masterdata/ui/tproductclasstree.h"

#include <QSqlQuery>

namespace {

// Inserts the given classes into table only when it holds no rows, so a catalogue left by an
// earlier screen is kept as it is; with an empty table and an empty list it opens and commits a
// transaction with no inserts.
void Fill(const QString &table, const QList<QPair<QString, QString>> &classes)
{
    QSqlQuery count = Database->Select(QStringLiteral("select count(*) from %1").arg(table));
    // A count query that yields no row makes next() false, and the fill goes ahead just as it does
    // on a count of zero.
    if (count.next() && count.value(0).toInt() > 0)
        return;
    // The count query's result is released before the transaction and the inserts begin.
    count.finish();
    TTransaction transaction(*Database);
    for (const auto &[code, name] : classes)
        Database->ExecSQL(QStringLiteral("insert into %1(Code,Name) values(:Code,:Name)").arg(table),
                          {{QStringLiteral("Code"), code}, {QStringLiteral("Name"), name}});
    // Commit is reached only after every insert has been executed.
    transaction.Commit();
}

// Returns a maker that, on each call, prepares the screen database, fills table, builds a Tree of
// 180 by 360, expands the codes in expanded and selects selected; the [=] capture copies the
// arguments into the maker so they outlive this call.
template <typename Tree>
TScreenRegistry::TMaker ClassTree(const QString &table, const QList<QPair<QString, QString>> &classes,
                                  const QString &selected, const QStringList &expanded)
{
    return [=] {
        TScreenDatabase::Install();
        Fill(table, classes);
        auto tree = std::make_unique<Tree>();
        tree->resize(180, 360);
        tree->Rebuild();
        // Each code in expanded must name an item of the rebuilt tree, as the result of ItemOfCode
        // is used without a check, so expanding has to come after Rebuild.
        for (const QString &code : expanded)
            tree->ItemOfCode(code)->setExpanded(true);
        tree->SelectCode(selected);
        // Moves the Tree pointer into the QWidget pointer the maker returns.
        return std::unique_ptr<QWidget>(std::move(tree));
    };
}

// The expanded codes 00, 0000 and 01 and the selected 0000 all appear in this list, as the maker
// requires.
const TScreenRegistry MaterialTree(
    "masterdata_tree_materials",
    ClassTree<TMaterialclassTree>(QStringLiteral("materialclass"),
                                  {{"00", "原材料"},
                                   {"0000", "钢材"},
                                   {"000000", "冷轧钢板"},
                                   {"000001", "镀锌钢板"},
                                   {"000002", "不锈钢板"},
                                   {"0001", "板材"},
                                   {"0002", "型材"},
                                   {"01", "紧固件"},
                                   {"0100", "螺栓"},
                                   {"0101", "螺母"},
                                   {"0102", "垫圈"},
                                   {"0103", "M6-自攻螺钉"},
                                   {"02", "电气元件"},
                                   {"0200", "开关"},
                                   {"0201", "接线端子"},
                                   {"03", "包装材料"},
                                   {"04", "辅料"}},
                                  QStringLiteral("0000"), {QStringLiteral("00"), QStringLiteral("0000"), QStringLiteral("01")}));

// Here 0001 is selected and 00 and 0000 are expanded; all three appear in the list.
const TScreenRegistry ProductTree(
    "masterdata_tree_products",
    ClassTree<TProductclassTree>(QStringLiteral("productclass"),
                                 {{"00", "成品"},
                                  {"0000", "机柜"},
                                  {"000000", "标准机柜"},
                                  {"000001", "壁挂机柜"},
                                  {"0001", "支架"},
                                  {"0002", "配电箱"},
                                  {"01", "半成品"},
                                  {"0100", "钣金件"},
                                  {"0101", "焊接件"},
                                  {"02", "备品备件"}},
                                 QStringLiteral("0001"), {QStringLiteral("00"), QStringLiteral("0000")}));

} // namespace
