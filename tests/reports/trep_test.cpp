/*
 * Tests how TRep stores, opens and prepares report templates against a settings database. A
 * recording viewer stands in for the preview and the designer, so each test can check which
 * template would have been shown. The fixture helpers read back the stored row and list a group's
 * titles through TRepSet, so a test can compare what TRep returns with what is in the report
 * table. The two plain tests at the end need no database: they check how handed data sets and
 * variables become the report's sources.
 */
#include "tdeliverynote.h"
#include "trecordingviewer.h"
#include "ttestrows.h"

#include "core/eabort.h"
#include "core/tdatabase.h"
#include "reports/trep.h"
#include "reports/trepset.h"
#include "reports/treportengine.h"
#include "reports/ui/treportrenderer.h"
#include "support/tsettingsdbtest.h"

#include <QSqlQuery>

namespace {

class TRepTest : public TSettingsDbTest
{
protected:
    void SetUp() override
    {
        TSettingsDbTest::SetUp();
        // Preview and Design hand the report to this viewer, so each opening is recorded in
        // Viewer.Calls.
        Rep.SetViewer(&Viewer);
    }

    // The row of a template as stored: group, title and the bytes of its definition.
    struct TRow
    {
        bool Found = false;
        QVariant GroupId;
        QString Title;
        QByteArray File;
    };

    // When no row has this Id, Found stays false and the other fields keep their defaults, which
    // lets a test tell a deleted template from one stored with empty bytes.
    TRow Row(int id)
    {
        QSqlQuery query = Db().Select("select GrpId,Title,Fr3File from report where Id=:Id", {{"Id", id}});
        TRow row;
        if (query.next())
            row = {true, query.value(0), query.value(1).toString(), query.value(2).toByteArray()};
        return row;
    }

    // Each entry is "Id:Title" in the order TRepSet walks the group, for example "1:送货单".
    QStringList Titles(int group)
    {
        TRepSet set;
        set.OpenGroup(group);
        QStringList titles;
        for (set.First(); !set.Eof(); set.Next())
            titles.append(QString::number(set.IdField()->AsInteger()) + u':' + set.TitleField()->AsString());
        return titles;
    }

    TRecordingViewer Viewer;
    TRep Rep;
};

TEST_P(TRepTest, NewTemplatesNumberFromOneInTheirGroups)
{
    EXPECT_EQ(Rep.NewTemplate("送货单", 3), 1);
    EXPECT_EQ(Rep.NewTemplate("", 3), 2);
    // Ids come from one numbering over all groups: the first template of group 4 gets 3, not 1.
    EXPECT_EQ(Rep.NewTemplate("领料单", 4), 3);
    // Listed by title; an empty title is accepted as typed.
    EXPECT_EQ(Titles(3), QStringList({"2:", "1:送货单"}));
    EXPECT_EQ(Titles(4), QStringList({"3:领料单"}));
    EXPECT_TRUE(Titles(5).isEmpty());
    // A new template is stored without any definition bytes.
    EXPECT_TRUE(Row(1).File.isEmpty());

    // The largest Id counts, not the number of rows.
    Rep.DeleteTemplate(1);
    // After deleting Id 1, the rows with Ids 2 and 3 remain, so the next Id is 3 + 1 = 4.
    EXPECT_EQ(Rep.NewTemplate("出库单", 3), 4);
}

TEST_P(TRepTest, RenamesAndDeletesOnlyTheirTemplate)
{
    const int kept = Rep.NewTemplate("甲", 7);
    const int renamed = Rep.NewTemplate("乙", 7);
    Rep.RenameTemplate(renamed, "丙");
    EXPECT_EQ(Row(renamed).Title, "丙");
    EXPECT_EQ(Row(kept).Title, "甲");
    Rep.DeleteTemplate(renamed);
    EXPECT_FALSE(Row(renamed).Found);
    EXPECT_TRUE(Row(kept).Found);
}

TEST_P(TRepTest, TemplateNeverSavedOpensAsOneEmptyPage)
{
    const int id = Rep.NewTemplate("送货单", 3);
    Rep.SetTemplate(TDeliveryNote::Template());
    // The stored bytes are empty, so opening replaces the delivery note template set just before
    // with TReportTemplate::Empty().
    Rep.Design(id);
    ASSERT_EQ(Viewer.Calls.size(), 1);
    EXPECT_TRUE(Viewer.Calls.first().Design);
    EXPECT_EQ(Viewer.Calls.first().Id, id);
    EXPECT_EQ(Viewer.Calls.first().Template, TReportTemplate::Empty());
    EXPECT_EQ(Rep.Template().Pages.first().Name, "Page1");
    // Previewing it prints one blank page.
    EXPECT_EQ(Rep.Prepare(Rep.Template()).Pages.size(), 1);
    EXPECT_TRUE(Rep.Prepare(Rep.Template()).Pages.first().Items.isEmpty());
}

TEST_P(TRepTest, SavedTemplateReloadsAndRendersTheSamePages)
{
    // Sixty detail rows make the delivery note run past one page, which the ASSERT_GT below relies
    // on.
    TTestRows header({"Code", "Customer", "BizDate"}, {{"MT09120001", "上海岚禾机械厂", "2009-12-01"}});
    QList<QVariantList> lines;
    for (int row = 0; row < 60; ++row)
        lines.append({TDeliveryNote::LineCode(row), QStringLiteral("六角螺栓 M%1").arg(row % 20 + 3), 1, TDeliveryNote::LineFund(row),
            TDeliveryNote::LineFund(row)});
    TTestRows detail({"Code", "Name", "Qty", "Price", "Fund"}, lines,
        {TFieldKind::String, TFieldKind::String, TFieldKind::Float, TFieldKind::Float, TFieldKind::Float});
    // Both reports get the same data sets and variables, so their prepared pages can differ only
    // through the template.
    const auto job = [&](TRep &rep) {
        rep.AddDataSets({&header, &detail});
        for (const char *name : {"u_Company", "u_Tel", "u_Fax", "u_Address", "u_Zip", "u_Operator"})
            rep.AddVariable(name, QStringLiteral("岚禾"));
    };
    job(Rep);
    const int id = Rep.NewTemplate("送货单", 3);
    // SaveTemplate takes no Id: it writes to the template loaded here, so LoadTemplate must come
    // before it.
    Rep.LoadTemplate(id);
    Rep.SetTemplate(TDeliveryNote::Template());
    Rep.SaveTemplate();
    EXPECT_EQ(Row(id).File, TDeliveryNote::Template().ToBytes());

    TRep reloaded;
    job(reloaded);
    reloaded.LoadTemplate(id);
    ASSERT_EQ(reloaded.Template(), TDeliveryNote::Template());
    // One fixed time for both preparations, so date and time fields print alike.
    const QDateTime now(QDate(2009, 12, 5), QTime(9, 30));
    const TPreparedReport before = TReportEngine::Prepare(Rep.Template(), Rep.Sources(), now);
    const TPreparedReport after = TReportEngine::Prepare(reloaded.Template(), reloaded.Sources(), now);
    ASSERT_GT(before.Pages.size(), 1);
    EXPECT_EQ(after, before);
    TReportRenderer renderer;
    for (qsizetype i = 0; i < before.Pages.size(); ++i)
        EXPECT_EQ(renderer.PageImage(after.Pages.at(i), 96), renderer.PageImage(before.Pages.at(i), 96)) << "page " << i + 1;
}

TEST_P(TRepTest, TemplateDeletedMeanwhileIsInsertedAgainOnSave)
{
    const int id = Rep.NewTemplate("送货单", 3);
    Rep.LoadTemplate(id);
    Rep.SetTemplate(TDeliveryNote::Template());
    // Another workstation deletes the template while it is being designed here.
    Rep.DeleteTemplate(id);
    Rep.SaveTemplate();

    const TRow row = Row(id);
    ASSERT_TRUE(row.Found);
    EXPECT_EQ(row.File, TDeliveryNote::Template().ToBytes());
    // With its group and title, so the work is found in its print window again.
    EXPECT_EQ(row.GroupId.toInt(), 3);
    EXPECT_EQ(row.Title, "送货单");
    EXPECT_EQ(Titles(3), QStringList({"1:送货单"}));

    // Saved again, the row is updated, not doubled.
    Rep.SaveTemplate();
    // Only one template was ever created, so one row means the second save updated the row the
    // first save inserted.
    QSqlQuery count = Db().Select("select count(*) from report");
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), 1);
}

TEST_P(TRepTest, DamagedTemplateSaysWhatIsWrongAndOpensNothing)
{
    const int id = Rep.NewTemplate("送货单", 3);
    // Leaves only an XML declaration in the stored definition, which the loader refuses.
    Db().Execute("update report set Fr3File=:File where Id=:Id", {{"Id", id}}, {{"File", QByteArray("<?xml version=\"1.0\"?>")}});
    EXPECT_THROW(Rep.Preview(id), EAbort);
    EXPECT_THROW(Rep.Design(id), EAbort);
    EXPECT_TRUE(Viewer.Calls.isEmpty());
    // One message for each of the two attempts, and neither reaches the viewer.
    EXPECT_EQ(Prompter.Infos, QStringList(2, "这不是本系统的报表模板, 无法读取."));
}

LANHE_DB_TEST_SUITE(TRepTest);

TEST(TRep, HandedDataSetsAreD0AndD1InTheirOrderWithTheRowsAsShown)
{
    TTestRows header({"Code"}, {{"MI09120007"}});
    TTestRows lines({"Code", "Name"}, {{"M2", "螺母"}, {"M1", "螺栓"}, {"M3", "垫圈"}});
    // The filter drops M3 and the sort puts M1 before M2, so the rows below print in that order.
    lines.SetFilter("Code <> 'M3'");
    lines.SetFiltered(true);
    lines.SetSort("Code ASC");
    TRep rep;
    rep.AddDataSets({&header, &lines});
    EXPECT_EQ(rep.Sources().DataSetNames(), QStringList({"d0", "d1"}));
    // No caption was set, so the caption of field 1 is its name.
    EXPECT_EQ(rep.Sources().DataSet("d1")->FieldCaption(1), "Name");

    TReportTemplate report = TReportTemplate::Empty();
    TReportBand title;
    title.Kind = TReportBand::bkReportTitle;
    TReportObject code;
    code.Width = 50;
    code.Height = 5;
    code.Text = "[d0.Code]";
    title.Objects = {code};
    TReportBand rows;
    // The same object is reused with a new text; this band is bound to d1, so it prints once for
    // each row of d1.
    rows.DataSet = "d1";
    code.Text = "[d1.Code] [d1.Name]";
    rows.Objects = {code};
    report.Pages.first().Bands = {title, rows};

    const TPreparedReport prepared = rep.Prepare(report);
    QStringList texts;
    for (const TReportObject &item : prepared.Pages.first().Items)
        texts.append(item.Text);
    EXPECT_EQ(texts, QStringList({"MI09120007", "M1 螺栓", "M2 螺母"}));
}

TEST(TRep, VariablesKeepTheirOrderAndEmptyValuesPrintAsASpace)
{
    TRep rep;
    rep.AddVariable("u_Company", "岚禾");
    // The entry with an empty name is dropped; the empty value of u_Tel becomes " ", and an
    // unknown name such as u_Fax comes back as itself.
    rep.AddVariable("", "ignored");
    rep.AddVariable("u_Tel", "");
    const QList<QPair<QString, QString>> expected = {{"u_Company", "岚禾"}, {"u_Tel", " "}};
    EXPECT_EQ(rep.Sources().Variables(), expected);
    EXPECT_EQ(rep.Sources().UserField("u_Tel"), " ");
    EXPECT_EQ(rep.Sources().UserField("u_Fax"), "u_Fax");
}

} // namespace
