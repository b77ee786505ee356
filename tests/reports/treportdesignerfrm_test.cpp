/*
 * Tests the designer window against a settings database, with a TRep holding two data sets, two
 * variables and a freshly created, loaded template. The window edits through its TReportDesign and
 * tracks Modified. Saving writes the template's bytes to the loaded row, which Stored reads back;
 * opening a file is an undoable step, and Save As writes only the file. Prompter answers the
 * question asked on closing. Two plain tests cover the file filter conversion and how fields and
 * variables are offered and inserted into texts.
 */
#include "tdeliverynote.h"
#include "ttestrows.h"

#include "core/tdatabase.h"
#include "reports/trep.h"
#include "reports/ui/treportdesign.h"
#include "reports/ui/treportdesignerfrm.h"
#include "reports/ui/treportfieldlist.h"
#include "reports/ui/treportpropertypanel.h"
#include "support/tsettingsdbtest.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {

class TReportDesignerFrmTest : public TSettingsDbTest
{
protected:
    void SetUp() override
    {
        TSettingsDbTest::SetUp();
        // Header becomes d0 and Lines d1, in the order handed.
        Rep.AddDataSets({&Header, &Lines});
        Rep.AddVariable("u_Company", "岚禾");
        Rep.AddVariable("u_Tel", "");
        Id = Rep.NewTemplate("送货单", 3);
        // Loading this Id makes it the row SaveToDatabase writes to.
        Rep.LoadTemplate(Id);
    }

    QByteArray Stored()
    {
        QSqlQuery query = Db().Select("select Fr3File from report where Id=:Id", {{"Id", Id}});
        // Empty both when no row exists and when the template was never saved.
        return query.next() ? query.value(0).toByteArray() : QByteArray();
    }

    TTestRows Header{{"Code", "BizDate"}, {{"MT09120001", "2009-12-01"}}};
    TTestRows Lines{{"Code", "Name"}, {{"M1", "螺栓"}}};
    TRep Rep;
    int Id = 0;
};

TEST_P(TReportDesignerFrmTest, NeverSavedTemplateOpensAsAnEmptyFirstPageAndSavesToItsRow)
{
    TReportDesignerFrm designer(&Rep);
    TReportDesign *design = designer.Design();
    EXPECT_EQ(design->Template(), TReportTemplate::Empty());
    EXPECT_FALSE(designer.Modified());

    design->AddBand(TReportBand::bkData);
    // The first data band binds to d0.
    EXPECT_EQ(design->CurrentPage().Bands.first().DataSet, "d0");
    EXPECT_TRUE(designer.Modified());
    designer.SaveToDatabase();
    EXPECT_FALSE(designer.Modified());
    EXPECT_EQ(TReportTemplate::FromBytes(Stored()), design->Template());
    // Saving also updates the template held by Rep.
    EXPECT_EQ(Rep.Template(), design->Template());
}

TEST_P(TReportDesignerFrmTest, OpenedFileIsSavedToTheSameTemplateAndSaveAsWritesTheFileOnly)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("送货单.fr3");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(TDeliveryNote::Template().ToBytes());
    }
    TReportDesignerFrm designer(&Rep);
    designer.OpenFile(file);
    EXPECT_EQ(designer.Design()->Template(), TDeliveryNote::Template());
    // Opening a file does not write to the database.
    EXPECT_TRUE(Stored().isEmpty());
    // Opening is a step like any other.
    designer.Design()->UndoStack()->undo();
    EXPECT_EQ(designer.Design()->Template(), TReportTemplate::Empty());
    designer.Design()->UndoStack()->redo();
    designer.SaveToDatabase();
    EXPECT_EQ(Stored(), TDeliveryNote::Template().ToBytes());

    designer.Design()->AddPage();
    const QString copy = folder.filePath("副本.fr3");
    designer.SaveAsFile(copy);
    QFile in(copy);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(TReportTemplate::FromBytes(in.readAll()), designer.Design()->Template());
    // The added page went into the file only; the stored bytes remain those saved earlier.
    EXPECT_EQ(Stored(), TDeliveryNote::Template().ToBytes());
}

TEST_P(TReportDesignerFrmTest, ClosingWithChangesOffersToSave)
{
    // The first close answers no and the second yes; the database is only written on yes.
    for (const bool save : {false, true}) {
        TReportDesignerFrm designer(&Rep);
        designer.Design()->AddBand(TReportBand::bkReportTitle);
        Prompter.Answers = {save};
        designer.reject();
        EXPECT_EQ(Prompter.Texts.last(), "报表已修改, 要保存到数据库吗?");
        EXPECT_EQ(Stored().isEmpty(), !save);
    }
    const int asked = int(Prompter.Texts.size());
    // An unmodified designer closes without asking, so the number of questions stays the same.
    TReportDesignerFrm unchanged(&Rep);
    unchanged.reject();
    EXPECT_EQ(Prompter.Texts.size(), asked);
}

LANHE_DB_TEST_SUITE(TReportDesignerFrmTest);

TEST(TReportDesignerFrm, FileFilterInQtForm)
{
    EXPECT_EQ(TReportDesignerFrm::QtFilter(TReportDesignerFrm::FileFilter), "Fr3文件 (*.Fr3 *.fr3 *.FR3);;所有文件 (*)");
    // Semicolons separate the patterns, and each pattern is followed by its upper-case form.
    EXPECT_EQ(TReportDesignerFrm::QtFilter("图片|*.png;*.jpg"), "图片 (*.png *.PNG *.jpg *.JPG)");
}

// What the screen hands over is offered to the texts: into the text being edited, or as a new
// text on the chosen band.
TEST(TReportDesignerFrm, FieldsAndVariablesGoIntoTexts)
{
    TTestRows lines({"Code", "Name"}, {{"M1", "螺栓"}});
    // A field with a caption is offered as "caption (name)", and one without it as its bare name.
    lines.FieldByName("Name")->SetCaption("名称");
    TRep rep;
    rep.AddDataSets({&lines});
    rep.AddVariable("u_Company", "岚禾");
    TReportDesignerFrm designer(&rep);

    QStringList offered;
    for (QTreeWidgetItemIterator it(designer.Fields()); *it; ++it)
        offered.append((*it)->text(0) + u'=' + (*it)->text(1));
    EXPECT_TRUE(offered.contains("Code=[d0.Code]"));
    EXPECT_TRUE(offered.contains("名称 (Name)=[d0.Name]"));
    EXPECT_TRUE(offered.contains("公司名称=[u_Company]"));
    EXPECT_TRUE(offered.contains("页码=[Page]"));

    TReportDesign *design = designer.Design();
    design->AddBand(TReportBand::bkReportTitle);
    design->AddBand(TReportBand::bkData);
    // With no object selected, each expression becomes a new text on the selected band, the data
    // band added last. Each new text starts where the one before ends.
    designer.InsertExpression("[d0.Code]");
    designer.InsertExpression("[d0.Name]");
    const QList<TReportObject> &row = design->CurrentPage().Bands.at(1).Objects;
    ASSERT_EQ(row.size(), 2);
    EXPECT_EQ(row.at(0).Text, "[d0.Code]");
    EXPECT_EQ(row.at(1).Text, "[d0.Name]");
    EXPECT_DOUBLE_EQ(row.at(1).Left, row.at(0).Left + row.at(0).Width);
    EXPECT_LE(row.at(0).Height, design->CurrentPage().Bands.at(1).Height);

    // The last inserted text is selected.
    EXPECT_EQ(design->Selection(), (TDesignSelection{0, 1, {1}}));

    design->SelectObjects(1, {0});
    auto *text = designer.Properties()->findChild<QPlainTextEdit *>("meText");
    text->moveCursor(QTextCursor::Start);
    // The expression goes in at the editor's cursor, here at the start.
    designer.InsertIntoText("[u_Company]");
    EXPECT_EQ(design->CurrentPage().Bands.at(1).Objects.at(0).Text, "[u_Company][d0.Code]");
    text->moveCursor(QTextCursor::End);
    // Typing in the editor changes the object at once.
    text->insertPlainText(" 号");
    EXPECT_EQ(design->CurrentPage().Bands.at(1).Objects.at(0).Text, "[u_Company][d0.Code] 号");
    // Typing is one step.
    design->UndoStack()->undo();
    EXPECT_EQ(design->CurrentPage().Bands.at(1).Objects.at(0).Text, "[d0.Code]");
    EXPECT_EQ(text->toPlainText(), "[d0.Code]");
}

} // namespace
