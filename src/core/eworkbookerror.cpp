/*
 * Builds the operator's message from the file, shown with native separators, and a reason; Broken
 * and Encrypted supply the two fixed reasons.
 */
#include "core/eworkbookerror.h"

#include <QDir>

EWorkbookError::EWorkbookError(const QString &path, const QString &reason)
    : EError(QStringLiteral("无法读取文件 %1: %2").arg(QDir::toNativeSeparators(path), reason))
{
}

EWorkbookError EWorkbookError::Broken(const QString &path)
{
    return EWorkbookError(path, QStringLiteral("文件已损坏或不是有效的 Excel 工作簿."));
}

EWorkbookError EWorkbookError::Encrypted(const QString &path)
{
    return EWorkbookError(path, QStringLiteral("工作簿设有打开密码. 请在 Excel 中取消密码并保存后再导入."));
}
