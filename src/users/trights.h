#pragma once

#include "core/trightscheck.h"

#include <QList>
#include <QString>

// The rights an operator may be granted, in the order the properties dialog lists them, which is
// also the order of the codes in a stored rights string. "操作员及权限管理" has six digits, 100001.
class TRights
{
public:
    struct TRight
    {
        int Code;
        QString Caption;
    };

    // The codes, by what they allow; commands check these names.
    static constexpr int MaterialClasses = 1;
    static constexpr int AddMaterial = 2;
    static constexpr int EditMaterial = 3;
    static constexpr int SeeMaterialPrices = 15;
    static constexpr int ProductClasses = 4;
    static constexpr int AddProduct = 5;
    static constexpr int EditProduct = 6;
    static constexpr int ExportBom = 14;
    static constexpr int AddOrder = 7;
    static constexpr int EditOrder = 8;
    static constexpr int MaterialReceipts = 9;
    static constexpr int MaterialIssues = 10;
    static constexpr int ProductReceipts = 11;
    static constexpr int ClearData = 12;
    static constexpr int Options = 13;
    static constexpr int CompanyInfo = 10000;
    static constexpr int Operators = 100001;
    static constexpr int Print = 10002;
    static constexpr int DesignReports = 10003;
    static constexpr int DataExport = TRightsCheck::DataExport;
    static constexpr int ColumnChoice = TRightsCheck::ColumnChoice;
    static constexpr int ColumnStyleSave = TRightsCheck::ColumnStyleSave;
    static constexpr int BackupSettings = 10005;
    static constexpr int ToolsMenu = 10007;

    // The business rights followed by the system rights.
    static const QList<TRight> &All();
};
