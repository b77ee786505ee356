// Screens of the application shell: the main window after "sa" logged in, the desktop with its
// shortcuts and stock panel, the shortcut picker, the error report, the tips, the about box and a
// help page as the browser shows it.
#include "tscreendatabase.h"
#include "tofficescreen.h"
#include "tscreenregistry.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "shell/terrorreport.h"
#include "shell/ui/taboutfrm.h"
#include "shell/ui/tbuggerfrm.h"
#include "shell/ui/tmainfrm.h"
#include "shell/ui/ttipsfrm.h"
#include "users/tcompany.h"
#include "users/ui/tpickmenufrm.h"

#include <QDir>
#include <QListWidget>
#include <QTextBrowser>
#include <QUrl>

namespace {

const TScreenRegistry MainForm("shell_main", [] {
    TScreenDatabase::Install();
    auto form = std::make_unique<TmainFrm>();
    form->SetLoginStep([](QWidget *) { return true; });
    form->LogIn();
    return std::unique_ptr<QWidget>(std::move(form));
});

// The operator's desktop: shortcuts where a warehouse clerk put them, and the stock panel over
// fasteners and consumables of a machine shop, some short, one overstocked.
void InstallDesktopData()
{
    TScreenDatabase::InstallEmptyGoods();
    const struct
    {
        int Id;
        const char *Code;
        const char *Name;
        const char *Spec;
        const char *Unit;
        double Lower;
        double Upper;
        double Stock;
    } materials[] = {
        {1, "LS-0830", "六角头螺栓", "M8×30 8.8级", "只", 2000, 10000, 860},
        {2, "LM-0800", "六角螺母", "M8 镀锌", "只", 2000, 12000, 5400},
        {3, "DQ-0800", "平垫圈", "Φ8 镀锌", "只", 3000, 15000, 1250},
        {4, "MF-3520", "O型密封圈", "35×2.65 丁腈", "个", 500, 3000, 120},
        {5, "GB-1210", "冷轧钢板", "1.2×1250×2500", "张", 40, 200, 36},
        {6, "RH-46", "液压油", "L-HM46", "升", 200, 800, 1360},
        {7, "ZC-6204", "深沟球轴承", "6204-2RS", "套", 100, 600, 240},
        {8, "DX-2515", "电缆线", "RVV 3×2.5", "米", 0, 0, 430},
        {9, "QT-0500", "切削液", "乳化型 5L", "桶", 10, 40, 55},
    };
    for (const auto &m : materials)
        Database->Execute(QStringLiteral("insert into Materials (Id, ClassId, Code, Name, S1, S5, F3, F4, Stock) "
                                         "values (:Id, '01', :Code, :Name, :S1, :S5, :F3, :F4, :Stock)"),
                          {{QStringLiteral("Id"), m.Id},
                           {QStringLiteral("Code"), QString::fromUtf8(m.Code)},
                           {QStringLiteral("Name"), QString::fromUtf8(m.Name)},
                           {QStringLiteral("S1"), QString::fromUtf8(m.Spec)},
                           {QStringLiteral("S5"), QString::fromUtf8(m.Unit)},
                           {QStringLiteral("F3"), m.Lower},
                           {QStringLiteral("F4"), m.Upper},
                           {QStringLiteral("Stock"), m.Stock}});
    Database->Execute(QStringLiteral("update operator set Menus=:Menus where LoginId='sa'"),
                      {{QStringLiteral("Menus"),
                        QStringLiteral("原料入库=24,20\r\n领料出库=124,20\r\n成品入库=224,20\r\n"
                                       "原材料=24,120\r\n产品资料(BOM)=124,120\r\n投产=24,220\r\n"
                                       "物料需求清单=124,220\r\n生产进度查询=224,220\r\n计算器=0,0")}});
}

const TScreenRegistry Desktop("shell_desktop", [] {
    InstallDesktopData();
    return TOfficeScreen::LoggedInMainWindow();
});

const TScreenRegistry PickMenu("shell_pickmenu", [] {
    InstallDesktopData();
    // The picker offers the main window's menu; the hidden window goes with it.
    auto *form = new TmainFrm;
    auto picker = std::make_unique<TPickMenuFrm>(form->MenuBar());
    form->setParent(picker.get(), Qt::Window);
    picker->MenuList()->setCurrentRow(2);
    return std::unique_ptr<QWidget>(std::move(picker));
});

const TScreenRegistry Bugger("shell_bugger", [] {
    TScreenDatabase::Install();
    CurrentCompany->CompanyName = QStringLiteral("苏州岚禾机械制造有限公司");
    const TErrorReport::TContext context{
        QStringLiteral("MaterialsInfoFrm"), QStringLiteral("edSearch"), QStringLiteral("EDatabaseError"),
        QStringLiteral("无法写入表 materials: 磁盘已满"), QDateTime(QDate(2012, 3, 16), QTime(14, 27, 5)),
        TErrorReport::OsText(QStringLiteral("Ubuntu 24.04.1 LTS"), QStringLiteral("6.8.0-45-generic"))};
    return std::unique_ptr<QWidget>(std::make_unique<TBuggerFrm>(TErrorReport::Lines(context)));
});

const TScreenRegistry Tips("shell_tips", [] {
    TScreenDatabase::Install();
    // The tip about printing designs: the longest one.
    return std::unique_ptr<QWidget>(std::make_unique<TTipsFrm>(nullptr, [](int) { return 4; }));
});

const TScreenRegistry About("shell_about", [] {
    TScreenDatabase::Install();
    return std::unique_ptr<QWidget>(std::make_unique<TaboutFrm>());
});

// The page of the material window, from the help folder of the source tree.
const TScreenRegistry HelpPage("shell_helppage", [] {
    auto browser = std::make_unique<QTextBrowser>();
    const QString folder = QStringLiteral(LANHE_SOURCE_DIR "/resources/help");
    browser->setSearchPaths({folder});
    browser->setSource(QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("MaterialsInfo.html"))));
    browser->setWindowTitle(QStringLiteral("原料 - 岚禾生产管理系统帮助"));
    browser->resize(640, 420);
    return std::unique_ptr<QWidget>(std::move(browser));
});

} // namespace
