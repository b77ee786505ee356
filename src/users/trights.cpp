/*
 * Lists every right with its caption, in the order the properties dialog shows them and a stored
 * rights string holds their codes. That order is not the numeric order of the codes.
 */
#include "users/trights.h"

const QList<TRights::TRight> &TRights::All()
{
    // Built on the first call and shared by every caller; the returned reference stays valid for
    // the rest of the run. A new right needs both a constant in the header and an entry here, at
    // the place where it should appear.
    static const QList<TRight> rights = {
        {MaterialClasses, QStringLiteral("物料分类")},
        {AddMaterial, QStringLiteral("物料添加")},
        {EditMaterial, QStringLiteral("物料修改")},
        {SeeMaterialPrices, QStringLiteral("物料价格查看")},
        {ProductClasses, QStringLiteral("产品分类")},
        {AddProduct, QStringLiteral("产品添加")},
        {EditProduct, QStringLiteral("产品修改")},
        {ExportBom, QStringLiteral("BOM导出")},
        {AddOrder, QStringLiteral("投产添加")},
        {EditOrder, QStringLiteral("投产修改")},
        {MaterialReceipts, QStringLiteral("原料入库")},
        {MaterialIssues, QStringLiteral("领料出库")},
        {ProductReceipts, QStringLiteral("产品入库")},
        {ClearData, QStringLiteral("清除数据")},
        {Options, QStringLiteral("选项")},
        {CompanyInfo, QStringLiteral("公司信息设置")},
        {Operators, QStringLiteral("操作员及权限管理")},
        {Print, QStringLiteral("打印")},
        {DesignReports, QStringLiteral("打印设计")},
        {DataExport, QStringLiteral("数据导出")},
        {ColumnChoice, QStringLiteral("列选择")},
        {ColumnStyleSave, QStringLiteral("列样式保存")},
        {BackupSettings, QStringLiteral("备份设置")},
        {ToolsMenu, QStringLiteral("工具菜单设置")},
    };
    return rights;
}
