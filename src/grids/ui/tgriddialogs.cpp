/*
 * Implements the standard grid dialogs and keeps the set that is installed behind Current and
 * SetCurrent. Each method opens its dialog modal on the stack and copies results back to the
 * caller only on OK.
 */
#include "grids/ui/tgriddialogs.h"

#include "grids/ui/tbatchupdatefrm.h"
#include "grids/ui/tdataexporterfrm.h"
#include "grids/ui/tfltrdlgfrm.h"
#include "grids/ui/tsortfrm.h"
#include "grids/ui/txvisiblefrm.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace {

TGridDialogs g_standard;
// Starts on the standard set; SetCurrent never lets this become null.
TGridDialogs *g_current = &g_standard;

} // namespace

QString TGridDialogs::SaveFileName(QWidget *parent, const QString &filter, const QString &defaultSuffix)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(defaultSuffix);
    // A cancelled dialog, or one with no file chosen, gives an empty text.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void TGridDialogs::OpenFile(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool TGridDialogs::ChooseSort(QWidget *parent, TDataSet *dataSet, QString &sortText)
{
    TSortFrm dialog(dataSet, parent);
    dialog.SetSortString(sortText);
    // On cancel, `sortText` keeps what the caller passed in.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    sortText = dialog.SortString();
    return true;
}

void TGridDialogs::ChooseColumns(TzrCustomGrid *grid)
{
    TxVisibleFrm dialog(grid);
    dialog.exec();
}

void TGridDialogs::ChooseFilter(QWidget *parent, TDataSet *dataSet)
{
    TFltrDlgFrm dialog(dataSet, parent);
    dialog.exec();
}

void TGridDialogs::Export(QWidget *parent, TDataSet *dataSet)
{
    TDataExporterFrm dialog(dataSet, parent);
    dialog.exec();
}

bool TGridDialogs::ChooseBatchUpdate(QWidget *parent, const std::vector<TField *> &fields, TField *&field,
                                     QString &value)
{
    TBatchUpdateFrm dialog(parent);
    dialog.SetItems(fields);
    // On cancel, `field` and `value` are left as the caller passed them.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    field = dialog.ChosenField();
    value = dialog.Value();
    return true;
}

TGridDialogs *TGridDialogs::Current()
{
    return g_current;
}

TGridDialogs *TGridDialogs::SetCurrent(TGridDialogs *dialogs)
{
    TGridDialogs *previous = g_current;
    // E.g. installing a test set returns the standard one, and passing that back, or null,
    // restores it.
    g_current = dialogs ? dialogs : &g_standard;
    return previous;
}
