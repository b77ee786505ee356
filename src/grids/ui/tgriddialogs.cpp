#include "grids/ui/tgriddialogs.h"

#include "grids/ui/tbatchupdatefrm.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace {

TGridDialogs g_standard;
TGridDialogs *g_current = &g_standard;

} // namespace

QString TGridDialogs::SaveFileName(QWidget *parent, const QString &filter, const QString &defaultSuffix)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void TGridDialogs::OpenFile(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool TGridDialogs::ChooseSort(QWidget *, TDataSet *, QString &)
{
    return false;
}

void TGridDialogs::ChooseColumns(TzrCustomGrid *) {}

void TGridDialogs::ChooseFilter(QWidget *, TDataSet *) {}

void TGridDialogs::Export(QWidget *, TDataSet *) {}

bool TGridDialogs::ChooseBatchUpdate(QWidget *parent, const std::vector<TField *> &fields, TField *&field,
                                     QString &value)
{
    TBatchUpdateFrm dialog(parent);
    dialog.SetItems(fields);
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
    g_current = dialogs ? dialogs : &g_standard;
    return previous;
}
