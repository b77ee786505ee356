/*
 * Drives the upgrade-script dialog TDBUpgradeFrm on its edit page and its run page against a fresh
 * schema database. Each test seeds the upgrade table and clicks buttons with QTest while the
 * fixture's Prompter answers input prompts from its Inputs list in order. Stored then compares the
 * table with what the dialog was expected to write. The edit page keeps every change on screen
 * until accept, which saves them all together or none of them. The run page picks a script, backs
 * up and upgrades, and can open the editor modally, which TModalSteps steps through.
 */
#include "core/tdatabase.h"
#include "schema/treadyupgradescript.h"
#include "schema/tupgradeset.h"
#include "schema/ui/tdbupgradefrm.h"
#include "support/tmodalsteps.h"
#include "support/tschemadbtest.h"
#include "support/ttesthome.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A new database holds one script, the ready one that carries the old tables (Id 1).
class TDBUpgradeFrmTest : public TSchemaDbTest
{
protected:
    // Each row as Id|Version|SqlText in Id order, so a single list comparison covers numbering,
    // names and scripts together.
    QStringList Stored()
    {
        QStringList rows;
        QSqlQuery query = Db().Select("select Id, Version, SqlText from upgrade order by Id");
        while (query.next()) {
            rows << QStringLiteral("%1|%2|%3").arg(query.value(0).toString(), query.value(1).toString(),
                                                   query.value(2).toString());
        }
        return rows;
    }
    static QStringList Listed(const QListWidget *list)
    {
        QStringList labels;
        for (int i = 0; i < list->count(); ++i)
            labels << list->item(i)->text();
        return labels;
    }
    // Selecting all and inserting replaces the whole script, as typing over a selection would.
    static void Type(QPlainTextEdit *editor, const QString &text)
    {
        editor->setFocus();
        editor->selectAll();
        editor->insertPlainText(text);
    }

    TTestHome Home;
};

TEST_P(TDBUpgradeFrmTest, TheEditorSavesAdditionsRenamesDeletionsAndScriptsAtOnce)
{
    // A second script beside the ready one with Id 1, so the list opens with two versions.
    Db().Execute("insert into upgrade(Id,Version,SqlText)values(2,'V2.1','lanhe')");
    const QString ready = TReadyUpgradeScript::Version();
    TDBUpgradeFrm editor(Db(), TDBUpgradeFrm::EditPage);
    EXPECT_EQ(editor.windowTitle(), "升级配置");
    EXPECT_EQ(Listed(editor.VersionList()), QStringList({ready, "V2.1"}));
    // The first version is selected on opening and its script is shown.
    EXPECT_EQ(editor.VersionList()->currentItem()->text(), ready);
    EXPECT_TRUE(editor.ScriptEditor()->toPlainText().startsWith(TReadyUpgradeScript::OldFileName()));

    // Answers to the next three prompts, used in order: the first add, the rename, then the second
    // add.
    Prompter.Inputs = {"V3.0 岚禾", "V2.1 正式版", "临时"};
    QTest::mouseClick(editor.AddVersionButton(), Qt::LeftButton);
    EXPECT_EQ(editor.VersionList()->currentItem()->text(), "V3.0 岚禾");
    // A new version starts with an empty script, so Test stays disabled until text is typed.
    EXPECT_FALSE(editor.TestButton()->isEnabled()) << "an empty script has nothing to test";
    Type(editor.ScriptEditor(), "lanhe\nupdate Company set CompanyName='岚禾机械'");
    EXPECT_TRUE(editor.TestButton()->isEnabled());

    editor.SelectVersion("V2.1");
    EXPECT_EQ(editor.ScriptEditor()->toPlainText(), "lanhe");
    QTest::mouseClick(editor.RenameVersionButton(), Qt::LeftButton);
    // Rename offers the current name as the preset and takes the next input as the new name.
    EXPECT_EQ(Prompter.Presets.last(), "V2.1");
    QTest::mouseClick(editor.AddVersionButton(), Qt::LeftButton);
    // The version added with the third input is deleted at once, so it never reaches the table.
    QTest::mouseClick(editor.DeleteVersionButton(), Qt::LeftButton);
    editor.SelectVersion(ready);
    QTest::mouseClick(editor.DeleteVersionButton(), Qt::LeftButton);
    EXPECT_EQ(Listed(editor.VersionList()), QStringList({"V2.1 正式版", "V3.0 岚禾"}));
    EXPECT_EQ(Prompter.Texts.mid(0, 3), QStringList({"新增: 版本代号 ", "重命名: 版本代号 ", "新增: 版本代号 "}));

    editor.accept();
    EXPECT_EQ(Prompter.LastInfo(), "保存成功");
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    // Everything is saved in one go: V2.1 keeps Id 2 under its new name, the added version gets Id
    // 3, and the deleted ready script's row with Id 1 is gone.
    EXPECT_EQ(Stored(), QStringList({"2|V2.1 正式版|lanhe", "3|V3.0 岚禾|lanhe\nupdate Company set CompanyName='岚禾机械'"}));
}

TEST_P(TDBUpgradeFrmTest, ARowThatCannotBeSavedIsReportedAndNothingIsSaved)
{
    Db().Execute("insert into upgrade(Id,Version,SqlText)values(2,'V2.1','lanhe')");
    const QStringList before = Stored();
    TDBUpgradeFrm editor(Db(), TDBUpgradeFrm::EditPage);
    // A rename written before the failing row, which the rollback must take back.
    Prompter.Inputs = {"旧版", "V3.0"};
    QTest::mouseClick(editor.RenameVersionButton(), Qt::LeftButton);
    editor.SelectVersion("V2.1");
    // Another workstation deletes the script meanwhile.
    Db().Execute("delete from upgrade where Id=2");
    Type(editor.ScriptEditor(), "lanhe\n//改过");
    QTest::mouseClick(editor.AddVersionButton(), Qt::LeftButton);
    editor.accept();
    EXPECT_EQ(Prompter.LastInfo(), "版本 V2.1 的升级脚本已被其他用户修改或删除, 全部没有保存.\r\n请关闭后重新打开再修改.");
    EXPECT_FALSE(Prompter.Infos.contains("保存成功"));
    EXPECT_NE(editor.result(), QDialog::Accepted);
    // Only the ready script's original row remains: the rename written before the failing row was
    // rolled back, and the deleted row stays deleted.
    EXPECT_EQ(Stored(), before.mid(0, 1));
    // The edits stay on screen for another try.
    EXPECT_EQ(Listed(editor.VersionList()), QStringList({"旧版", "V2.1", "V3.0"}));
    editor.SelectVersion("V2.1");
    EXPECT_EQ(editor.ScriptEditor()->toPlainText(), "lanhe\n//改过");
}

TEST_P(TDBUpgradeFrmTest, TestingAScriptLeavesTheDatabaseAsItWas)
{
    const QStringList before = Stored();
    TDBUpgradeFrm editor(Db(), TDBUpgradeFrm::EditPage);
    Prompter.Inputs = {"清空"};
    QTest::mouseClick(editor.AddVersionButton(), Qt::LeftButton);
    // A script that empties the upgrade table and then prints a message line; testing it must roll
    // all of it back.
    Type(editor.ScriptEditor(), "lanhe\ndelete from upgrade\nmsg:已删除");
    QTest::mouseClick(editor.TestButton(), Qt::LeftButton);
    // Texts[0] is the add prompt; the test run's output follows, each line starting with CRLF.
    EXPECT_EQ(Prompter.Texts.mid(1), QStringList({"\r\n已删除", "\r\nOK! 测试成功!!!"}));
    EXPECT_EQ(Stored(), before);

    Type(editor.ScriptEditor(), "lanhe\ndelete from nothere");
    QTest::mouseClick(editor.TestButton(), Qt::LeftButton);
    // A failing statement is reported under the failure heading and leaves the table as it was,
    // too.
    EXPECT_TRUE(Prompter.Texts.last().startsWith("\r\n对不起! 数据库升级失败.详细如下:\r\n"));
    EXPECT_EQ(Stored(), before);
}

TEST_P(TDBUpgradeFrmTest, TheRunPageUpgradesWithTheChosenScriptAndHidesTheEditorBehindThePicture)
{
    Db().Execute("insert into upgrade(Id,Version,SqlText)values(2,'V2.1',:SqlText)",
                 {{"SqlText", "lanhe\nupdate Company set CompanyName='岚禾机械' where Id=1"}});
    // A script that fails, used to show that a failed upgrade does not accept the dialog.
    Db().Execute("insert into upgrade(Id,Version,SqlText)values(3,'坏脚本','lanhe\ndelete from nothere')");
    TDBUpgradeFrm dialog(Db(), TDBUpgradeFrm::RunPage);
    EXPECT_EQ(dialog.windowTitle(), "数据升级");
    EXPECT_EQ(dialog.VersionBox()->count(), 3);
    // OK starts disabled.
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_NE(dialog.findChild<QLabel *>(), nullptr);

    // The setup button stays hidden until the picture has been double-clicked three times.
    for (int click = 1; click <= 3; ++click) {
        EXPECT_FALSE(dialog.SetupButton()->isVisibleTo(&dialog)) << click;
        QTest::mouseDClick(dialog.Picture(), Qt::LeftButton);
    }
    EXPECT_TRUE(dialog.SetupButton()->isVisibleTo(&dialog));
    dialog.SelectVersion("V2.1");
    Prompter.Inputs = {"V4.0"};
    // TModalSteps runs this step on the editor once it is shown modally from the setup button; the
    // editor opens maximised with the run page's chosen version selected.
    TModalSteps<TDBUpgradeFrm> steps({[](TDBUpgradeFrm &editor) {
        EXPECT_EQ(editor.windowTitle(), "升级配置");
        EXPECT_TRUE(editor.isMaximized());
        EXPECT_EQ(editor.VersionList()->currentItem()->text(), "V2.1");
        QTest::mouseClick(editor.AddVersionButton(), Qt::LeftButton);
        editor.ScriptEditor()->insertPlainText("lanhe");
        editor.accept();
    }});
    QTest::mouseClick(dialog.SetupButton(), Qt::LeftButton);
    EXPECT_EQ(steps.Shown(), 1);
    // After the editor closes, the list is reloaded with the added V4.0, and the earlier choice
    // stays selected.
    EXPECT_EQ(dialog.VersionBox()->count(), 4);
    EXPECT_EQ(dialog.VersionBox()->currentText(), "V2.1");

    dialog.SelectVersion("坏脚本");
    dialog.accept();
    // The failing script leaves Upgraded false and the dialog not accepted.
    EXPECT_FALSE(dialog.Upgraded());
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    dialog.SelectVersion("V2.1");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(Prompter.Texts.last(), "\r\n恭喜! 数据库升级成功,软件将重新启动!");
    EXPECT_TRUE(dialog.Upgraded());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    QSqlQuery company = Db().Select("select CompanyName from Company where Id=1");
    ASSERT_TRUE(company.next());
    EXPECT_EQ(company.value(0).toString(), "岚禾机械");
    // A file matching *upgrade.bak in the home folder shows a backup was taken before the upgrade
    // ran.
    EXPECT_FALSE(QDir(Home.FilePath(".")).entryList({"*upgrade.bak"}).isEmpty()) << "a backup comes first";
}

LANHE_DB_TEST_SUITE(TDBUpgradeFrmTest);

} // namespace
