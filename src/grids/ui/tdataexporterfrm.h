#pragma once

#include "core/ui/tbasedlgfrm.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class TDataSet;

// The export dialog "导出...": on page 1 ("选择数据列") the operator chooses which fields go
// out and in which order, on page 2 ("输出") the format and the file. "确定(&N)" on the last
// page checks the choices, writes the rows the data set shows (in their order, within its
// filter), reports their number and offers to open the file.
class TDataExporterFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    // The data set must outlive the dialog.
    explicit TDataExporterFrm(TDataSet *dataSet, QWidget *owner = nullptr);

    // The captions of the chosen fields, one per line, in their order. Setting it chooses, for
    // each line in turn, the first available field of that caption.
    QString SelectedFields() const;
    void SetSelectedFields(const QString &captions);

    QListWidget *AvailableList() const { return m_available; }
    QListWidget *ChosenList() const { return m_chosen; }
    QPushButton *ChooseButton() const { return m_choose; }
    QPushButton *GiveBackButton() const { return m_giveBack; }
    QPushButton *UpButton() const { return m_up; }
    QPushButton *DownButton() const { return m_down; }
    QComboBox *FormatBox() const { return m_format; }
    QLineEdit *FileEdit() const { return m_file; }
    QPushButton *BrowseButton() const { return m_browse; }
    QPushButton *PriorButton() const { return m_prior; }
    QPushButton *NextButton() const { return m_next; }
    QPushButton *CancelButton() const { return m_cancel; }
    // The page shown: 0 or 1.
    int Page() const;

    void Choose();
    void GiveBack();
    // Swaps the chosen entry with its neighbour above (-1) or below (1).
    void MoveChosen(int step);
    void NextClick();
    void PriorClick();

private:
    QWidget *ColumnsPage();
    QWidget *OutputPage();
    // Moves the selected entry of `from` to the end of `to`; the selection in `from` stays at
    // its place, or the one before when the last entry went.
    static void MoveSelected(QListWidget *from, QListWidget *to);
    void UpdateButtons();
    void FormatChosen(int index);
    void Browse();
    void Finish();

    TDataSet *m_dataSet;
    QStackedWidget *m_pages;
    QListWidget *m_available;
    QListWidget *m_chosen;
    QPushButton *m_choose;
    QPushButton *m_giveBack;
    QPushButton *m_up;
    QPushButton *m_down;
    QComboBox *m_format;
    QLineEdit *m_file;
    QPushButton *m_browse;
    QPushButton *m_prior;
    QPushButton *m_next;
    QPushButton *m_cancel;
};
