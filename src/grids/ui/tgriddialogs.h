#pragma once

#include <QString>
#include <vector>

class QWidget;
class TDataSet;
class TField;
class TzrCustomGrid;

// What the grid commands ask of the operator and the desktop through windows of their own: the
// file an export writes, opening that file afterwards, and the dialogs of the sort, column,
// filter, export and batch update commands. The program runs on the standard ones (the Qt file
// dialog, the system's grid dialogs and the desktop's default programs) unless others are
// installed; tests install their own.
class TGridDialogs
{
public:
    virtual ~TGridDialogs() = default;

    // A file to write, chosen in a save dialog with the name filter ("网页文件(*.htm *.html)")
    // and the extension added to a name typed without one; empty when cancelled.
    virtual QString SaveFileName(QWidget *parent, const QString &filter, const QString &defaultSuffix);
    // Opens the file with the desktop's default program for its kind.
    virtual void OpenFile(const QString &path);
    // The sort dialog over the data set's fields, starting from `sortText`; true on OK with the
    // chosen order in `sortText`.
    virtual bool ChooseSort(QWidget *parent, TDataSet *dataSet, QString &sortText);
    // The column dialog over the grid's columns, shown modal; it applies the choice itself.
    virtual void ChooseColumns(TzrCustomGrid *grid);
    // The filter dialog on the data set.
    virtual void ChooseFilter(QWidget *parent, TDataSet *dataSet);
    // The export dialog for an open data set, shown modal.
    virtual void Export(QWidget *parent, TDataSet *dataSet);
    // The batch update dialog over the fields offered; true on OK with the chosen field and the
    // value as typed.
    virtual bool ChooseBatchUpdate(QWidget *parent, const std::vector<TField *> &fields, TField *&field,
                                   QString &value);

    static TGridDialogs *Current();
    // Installs `dialogs` and returns the ones it replaces; the caller keeps ownership. Null
    // brings back the standard ones.
    static TGridDialogs *SetCurrent(TGridDialogs *dialogs);
};
