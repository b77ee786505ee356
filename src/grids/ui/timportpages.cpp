/*
 * Builds the file, sheet and mapping pages of a spreadsheet import and holds the state they share:
 * the open workbook, the sheet model behind the preview, and the mapping table. OpenFile opens the
 * file typed on the file page, fills the sheet list and shows the first sheet through ChooseSheet.
 * The sheet list calls ChooseSheet again when the operator picks another sheet. The shown sheet's
 * titles then supply the choices of ShowMapping, and Sources reads back what was picked for each
 * target. The workbook stays open from OpenFile until CloseWorkbook, OpenTemplate or the next
 * OpenFile.
 */
#include "grids/ui/timportpages.h"

#include "core/eerror.h"
#include "core/tprompter.h"
#include "core/ui/tshellopen.h"
#include "core/ui/twaitcursor.h"
#include "grids/ui/tsheetmodel.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Default width in pixels of each column in the sheet preview.
constexpr int SourceColumnWidth = 80;

// A label in its own font made bold, used for the headings of the pages.
QLabel *Heading(const QString &text)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TImportPages::TImportPages(const QString &templatePath, QWidget *dialog)
    : QObject(dialog), m_dialog(dialog), m_file(new QLineEdit), m_browse(new QPushButton(QStringLiteral("..."))),
      m_template(new QLineEdit), m_openTemplate(new QPushButton(QStringLiteral("打开"))), m_sheets(new QComboBox),
      m_sheetGrid(new QTableView), m_sheetModel(new TSheetModel(this)), m_mapping(new QTableWidget(0, 2))
{
    // The pages only lay out widgets the initialiser list already created, so they must be built
    // after it.
    m_filePage = MakeFilePage(templatePath);
    m_sheetPage = MakeSheetPage();
    m_mappingPage = MakeMappingPage();
}

TImportPages::~TImportPages() = default;

QWidget *TImportPages::MakeFilePage(const QString &templatePath)
{
    auto *page = new QWidget;
    m_file->setObjectName(QStringLiteral("FileEdit"));
    m_browse->setFixedWidth(32);
    m_template->setReadOnly(true);
    m_template->setText(templatePath);

    auto *file = new QHBoxLayout;
    file->addWidget(m_file, 1);
    file->addWidget(m_browse);
    auto *sample = new QHBoxLayout;
    sample->addWidget(m_template, 1);
    sample->addWidget(m_openTemplate);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Heading(QStringLiteral("欢迎使用数据导入向导。")));
    layout->addSpacing(16);
    layout->addWidget(new QLabel(QStringLiteral("请选择将要导入的 Excel 文件")));
    layout->addLayout(file);
    layout->addSpacing(24);
    layout->addWidget(new QLabel(QStringLiteral("您可以参照此 Excel 模版来制作源文件")));
    layout->addLayout(sample);
    layout->addStretch();

    connect(m_browse, &QPushButton::clicked, this, &TImportPages::Browse);
    connect(m_openTemplate, &QPushButton::clicked, this, &TImportPages::OpenTemplate);
    return page;
}

QWidget *TImportPages::MakeSheetPage()
{
    auto *page = new QWidget;
    m_sheetGrid->setModel(m_sheetModel);
    m_sheetGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sheetGrid->horizontalHeader()->setDefaultSectionSize(SourceColumnWidth);
    // Preview rows are fixed at 22 px and cannot be resized by the operator.
    m_sheetGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_sheetGrid->verticalHeader()->setDefaultSectionSize(22);
    m_sheetGrid->setWordWrap(false);
    m_sheets->setMinimumWidth(200);

    auto *sheet = new QHBoxLayout;
    sheet->addWidget(new QLabel(QStringLiteral("请选择一个表名：")));
    sheet->addWidget(m_sheets);
    sheet->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(sheet);
    layout->addWidget(m_sheetGrid, 1);
    layout->addWidget(new QLabel(QStringLiteral("提示：以上是将要导入的数据，请检查是否有误。")));

    // textActivated fires only on the operator's choice and not on setCurrentIndex, which is why
    // OpenFile calls ChooseSheet for the first sheet itself.
    connect(m_sheets, &QComboBox::textActivated, this, [this](const QString &name) { ChooseSheet(name); });
    return page;
}

QWidget *TImportPages::MakeMappingPage()
{
    auto *page = new QWidget;
    m_mapping->setHorizontalHeaderLabels({QStringLiteral("目标字段"), QStringLiteral("源字段")});
    m_mapping->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_mapping->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_mapping->verticalHeader()->hide();
    // Rows cannot be selected; only the source drop-downs in column 1 take input.
    m_mapping->setSelectionMode(QAbstractItemView::NoSelection);
    m_mapping->setMinimumWidth(300);

    auto *notes = new QGridLayout;
    notes->addWidget(Heading(QStringLiteral("目标字段")), 0, 0);
    notes->addWidget(new QLabel(QStringLiteral("是指本系统中该资料的项目名称(中文)")), 1, 0);
    notes->addWidget(Heading(QStringLiteral("源字段")), 2, 0);
    notes->addWidget(new QLabel(QStringLiteral("是指源文件中各列的标题名称")), 3, 0);
    notes->setRowMinimumHeight(4, 12);
    auto *choose = new QLabel(QStringLiteral("请从源字段列表中选择相应的项目来匹配目标字段"));
    choose->setWordWrap(true);
    notes->addWidget(choose, 5, 0);
    auto *blank = new QLabel(QStringLiteral("若没有对应的源字段,则将该源字段设为空白即可"));
    blank->setWordWrap(true);
    notes->addWidget(blank, 6, 0);
    notes->addWidget(new QLabel(QStringLiteral("但是有些目标字段是必须的")), 7, 0);
    notes->setRowStretch(8, 1);

    auto *columns = new QHBoxLayout;
    columns->addWidget(m_mapping, 3);
    columns->addLayout(notes, 2);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Heading(QStringLiteral("指定对应关系")));
    layout->addLayout(columns, 1);
    return page;
}

void TImportPages::Browse()
{
    // The file dialog starts from whatever path is typed; a cancel gives an empty name and leaves
    // the box unchanged.
    const QString name = QFileDialog::getOpenFileName(m_dialog, QStringLiteral("打开"), m_file->text(),
                                                      QStringLiteral("Excel文件(*.xls *.xlsx);;逗号分隔文件(*.csv)"));
    if (!name.isEmpty())
        m_file->setText(QDir::toNativeSeparators(name));
}

void TImportPages::CloseWorkbook()
{
    m_workbook.reset();
}

void TImportPages::OpenTemplate()
{
    CloseWorkbook();
    if (!m_template->text().isEmpty())
        TShellOpen::Open(QUrl::fromLocalFile(QDir::fromNativeSeparators(m_template->text())));
}

bool TImportPages::OpenFile()
{
    const QString path = m_file->text();
    // An empty box, a missing path or a folder all count as a missing file.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        TPrompter::Current()->Warning(QStringLiteral("\r\n源文件%1不存在,请检查.").arg(path));
        m_file->setFocus();
        return false;
    }
    // The previous workbook is released before another is opened.
    CloseWorkbook();
    QStringList names;
    try {
        TWaitCursor wait;
        m_workbook = TWorkbook::Open(path);
        names = m_workbook->SheetNames();
    } catch (const EError &error) {
        // A file the operator picked is no fault of the program: he is told what is wrong with it.
        m_workbook.reset();
        ShowInfo(error.Message());
        m_file->setFocus();
        return false;
    }
    // The list is refilled before the empty check, so a workbook without sheets leaves the list
    // empty while that workbook stays open.
    m_sheets->clear();
    m_sheets->addItems(names);
    if (names.isEmpty()) {
        ShowInfo(QStringLiteral("源文件%1中没有工作表.").arg(path));
        return false;
    }
    m_sheets->setCurrentIndex(0);
    // The answer is true only when the first sheet can also be read.
    return ChooseSheet(names.first());
}

bool TImportPages::ChooseSheet(const QString &name)
{
    // Without an open workbook, as before OpenFile or after a failed one, nothing is read.
    if (!m_workbook)
        return false;
    try {
        TWaitCursor wait;
        m_sheetModel->SetSheet(m_workbook->ReadSheet(name));
    } catch (const EError &error) {
        // The preview is emptied so a sheet that failed to read does not leave the previous sheet
        // on screen.
        m_sheetModel->SetSheet({});
        ShowInfo(error.Message());
        return false;
    }
    return true;
}

const TSheetTable &TImportPages::Sheet() const
{
    return m_sheetModel->Sheet();
}

void TImportPages::ClearMapping()
{
    // Dropping the rows also drops the drop-downs set as their cell widgets.
    m_mapping->setRowCount(0);
}

void TImportPages::ShowMapping(const QStringList &targets, const QStringList &matched)
{
    ClearMapping();
    m_mapping->setRowCount(int(targets.size()));
    // Choice 0 is the empty text, which stands for no source column.
    QStringList choices = {QString()};
    choices << Sheet().Titles;
    for (int target = 0; target < targets.size(); ++target) {
        auto *caption = new QTableWidgetItem(targets[target]);
        caption->setFlags(Qt::ItemIsEnabled);
        m_mapping->setItem(target, 0, caption);
        auto *source = new QComboBox;
        source->addItems(choices);
        // E.g. titles [Code, Name] give choices ["", Code, Name], and a matched "Name" selects 2.
        // An empty, unknown or absent entry of `matched` yields 0 or -1, and either lands on 0,
        // the blank.
        source->setCurrentIndex(std::max(0, int(choices.indexOf(matched.value(target)))));
        m_mapping->setCellWidget(target, 1, source);
    }
}

QComboBox *TImportPages::SourceBox(int target) const
{
    // Null for a row without a drop-down, or for a row outside the table.
    return qobject_cast<QComboBox *>(m_mapping->cellWidget(target, 1));
}

QStringList TImportPages::Sources() const
{
    QStringList sources;
    for (int target = 0; target < m_mapping->rowCount(); ++target)
        sources << (SourceBox(target) ? SourceBox(target)->currentText() : QString());
    return sources;
}
