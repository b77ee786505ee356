#pragma once

#include "core/tworkbook.h"

#include <QObject>
#include <QStringList>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QWidget;
class TSheetModel;

// The first three pages of every spreadsheet import, as their dialog arranges them: the file
// (with the template to copy), the sheet shown as it will be read, and the mapping of the
// import's target fields to the sheet's column titles.
class TImportPages : public QObject
{
    Q_OBJECT

public:
    // `templatePath` is shown for the operator to open; it may be empty.
    TImportPages(const QString &templatePath, QWidget *dialog);
    ~TImportPages() override;

    QWidget *FilePage() const { return m_filePage; }
    QWidget *SheetPage() const { return m_sheetPage; }
    QWidget *MappingPage() const { return m_mappingPage; }

    QLineEdit *FileEdit() const { return m_file; }
    QPushButton *BrowseButton() const { return m_browse; }
    QLineEdit *TemplateEdit() const { return m_template; }
    QPushButton *OpenTemplateButton() const { return m_openTemplate; }
    QComboBox *SheetBox() const { return m_sheets; }
    QTableView *SheetGrid() const { return m_sheetGrid; }
    QTableWidget *MappingList() const { return m_mapping; }
    // The drop-down of a target's source column.
    QComboBox *SourceBox(int target) const;

    // Leaving the file page: a missing file is named in a warning and keeps the focus in the
    // file box; a file that cannot be read says why. Otherwise the sheets are listed, the first
    // is read and shown, and the answer is true.
    bool OpenFile();
    // Reads and shows the sheet of that name; false when it cannot be read (said why).
    bool ChooseSheet(const QString &name);
    // Lets the workbook go, so that another program may write the file.
    void CloseWorkbook();
    // Closes the workbook and opens the template with the desktop's program.
    void OpenTemplate();

    // One row per target with `matched` preselected (an empty text for none).
    void ShowMapping(const QStringList &targets, const QStringList &matched);
    void ClearMapping();
    // The chosen source title per target, an empty text where none is chosen.
    QStringList Sources() const;

    const TSheetTable &Sheet() const;

private:
    void Browse();
    QWidget *MakeFilePage(const QString &templatePath);
    QWidget *MakeSheetPage();
    QWidget *MakeMappingPage();

    QWidget *m_dialog;
    QLineEdit *m_file;
    QPushButton *m_browse;
    QLineEdit *m_template;
    QPushButton *m_openTemplate;
    QComboBox *m_sheets;
    QTableView *m_sheetGrid;
    TSheetModel *m_sheetModel;
    QTableWidget *m_mapping;
    QWidget *m_filePage;
    QWidget *m_sheetPage;
    QWidget *m_mappingPage;
    std::unique_ptr<TWorkbook> m_workbook;
};
