#pragma once

#include "core/ui/tbasedlgfrm.h"
#include "masterdata/tgoodsimport.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TGoodsSet;
class TImportPages;
class TzrBillGrid;

// The import wizard "导入" of materials and products, one page at a time: "准备" (the file and
// the template), "源数据" (the sheet), "指定对应关系" (the mapping), "结果预览" (the new rows,
// editable). "完成(&N)" on the last page stores every previewed row, or none, and ends the
// wizard with Accepted; an error keeps the wizard on its page.
class TDataImporterFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    enum TPage { PreparePage, SourcePage, MappingPage, PreviewPage };

    TGoodsSet &Set() const { return m_import.Set(); }
    const TGoodsImport &Import() const { return m_import; }
    TImportPages *Pages() const { return m_pages; }
    TzrBillGrid *PreviewGrid() const { return m_preview; }
    QPushButton *PriorButton() const { return m_prior; }
    QPushButton *NextButton() const { return m_next; }
    QPushButton *CancelButton() const { return m_cancel; }
    QProgressBar *ProgressBar() const { return m_progress; }
    int Page() const;

    void NextClick();
    void PriorClick();
    // The preview's menu: one value into the current column of every selected row, and the
    // selected rows removed.
    void BatchModifyClick();
    void DeleteRowsClick();

    // Page 2 to 3: the targets with the columns of the same title chosen.
    void BuildMapping();
    // Page 3 to 4: the sheet copied into new rows; false keeps the wizard on page 3.
    bool LoadPreview();
    // Finishing: every row stored; false keeps the wizard on page 4.
    bool StoreImport();

protected:
    // Takes the set over; `templateName` is the file beside the program.
    TDataImporterFrm(QWidget *owner, TGoodsSet *set, const TGoodsImport &import, const QString &templateName);

private:
    QWidget *MakePreviewPage();
    void ShowPage(int page);
    void StartProgress(int maximum);
    void Progress(int done);

    TGoodsImport m_import;
    TImportPages *m_pages;
    QTabWidget *m_tabs;
    TzrBillGrid *m_preview;
    QProgressBar *m_progress;
    QPushButton *m_prior;
    QPushButton *m_next;
    QPushButton *m_cancel;
};
