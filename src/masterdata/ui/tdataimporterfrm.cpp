/*
 * Runs a four-page goods import. TImportPages supplies the file, sheet and mapping pages, and this
 * form adds a preview grid bound to the import's goods set. The tab widget shows only the current
 * page. NextClick does each page's work first and advances only when it succeeds; PriorClick just
 * steps back one page. TGoodsImport converts and stores the rows, reporting progress through
 * callbacks into a bar beside the buttons, while the preview's menu lets the operator change or
 * drop many rows before they are stored.
 */
#include "masterdata/ui/tdataimporterfrm.h"

#include "core/econverterror.h"
#include "core/tapppaths.h"
#include "core/tprompter.h"
#include "core/ui/twaitcursor.h"
#include "grids/tbatchupdate.h"
#include "grids/ui/timportpages.h"
#include "grids/ui/tzrbillgrid.h"
#include "grids/ui/tzrpopupmenu.h"
#include "masterdata/tgoodsset.h"

#include <QDir>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSignalBlocker>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QLabel *Note(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

TDataImporterFrm::TDataImporterFrm(QWidget *owner, TGoodsSet *set, const TGoodsImport &import,
                                   const QString &templateName)
    : TBaseDlgFrm(owner, CentreOnOwner), m_import(import),
      m_pages(new TImportPages(QDir::toNativeSeparators(TAppPaths::File(templateName)), this)),
      m_tabs(new QTabWidget(Body())), m_preview(new TzrBillGrid), m_progress(new QProgressBar),
      m_prior(AddButton(QStringLiteral("上一步(&P)"), [this] { PriorClick(); })),
      m_next(AddButton(QStringLiteral("下一步(&N)"), [this] { NextClick(); })),
      m_cancel(AddButton(QStringLiteral("取消"), [this] { reject(); }))
{
    // The dialog becomes the set's parent and so deletes it; the form reaches the set through
    // m_import's Set().
    set->setParent(this);
    setWindowTitle(QStringLiteral("导入"));
    AddButton(QStringLiteral("帮助"), [this] { ShowHelp(); });
    m_progress->setVisible(false);
    m_progress->setTextVisible(false);
    // The hidden bar takes the stretch at the left of the button row, so the buttons stay in place
    // when it shows.
    ButtonRow()->insertWidget(0, m_progress, 1);

    m_tabs->addTab(m_pages->FilePage(), QStringLiteral("准备"));
    m_tabs->addTab(m_pages->SheetPage(), QStringLiteral("源数据"));
    m_tabs->addTab(m_pages->MappingPage(), QStringLiteral("指定对应关系"));
    m_tabs->addTab(MakePreviewPage(), QStringLiteral("结果预览"));
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);

    // The set is opened before the grid is bound to it, so the grid gets its columns from an open
    // set.
    Set().OpenById(-1);
    m_preview->SetDataSet(&Set());
    // Every previewed row is a new one: its Id comes with the import, and stock only ever from
    // the documents.
    m_preview->SetColumnReadOnly(QStringLiteral("Id"), true);
    m_preview->SetColumnReadOnly(QStringLiteral("Stock"), true);
    ShowPage(PreparePage);
    resize(720, 520);
}

QWidget *TDataImporterFrm::MakePreviewPage()
{
    auto *page = new QWidget;
    TzrPopupMenu *menu = m_preview->PopupMenuZr();
    TzrPopupMenu::AddMenuItem(menu, QStringLiteral("删除"), true, [this] { DeleteRowsClick(); });
    TzrPopupMenu::AddMenuItem(menu, QStringLiteral("批量修改选中行的该栏值"), true, [this] { BatchModifyClick(); });
    // Extended selection is what lets the batch change and the delete reach several rows at once.
    m_preview->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Note(QStringLiteral("您可以在该表格中将各项内容补充完整再导入.")));
    layout->addWidget(m_preview, 1);
    layout->addWidget(Note(QStringLiteral("以上表格数据处于预览状态，未正式导入数据库.")));
    layout->addWidget(Note(QStringLiteral("要批量修改时，请先把鼠标移到表格的最左列(硬列),当鼠标变成箭头时再上下拖拉或配合Ctrl及Shift键"
                                          "来选择要修改的行，然后右键单击要修改的某列，输入要修改的值即可.")));
    layout->addWidget(Note(QStringLiteral("系统是不允许导入空行的,如果有空行可先将其选中再在表格上按右键菜单将其删除.")));
    return page;
}

int TDataImporterFrm::Page() const
{
    return m_tabs->currentIndex();
}

void TDataImporterFrm::ShowPage(int page)
{
    // Every other tab is hidden, so the tab bar shows only the current step and the operator
    // cannot click ahead.
    for (int tab = 0; tab < m_tabs->count(); ++tab)
        m_tabs->setTabVisible(tab, tab == page);
    m_tabs->setCurrentIndex(page);
    m_prior->setEnabled(page != PreparePage);
    // On the preview page the same button becomes 完成 and stores the import.
    m_next->setText(page == PreviewPage ? QStringLiteral("完成(&N)") : QStringLiteral("下一步(&N)"));
}

void TDataImporterFrm::NextClick()
{
    switch (Page()) {
    case PreparePage:
        // The old mapping is cleared before a file is opened, so no mapping from an earlier file
        // carries over.
        m_pages->ClearMapping();
        if (m_pages->OpenFile())
            ShowPage(SourcePage);
        break;
    case SourcePage:
        // BuildMapping returns nothing to test, so the mapping page always follows.
        BuildMapping();
        ShowPage(MappingPage);
        break;
    case MappingPage:
        if (LoadPreview())
            ShowPage(PreviewPage);
        break;
    case PreviewPage:
        // Only a successful store shows the success message and closes with Accepted; a failure
        // keeps the preview page and its rows.
        if (StoreImport()) {
            TPrompter::Current()->Information(TGoodsImport::SuccessMessage);
            accept();
        }
        break;
    }
}

void TDataImporterFrm::PriorClick()
{
    // Going back only changes the page; nothing loaded or chosen is undone here.
    if (Page() > PreparePage)
        ShowPage(Page() - 1);
}

void TDataImporterFrm::BuildMapping()
{
    QStringList targets;
    for (int target = 0; target < m_import.TargetCount(); ++target)
        targets << m_import.TargetCaption(target);
    // The captions give the mapping page one entry per target, in target order, with Match's
    // pairing of the sheet's column titles preselected.
    m_pages->ShowMapping(targets, m_import.Match(m_pages->Sheet().Titles));
}

void TDataImporterFrm::StartProgress(int maximum)
{
    // A range of at least 1 keeps an empty run from making a 0–0 range, which QProgressBar draws
    // as a busy indicator.
    m_progress->setRange(0, std::max(1, maximum));
    m_progress->setValue(0);
    m_progress->setVisible(true);
}

void TDataImporterFrm::Progress(int done)
{
    m_progress->setValue(done);
    // repaint draws right away, because the work runs on this thread and the event loop gets no
    // turn until it ends.
    m_progress->repaint();
}

bool TDataImporterFrm::LoadPreview()
{
    TWaitCursor wait;
    // The bar counts sheet rows, and the callback reports how many are done.
    StartProgress(int(m_pages->Sheet().Rows.size()));
    try {
        m_import.LoadPreview(m_pages->Sheet(), m_pages->Sources(), [this](int done) { Progress(done); });
    } catch (const EConvertError &error) {
        m_progress->setVisible(false);
        // A conversion error is shown, and false keeps the wizard on the mapping page.
        ShowInfo(error.Message());
        return false;
    }
    m_progress->setVisible(false);
    return true;
}

bool TDataImporterFrm::StoreImport()
{
    TWaitCursor wait;
    StartProgress(Set().RecordCount());
    try {
        m_import.Store([this](int done) { Progress(done); });
    } catch (const EConvertError &error) {
        m_progress->setVisible(false);
        ShowInfo(error.Message());
        return false;
    } catch (...) {
        m_progress->setVisible(false);
        throw;
    }
    m_progress->setVisible(false);
    return true;
}

void TDataImporterFrm::BatchModifyClick()
{
    // Nothing happens on an empty set or without a valid current column.
    if (Set().IsEmpty() || m_preview->CurrentColumn() < 0 || m_preview->CurrentColumn() >= m_preview->ColumnCount())
        return;
    TField *field = m_preview->Column(m_preview->CurrentColumn()).Field;
    // A column without a field, or whose field TBatchUpdate does not offer, is left alone.
    if (!field || !TBatchUpdate::Offers(*field))
        return;
    QString text;
    if (!TPrompter::Current()->Input(QStringLiteral("批量修改"), field->DisplayLabel(), text))
        return;
    // The text is converted once, before any row is touched, so every selected row gets the same
    // value.
    const QVariant value = TBatchUpdate::Convert(*field, text);
    // Pending edits are posted first, so the bookmark walk never meets a row still being edited.
    Set().PostEdits();
    const std::vector<TBookmark> rows = m_preview->SelectedBookmarks();
    const TBookmark current = Set().Bookmark();
    // With controls disabled the grid does not follow each bookmark jump; the original row is
    // restored before they come back.
    Set().DisableControls();
    for (const TBookmark row : rows) {
        // A bookmark that no longer leads to a row is skipped.
        if (!Set().GotoBookmark(row))
            continue;
        Set().Edit();
        field->SetAsVariant(value);
        Set().Post();
    }
    Set().GotoBookmark(current);
    Set().EnableControls();
    // The grid forgets its selection when the rows are shown anew; the operator may go on with
    // the same rows (another column, or deleting them).
    std::vector<int> shown;
    {
        // Finding the rows moves nothing the grid should follow.
        const QSignalBlocker quiet(&Set());
        for (const TBookmark row : rows) {
            // CurrentRow is the index the grid shows, so row r is reselected as model index (r, 0)
            // with its whole row.
            if (Set().GotoBookmark(row))
                shown.push_back(Set().CurrentRow());
        }
        Set().GotoBookmark(current);
    }
    for (const int row : shown)
        m_preview->selectionModel()->select(m_preview->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TDataImporterFrm::DeleteRowsClick()
{
    const std::vector<TBookmark> rows = m_preview->SelectedBookmarks();
    // Without a selection nothing is asked, and nothing is deleted unless the warning is
    // confirmed.
    if (rows.empty() || !TPrompter::Current()->Warning(QStringLiteral("确定要删除所选中的行吗?")))
        return;
    // An unposted edit is dropped rather than saved before the rows go.
    Set().CancelEdits();
    Set().DisableControls();
    for (const TBookmark row : rows) {
        // The rows exist only here: the set's own DeleteCurrent would go to the database.
        if (Set().GotoBookmark(row))
            Set().Delete();
    }
    Set().EnableControls();
}
