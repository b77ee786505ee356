#pragma once

#include "core/ui/tadlgfrm.h"

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QTreeView;

// "选择目录": a drive list, the folder tree of the chosen drive and the chosen folder.
class TDirPickerFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TDirPickerFrm(QWidget *owner = nullptr);

    // Starts on `folder` (where it can when that is no folder); answers the chosen folder, or
    // `folder` unchanged when cancelled.
    static QString Execute(const QString &folder, QWidget *owner = nullptr);

    QString Folder() const;
    void SetFolder(const QString &folder);

private:
    QComboBox *m_drives;
    QTreeView *m_tree;
    QFileSystemModel *m_model;
    QLineEdit *m_chosen;
};
