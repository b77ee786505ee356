/*
 * Checks TZrClientDataSet's sorting against a reference order built in the test. TMixedSet fills
 * an in-memory set with random rows that include a lookup field ClassName, resolved through a
 * second set, Classes. ReferenceOrder reads each key's values row by row, stable-sorts the row
 * positions with CompareValues, and maps them to Ids. The tests compare this reference with Ids()
 * after SetSort. ValueAt and Ids read rows in the set's current order, so the sort must be cleared
 * before the reference is built.
 */
#include "core/tzrclientdataset.h"

#include <QCollator>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

// Rows with every kind a sort meets, drawn at random from values that repeat, differ only in
// letter case or width, look like numbers, or are empty or NULL; a lookup and bytes too.
class TMixedSet : public TZrClientDataSet
{
public:
    TMixedSet()
    {
        // Classes holds ids 0 to 4, and id 3 has a NULL name. Its Name column is what the
        // ClassName lookup shows.
        Classes = new TZrClientDataSet(this);
        TField *classId = Classes->AddFieldDef(TFieldKind::Integer, "Id", 0, true, "");
        TField *className = Classes->AddFieldDef(TFieldKind::String, "Name", 20, true, "");
        Classes->CreateDataSet();
        const QStringList classNames = {QStringLiteral("螺丝"), QStringLiteral("垫片"), QStringLiteral("阀门"), QString(),
                                        QStringLiteral("Valve")};
        for (int id = 0; id < classNames.size(); ++id) {
            Classes->Append();
            classId->SetAsInteger(id);
            // A null QString becomes an invalid QVariant, so the field stores NULL rather than
            // empty text.
            className->SetAsVariant(classNames[id].isNull() ? QVariant() : QVariant(classNames[id]));
            Classes->Post();
        }
        IdFld = AddFieldDef(TFieldKind::Integer, "Id", 0, true, "");
        CodeFld = AddFieldDef(TFieldKind::String, "Code", 20, true, "");
        NameFld = AddFieldDef(TFieldKind::String, "Name", 50, true, "");
        QtyFld = AddFieldDef(TFieldKind::Float, "Qty", 0, true, "");
        BizDateFld = AddFieldDef(TFieldKind::DateTime, "BizDate", 0, true, "");
        ActiveFld = AddFieldDef(TFieldKind::Boolean, "Active", 0, true, "");
        NoteFld = AddFieldDef(TFieldKind::Blob, "Note", 0, true, "");
        ClassIdFld = AddFieldDef(TFieldKind::Integer, "ClassId", 0, true, "");
        // ClassName shows the Name from the Classes row whose Id matches ClassIdFld. A ClassId of
        // 5 or NULL finds no row.
        AddLookupField("ClassName", 20, true, "", ClassIdFld, Classes, "Id", "Name");
        CreateDataSet();
    }

    // A value from the list; an invalid one stands for NULL.
    static QVariant Pick(QRandomGenerator &random, const QVariantList &values)
    {
        // bounded(n) returns 0 to n-1, so any entry can be picked, including the invalid ones that
        // stand for NULL.
        return values[random.bounded(int(values.size()))];
    }

    void AddRandomRows(int count, quint32 seed)
    {
        // The values repeat and differ only by case, spaces, full-width forms or number-like
        // spellings, which is what a sort must order consistently.
        const QVariantList codes = {"A1", "a1", "A01", "A10", "A2", "b", "B", "", QVariant(), "10", "9", "010", "1e3",
                                    " A1", QStringLiteral("Ａ１"), "a-1", "a1 "};
        const QVariantList names = {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("阿明"),
                                    QStringLiteral("王五"), QStringLiteral("北京"), QStringLiteral("重庆"),
                                    QStringLiteral("长城"), QStringLiteral("银行"), QStringLiteral("行走"),
                                    QStringLiteral("曾"), "Zhang", "zhang", "", QVariant(), QStringLiteral("张"),
                                    QStringLiteral("张三丰"), QStringLiteral("𠀀"), QStringLiteral("·")};
        const QVariantList quantities = {-2.5, 0.0, -0.0, 1.5, 1e9, QVariant(), 3, 3.0, 0.1 + 0.2, 0.3};
        const QVariantList dates = {"2012-01-01", "2012-01-01 08:00:00", "2011-12-31 23:59:59", "2012-01-01 00:00:00.001",
                                    QVariant()};
        const QVariantList flags = {true, false, QVariant()};
        const QVariantList notes = {QByteArray("abc"), QByteArray("ABC"), QStringLiteral("备注").toUtf8(),
                                    QByteArray(), QVariant()};
        QRandomGenerator random(seed);
        for (int i = 0; i < count; ++i) {
            Append();
            IdFld->SetAsInteger(RecordCount());
            CodeFld->SetAsVariant(Pick(random, codes));
            NameFld->SetAsVariant(Pick(random, names));
            QtyFld->SetAsVariant(Pick(random, quantities));
            BizDateFld->SetAsVariant(Pick(random, dates));
            ActiveFld->SetAsVariant(Pick(random, flags));
            NoteFld->SetAsVariant(Pick(random, notes));
            // About one row in seven gets a NULL ClassId. The rest get 0 to 5, and 5 matches no
            // class.
            ClassIdFld->SetAsVariant(random.bounded(7) == 6 ? QVariant() : QVariant(random.bounded(6)));
            Post();
        }
    }

    // Rows are read by position, so the ids follow the current sort and filter.
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (int row = 0; row < RecordCount(); ++row)
            ids.push_back(IdFld->ValueAt(row).toInt());
        return ids;
    }

    TZrClientDataSet *Classes;
    TField *IdFld;
    TField *CodeFld;
    TField *NameFld;
    TField *QtyFld;
    TField *BizDateFld;
    TField *ActiveFld;
    TField *NoteFld;
    TField *ClassIdFld;
};

// The order a sort text means, spelled out: NULL first, text in pinyin order and then by its
// characters, numbers and dates by value, DESC reversing all of it, ties in their present order.
int CompareValues(const QVariant &a, const QVariant &b)
{
    // The collator is built once, for the Chinese locale of China.
    static const QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    switch (a.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // Blob values arrive as QByteArray and are compared as UTF-8 text, just like strings.
        const QString x = a.typeId() == QMetaType::QString ? a.toString() : QString::fromUtf8(a.toByteArray());
        const QString y = b.typeId() == QMetaType::QString ? b.toString() : QString::fromUtf8(b.toByteArray());
        const int result = collator.compare(x, y);
        // When the collator calls two texts equal, QString::compare decides, so only identical
        // texts tie.
        return result != 0 ? result : x.compare(y);
    }
    case QMetaType::QDateTime:
        // Only < is used, so equal moments return 0 and keep their existing order.
        return a.toDateTime() < b.toDateTime() ? -1 : (b.toDateTime() < a.toDateTime() ? 1 : 0);
    default:
        return a.toDouble() < b.toDouble() ? -1 : (b.toDouble() < a.toDouble() ? 1 : 0);
    }
}

std::vector<int> ReferenceOrder(TMixedSet &set, const std::vector<std::pair<QString, bool>> &keys)
{
    // Every key's values are read once, so each comparison needs no field lookup.
    std::vector<std::vector<QVariant>> values(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        for (int row = 0; row < set.RecordCount(); ++row)
            values[k].push_back(set.FieldByName(keys[k].first)->ValueAt(row));
    }
    std::vector<int> rows(size_t(set.RecordCount()));
    std::iota(rows.begin(), rows.end(), 0);
    // stable_sort keeps rows that tie on all keys in their current positions.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const int result = CompareValues(values[k][size_t(a)], values[k][size_t(b)]);
            if (result != 0)
                return keys[k].second ? result > 0 : result < 0;
        }
        return false;
    });
    const std::vector<int> ids = set.Ids();
    std::vector<int> sorted;
    for (const int row : rows)
        sorted.push_back(ids[size_t(row)]);
    return sorted;
}

struct TSortCase
{
    const char *sort;
    // Field names, each with true for descending.
    std::vector<std::pair<QString, bool>> keys;
};

TEST(TSortOrderTest, RowsSortExactlyAsTheSpelledOutOrderOnRandomRows)
{
    const std::vector<TSortCase> cases = {
        {"Name", {{"Name", false}}},
        {"Name DESC", {{"Name", true}}},
        {"Code", {{"Code", false}}},
        {"Code DESC,Name", {{"Code", true}, {"Name", false}}},
        {"Qty,Code DESC", {{"Qty", false}, {"Code", true}}},
        {"BizDate DESC,Name DESC", {{"BizDate", true}, {"Name", true}}},
        {"Active,Qty DESC,Name", {{"Active", false}, {"Qty", true}, {"Name", false}}},
        {"ClassName,Code", {{"ClassName", false}, {"Code", false}}},
        {"Note DESC,ClassName DESC", {{"Note", true}, {"ClassName", true}}},
        {"Code,Name,Qty,BizDate,Active,Id DESC", {{"Code", false}, {"Name", false}, {"Qty", false},
                                                  {"BizDate", false}, {"Active", false}, {"Id", true}}},
    };
    TMixedSet set;
    set.AddRandomRows(400, 20120101);
    // Ties keep the loaded order, with rows inserted in the middle where they were inserted.
    for (int row = 10; row < 400; row += 97) {
        set.SetCurrentRow(row);
        set.Insert();
        set.IdFld->SetAsInteger(1000 + row);
        set.CodeFld->SetAsString("A1");
        set.Post();
    }
    // Rewrites leave texts no row uses; enough of them that the column drops them.
    QRandomGenerator random(7);
    for (int i = 0; i < 3000; ++i) {
        set.SetCurrentRow(random.bounded(set.RecordCount()));
        set.Edit();
        set.CodeFld->SetAsString(QStringLiteral("R%1").arg(i % 250));
        set.NameFld->SetAsString(i % 3 ? QStringLiteral("李%1").arg(i) : QStringLiteral("张三"));
        set.Post();
    }
    // Every sort case runs twice, unfiltered and then with a filter; an empty filter text is
    // applied with Filtered set true.
    for (const char *filter : {"", "Qty > 0 or Code like 'a%'"}) {
        set.SetSort(QString());
        set.SetFilter(QString::fromUtf8(filter));
        set.SetFiltered(true);
        for (const TSortCase &sortCase : cases) {
            // The sort is cleared so the reference reads rows in their unsorted order, with the
            // filter still applied.
            set.SetSort(QString());
            const std::vector<int> expected = ReferenceOrder(set, sortCase.keys);
            // The sort text lists the same keys the reference uses, separated by commas, with DESC
            // after each descending key.
            set.SetSort(QString::fromUtf8(sortCase.sort));
            EXPECT_EQ(set.Ids(), expected) << sortCase.sort << " filter: " << filter;
        }
    }
}

// Thousands of distinct texts are ordered by a quicker route that must come to the same order,
// whether the texts are plain codes or carry what makes that route give up: accents,
// combining marks, characters the collation ignores, punctuation.
TEST(TSortOrderTest, ManyDistinctTextsSortExactlyAsTheSpelledOutOrder)
{
    // Each pattern's %1 is filled with a number from 0 to 1999, which gives thousands of distinct
    // Code texts per set.
    const std::vector<QStringList> patterns = {
        {"A%1", "a%1", "B%1-01", "%1"},
        {"A%1", QStringLiteral("É%1"), QStringLiteral("e\u0301%1"), QStringLiteral("e%1"), "\001A%1", "-%1", " %1",
         QStringLiteral("张%1"), QStringLiteral("长%1号"), "Zz%1"},
    };
    for (const QStringList &pattern : patterns) {
        TMixedSet set;
        set.AddRandomRows(3000, 3);
        QRandomGenerator random(17);
        for (int row = 0; row < set.RecordCount(); ++row) {
            set.SetCurrentRow(row);
            set.Edit();
            // Every row's Code is rewritten with a randomly chosen pattern and number.
            set.CodeFld->SetAsString(pattern[random.bounded(int(pattern.size()))].arg(random.bounded(2000)));
            set.Post();
        }
        for (const TSortCase &sortCase : {TSortCase{"Code", {{"Code", false}}},
                                          TSortCase{"Code DESC,Name", {{"Code", true}, {"Name", false}}}}) {
            set.SetSort(QString());
            const std::vector<int> expected = ReferenceOrder(set, sortCase.keys);
            set.SetSort(QString::fromUtf8(sortCase.sort));
            EXPECT_EQ(set.Ids(), expected) << sortCase.sort << " " << pattern.join(' ').toStdString();
        }
    }
}

// Texts are kept once per distinct value; what a row reads back must stay its own through
// repeated rewrites, including the difference between NULL and an empty text.
TEST(TSortOrderTest, TextCellsKeepTheirValuesThroughRewrites)
{
    TMixedSet set;
    set.AddRandomRows(50, 5);
    // Id is never edited, so sorting by it keeps each row at a fixed position and keeps expected
    // paired with the row edited.
    set.SetSort("Id");
    std::vector<QVariant> expected;
    for (int row = 0; row < set.RecordCount(); ++row)
        expected.push_back(set.CodeFld->ValueAt(row));
    QRandomGenerator random(11);
    for (int i = 0; i < 6000; ++i) {
        const int row = random.bounded(set.RecordCount());
        const int choice = random.bounded(4);
        // The four choices are NULL, empty text, one of seven repeating texts, or a text used only
        // once.
        const QVariant value = choice == 0   ? QVariant()
                               : choice == 1 ? QVariant(QString(""))
                               : choice == 2 ? QVariant(QStringLiteral("螺%1").arg(i % 7))
                                             : QVariant(QStringLiteral("唯一%1").arg(i));
        set.SetCurrentRow(row);
        set.Edit();
        set.CodeFld->SetAsVariant(value);
        if (random.bounded(5) == 0) {
            // Cancel discards the edit, so expected keeps the row's earlier value.
            set.Cancel();
        } else {
            set.Post();
            expected[size_t(row)] = value;
        }
    }
    for (int row = 0; row < set.RecordCount(); ++row) {
        EXPECT_EQ(set.CodeFld->ValueAt(row).isNull(), expected[size_t(row)].isNull()) << row;
        // AsStringAt reads NULL as empty text, so the isNull check above is what separates the
        // two.
        EXPECT_EQ(set.CodeFld->AsStringAt(row), expected[size_t(row)].toString()) << row;
    }
    // The filter must find every row holding 螺3, the same count as in expected.
    set.SetFilter(QStringLiteral("Code = '螺3'"));
    set.SetFiltered(true);
    const auto same = std::count_if(expected.begin(), expected.end(), [](const QVariant &value) {
        return value.toString() == QStringLiteral("螺3");
    });
    EXPECT_EQ(set.RecordCount(), int(same));
}

} // namespace
