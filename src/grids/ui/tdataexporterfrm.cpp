/*
 * Runs a two-page export wizard over one data set. The constructor lists the fields TDataExporter
 * offers in m_available, each entry carrying its field's index. Choose, GiveBack and MoveChosen
 * move entries between the two lists and within m_chosen, and UpdateButtons enables the move
 * buttons from the lists' selections. NextClick and PriorClick step through the stacked pages, and
 * NextClick on the last page calls Finish. Finish checks the choices, builds a TExportTable from
 * m_chosen's entries in their order, writes it in the chosen format and accepts the dialog.
 */
#include "grids/ui/tdataexporterfrm.h"

#include "core/tdataset.h"
#include "core/tprompter.h"
#include "core/ui/twaitcursor.h"
#include "grids/tdataexporter.h"
#include "grids/texporttable.h"
#include "grids/ui/tgriddialogs.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Entries carry the field's index, and Finish finds the field by it, so two fields with the same
// caption still export as different fields.
constexpr int FieldIndexRole = Qt::UserRole;

// The plain message of a check that keeps the dialog open.
void Tell(const QString &text)
{
    TPrompter::Current()->Information(text);
}

} // namespace

TDataExporterFrm::TDataExporterFrm(TDataSet *dataSet, QWidget *owner)
    : TBaseDlgFrm(owner, CentreOnOwner), m_dataSet(dataSet), m_pages(new QStackedWidget(Body())),
      m_available(new QListWidget), m_chosen(new QListWidget), m_choose(new QPushButton(QStringLiteral(" >"))),
      m_giveBack(new QPushButton(QStringLiteral("< "))), m_up(new QPushButton(QStringLiteral("上移"))),
      m_down(new QPushButton(QStringLiteral("下移"))), m_format(new QComboBox), m_file(new QLineEdit),
      m_browse(new QPushButton(QStringLiteral("浏览..."))),
      m_prior(AddButton(QStringLiteral("上一步(&P)"), [this] { PriorClick(); })),
      m_next(AddButton(QStringLiteral("下一步(&N)"), [this] { NextClick(); })),
      m_cancel(AddButton(QStringLiteral("取消"), [this] { reject(); }))
{
    setObjectName(QStringLiteral("DataExporterFrm"));
    setWindowTitle(QStringLiteral("导出..."));
    AddButton(QStringLiteral("帮助"), [this] { ShowHelp(); });

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    // The columns page goes in first, so Page() is 0 for columns and 1 for output; NextClick and
    // PriorClick count on this.
    m_pages->addWidget(ColumnsPage());
    m_pages->addWidget(OutputPage());

    for (TField *field : TDataExporter::OfferedFields(*dataSet)) {
        auto *entry = new QListWidgetItem(field->DisplayLabel(), m_available);
        entry->setData(FieldIndexRole, field->Index());
    }
    // The first page has no page before it.
    m_prior->setEnabled(false);
    UpdateButtons();
    resize(520, 360);
}

QWidget *TDataExporterFrm::ColumnsPage()
{
    auto *page = new QWidget;
    auto *title = new QLabel(QStringLiteral("选择数据列"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *hint = new QLabel(QStringLiteral("请从左边列表框中双击或点击\">\"按纽选择您将要导出的列,"
                                           "上下移动按纽可以调整列的前后位置."));
    hint->setWordWrap(true);

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(m_choose);
    moves->addWidget(m_giveBack);
    moves->addStretch();
    auto *order = new QVBoxLayout;
    order->addStretch();
    order->addWidget(m_up);
    order->addWidget(m_down);
    order->addStretch();

    auto *grid = new QGridLayout(page);
    grid->addWidget(title, 0, 0, 1, 4);
    grid->addWidget(hint, 1, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("可选项")), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("已选项")), 2, 2);
    grid->addWidget(m_available, 3, 0);
    grid->addLayout(moves, 3, 1);
    grid->addWidget(m_chosen, 3, 2);
    grid->addLayout(order, 3, 3);

    connect(m_choose, &QPushButton::clicked, this, &TDataExporterFrm::Choose);
    connect(m_giveBack, &QPushButton::clicked, this, &TDataExporterFrm::GiveBack);
    connect(m_up, &QPushButton::clicked, this, [this] { MoveChosen(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { MoveChosen(1); });
    connect(m_available, &QListWidget::itemDoubleClicked, this, &TDataExporterFrm::Choose);
    connect(m_chosen, &QListWidget::itemDoubleClicked, this, &TDataExporterFrm::GiveBack);
    connect(m_available, &QListWidget::itemSelectionChanged, this, &TDataExporterFrm::UpdateButtons);
    connect(m_chosen, &QListWidget::itemSelectionChanged, this, &TDataExporterFrm::UpdateButtons);
    return page;
}

QWidget *TDataExporterFrm::OutputPage()
{
    auto *page = new QWidget;
    auto *title = new QLabel(QStringLiteral("输出"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // Entries follow TFormat order, so FormatChosen, Browse and Finish convert an entry's index
    // straight to TDataExporter::TFormat.
    for (int format = 0; format < TDataExporter::FormatCount; ++format)
        m_format->addItem(TDataExporter::Info(TDataExporter::TFormat(format)).Choice);
    // No format is chosen at first; Finish refuses to export until one is.
    m_format->setCurrentIndex(-1);

    auto *place = new QGroupBox(QStringLiteral("输出位置"));
    auto *file = new QHBoxLayout(place);
    file->addWidget(new QLabel(QStringLiteral("文件")));
    file->addWidget(m_file, 1);
    file->addWidget(m_browse);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("输出格式")));
    layout->addWidget(m_format);
    layout->addWidget(place);
    layout->addStretch();

    connect(m_format, &QComboBox::currentIndexChanged, this, &TDataExporterFrm::FormatChosen);
    connect(m_browse, &QPushButton::clicked, this, &TDataExporterFrm::Browse);
    return page;
}

int TDataExporterFrm::Page() const
{
    return m_pages->currentIndex();
}

QString TDataExporterFrm::SelectedFields() const
{
    QStringList captions;
    for (int row = 0; row < m_chosen->count(); ++row)
        captions << m_chosen->item(row)->text();
    // Joined with '\n', e.g. "Name\nPrice"; SetSelectedFields splits at the same character.
    return captions.join(QLatin1Char('\n'));
}

void TDataExporterFrm::SetSelectedFields(const QString &captions)
{
    // Empty lines are skipped and each caption is trimmed, so "Name \n\nPrice" chooses Name and
    // then Price. A caption with no entry left in the available list chooses nothing.
    for (const QString &caption : captions.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString wanted = caption.trimmed();
        for (int row = 0; row < m_available->count(); ++row) {
            if (m_available->item(row)->text() == wanted) {
                // takeItem removes the entry from the available list, so a caption given twice
                // picks the next entry with that caption, if there is one.
                m_chosen->addItem(m_available->takeItem(row));
                break;
            }
        }
    }
    UpdateButtons();
}

void TDataExporterFrm::MoveSelected(QListWidget *from, QListWidget *to)
{
    const int row = from->currentRow();
    // A current row that is not selected moves nothing.
    if (row < 0 || !from->currentItem()->isSelected())
        return;
    to->addItem(from->takeItem(row));
    // The moved entry arrives unselected in `to`.
    to->clearSelection();
    if (from->count() > 0)
        from->setCurrentRow(qMin(row, from->count() - 1));
}

void TDataExporterFrm::Choose()
{
    MoveSelected(m_available, m_chosen);
    UpdateButtons();
}

void TDataExporterFrm::GiveBack()
{
    MoveSelected(m_chosen, m_available);
    UpdateButtons();
}

void TDataExporterFrm::MoveChosen(int step)
{
    const int row = m_chosen->currentRow();
    const int target = row + step;
    // Moving up from row 0 gives -1 and moving down from the last row gives the count; both do
    // nothing.
    if (row < 0 || target < 0 || target >= m_chosen->count())
        return;
    m_chosen->insertItem(target, m_chosen->takeItem(row));
    // The current row follows the entry, so repeated clicks keep moving the same entry.
    m_chosen->setCurrentRow(target);
}

void TDataExporterFrm::UpdateButtons()
{
    m_choose->setEnabled(!m_available->selectedItems().isEmpty());
    const bool chosen = !m_chosen->selectedItems().isEmpty();
    m_giveBack->setEnabled(chosen);
    m_up->setEnabled(chosen);
    m_down->setEnabled(chosen);
}

void TDataExporterFrm::FormatChosen(int index)
{
    // A new format changes the suffix of a name already typed; an empty name stays empty.
    if (index >= 0 && !m_file->text().isEmpty())
        m_file->setText(TDataExporter::WithSuffix(m_file->text(), TDataExporter::TFormat(index)));
}

void TDataExporterFrm::Browse()
{
    const int index = m_format->currentIndex();
    QString filter;
    QString suffix;
    // Without a format the file dialog gets an empty filter and suffix.
    if (index >= 0) {
        const TDataExporter::TFormatInfo &info = TDataExporter::Info(TDataExporter::TFormat(index));
        filter = info.Filter;
        suffix = info.Suffix;
    }
    const QString name = TGridDialogs::Current()->SaveFileName(this, filter, suffix);
    // A cancelled file dialog keeps the name already typed.
    if (!name.isEmpty())
        m_file->setText(name);
}

void TDataExporterFrm::NextClick()
{
    // On the last page the button finishes instead of turning the page.
    if (Page() == m_pages->count() - 1) {
        Finish();
        return;
    }
    m_pages->setCurrentIndex(Page() + 1);
    m_prior->setEnabled(true);
    // Reaching the last page relabels the button, as the header says, to the finishing "确定(&N)".
    if (Page() == m_pages->count() - 1)
        m_next->setText(QStringLiteral("确定(&N)"));
}

void TDataExporterFrm::PriorClick()
{
    if (Page() == 0)
        return;
    m_pages->setCurrentIndex(Page() - 1);
    m_prior->setEnabled(Page() > 0);
    // A step back always leaves the last page, so the button gets its "next" label again.
    m_next->setText(QStringLiteral("下一步(&N)"));
}

void TDataExporterFrm::Finish()
{
    // Checks follow the order of the pages: columns, then format, then file; each failed check
    // keeps the dialog open.
    if (m_chosen->count() == 0) {
        Tell(QStringLiteral("没有选择任何要导出的列,请返回上一步并选择."));
        return;
    }
    if (m_format->currentIndex() < 0) {
        Tell(QStringLiteral("必须指定要导出的格式."));
        return;
    }
    // The name checked below is the one written.
    const QString path = m_file->text().trimmed();
    if (path.isEmpty()) {
        Tell(QStringLiteral("必须指定要导出的文件位置."));
        m_file->setFocus();
        return;
    }
    // Declining to overwrite keeps the dialog open with every choice as it was.
    if (QFileInfo::exists(path)
        && !TPrompter::Current()->Question(QStringLiteral("\r\n该文件已经存在,是否继续执行并覆盖文件?")))
        return;

    std::vector<TExportTable::TColumn> columns;
    for (int row = 0; row < m_chosen->count(); ++row) {
        const QListWidgetItem *entry = m_chosen->item(row);
        // Each column takes the caption shown in the list and the field found by the stored index.
        columns.push_back({entry->text(), m_dataSet->Field(entry->data(FieldIndexRole).toInt())});
    }
    const TExportTable table(m_dataSet, std::move(columns));
    {
        // The wait cursor lasts only while the file is written, so the normal cursor is back for
        // the question.
        TWaitCursor wait;
        TDataExporter::Write(TDataExporter::TFormat(m_format->currentIndex()), path, table);
    }
    // A yes opens the written file; whatever the answer, the dialog is then accepted.
    if (TPrompter::Current()->Warning(
            QStringLiteral("\r\n数据导出成功,共 %1条记录,是否现在就打开?    ").arg(table.RowCount())))
        TGridDialogs::Current()->OpenFile(path);
    accept();
}
