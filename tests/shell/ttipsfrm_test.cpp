/*
 * Tests the daily tip dialog and the About dialog. The tip dialog gets its random index from a
 * seeded generator, so the run repeats exactly, and it saves its show-at-startup choice at once to
 * the settings read through TKeyValue2. The About fixture swaps the shell opener for one that
 * records URLs in Opened and puts the old opener back in TearDown, so clicking a link opens
 * nothing.
 */
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ui/tshellopen.h"
#include "shell/ui/taboutfrm.h"
#include "shell/ui/ttipsfrm.h"
#include "support/tmodalsteps.h"
#include "support/tsettingsdbtest.h"
#include "support/ttesthome.h"
#include "users/tcompany.h"
#include "users/tkeyvalue2.h"
#include "users/ui/tcompanyinfofrm.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QTextEdit>

namespace {

class TTipsFrmTest : public TSettingsDbTest
{
};

TEST_P(TTipsFrmTest, EveryTipComesUpAndTheStartupChoiceIsStoredAtOnce)
{
    QRandomGenerator seeded(7);
    // The callback gets the tip count and returns an index from 0 to count minus 1; seed 7 makes
    // the sequence fixed.
    TTipsFrm dialog(nullptr, [&seeded](int count) { return int(seeded.bounded(count)); });
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "每日一贴");
    EXPECT_FALSE(dialog.StartupBox()->isChecked()) << "no stored choice yet";
    EXPECT_TRUE(dialog.findChild<QTextEdit *>("mmTip")->toPlainText().startsWith("\n\n"));
    ASSERT_EQ(TTipsFrm::Tips().size(), 7);

    // Both buttons draw a new tip; with this seed all seven come up.
    QSet<QString> seen;
    // Sixty clicks alternate Next on even counts and Prior on odd ones, and the tip shown before
    // the first click is counted too.
    for (int click = 0; click < 60; ++click) {
        seen << dialog.CurrentTip();
        QTest::mouseClick(click % 2 ? dialog.PriorButton() : dialog.NextButton(), Qt::LeftButton);
    }
    const QStringList tips = TTipsFrm::Tips();
    EXPECT_EQ(seen, QSet<QString>(tips.cbegin(), tips.cend()));

    // The click is stored at once: another reader of the settings sees it, and so does the
    // dialog of the next start.
    dialog.StartupBox()->click();
    EXPECT_TRUE(TKeyValue2().DailyTipPrompt());
    // A new dialog reads the stored choice when constructed, so it shows the box checked.
    EXPECT_TRUE(TTipsFrm().StartupBox()->isChecked());
    dialog.StartupBox()->click();
    EXPECT_FALSE(TKeyValue2().DailyTipPrompt());
    EXPECT_TRUE(Prompter.Texts.isEmpty());
}

LANHE_DB_TEST_SUITE(TTipsFrmTest);

class TaboutFrmTest : public TSettingsDbTest
{
protected:
    void SetUp() override
    {
        TSettingsDbTest::SetUp();
        // SetOpener returns the opener it replaces, which TearDown restores.
        m_previousOpener = TShellOpen::SetOpener([this](const QUrl &url) { Opened << url; });
    }
    void TearDown() override
    {
        TShellOpen::SetOpener(m_previousOpener);
        TSettingsDbTest::TearDown();
    }

    TTestHome Home;
    QList<QUrl> Opened;

private:
    TShellOpen::TOpener m_previousOpener;
};

TEST_P(TaboutFrmTest, ShowsTheProductAndOpensItsLinks)
{
    TaboutFrm dialog;
    EXPECT_EQ(dialog.windowTitle(), "关于...");
    auto *rows = dialog.findChild<QFormLayout *>();
    ASSERT_NE(rows, nullptr);
    QStringList shown;
    QList<QLabel *> values;
    for (int row = 0; row < rows->rowCount(); ++row) {
        auto *label = qobject_cast<QLabel *>(rows->itemAt(row, QFormLayout::LabelRole)->widget());
        auto *value = qobject_cast<QLabel *>(rows->itemAt(row, QFormLayout::FieldRole)->widget());
        // Each row pairs a caption label with a value label, so row 0 reads "产品名称:" followed by
        // AppTitle.
        shown << label->text() + value->text();
        values << value;
    }
    // Both paths are cleaned and given native separators, so they compare equal whatever form the
    // file URL takes.
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(Home.FilePath(".")));
    ASSERT_EQ(shown.size(), 8);
    EXPECT_EQ(shown[0], "产品名称:" + AppTitle);
    EXPECT_EQ(shown[1], "产品版本:" + AppVersion + " " + AppBuild);
    EXPECT_EQ(shown[2], "产品代码:" + AppCode);
    EXPECT_TRUE(shown[3].startsWith("官方网站:<a href=")) << shown[3].toStdString();
    EXPECT_TRUE(shown[6].startsWith("安装路径:<a href=")) << shown[6].toStdString();
    EXPECT_EQ(shown[7], "数据地址:" + Database->DataSource());

    for (int row : {3, 4, 5, 6})
        emit values[row]->linkActivated(values[row]->text().section('"', 1, 1));
    ASSERT_EQ(Opened.size(), 4);
    EXPECT_EQ(Opened[0], QUrl(AppWebSite));
    // Fully decoding the URL lets the Chinese subject compare unescaped.
    EXPECT_EQ(Opened[1].toString(QUrl::FullyDecoded), "mailto:" + AppSupportEmail + "?subject=关于技术问题");
    EXPECT_EQ(Opened[2].toString(QUrl::FullyDecoded), "mailto:" + TaboutFrm::SalesEmail + "?subject=关于销售");
    EXPECT_EQ(QDir::toNativeSeparators(QDir::cleanPath(Opened[3].toLocalFile())), folder);
}

TEST_P(TaboutFrmTest, UserInformationShowsTheCompanyReadOnly)
{
    CurrentCompany->CompanyName = QStringLiteral("岚禾机械");
    TaboutFrm dialog;
    TModalSteps<TCompanyInfoFrm> steps({[](TCompanyInfoFrm &company) {
        EXPECT_EQ(company.CompanyName(), "岚禾机械");
        // Opened from About, the company dialog is read-only: OK is disabled.
        EXPECT_FALSE(company.OkButton()->isEnabled());
        company.reject();
    }});
    QTest::mouseClick(dialog.UserInfoButton(), Qt::LeftButton);
    EXPECT_EQ(steps.Shown(), 1);
    EXPECT_EQ(dialog.OkButton()->text(), "确定");
}

LANHE_DB_TEST_SUITE(TaboutFrmTest);

} // namespace
