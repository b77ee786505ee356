// Grids: a bill grid with two-level titles, read-only and editable columns and its footer of
// sums; the card grid with its numbered rows; the export dialog's two pages and the column,
// sort, filter and batch update dialogs.
#include "tscreenregistry.h"

#include "core/tzrclientdataset.h"
#include "grids/tbatchupdate.h"
#include "grids/tdataexporter.h"
#include "grids/ui/tbatchupdatefrm.h"
#include "grids/ui/tdataexporterfrm.h"
#include "grids/ui/tfltrdlgfrm.h"
#include "grids/ui/tsortfrm.h"
#include "grids/ui/txvisiblefrm.h"
#include "grids/ui/tzrbillgrid.h"
#include "grids/ui/tzrgridcx.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <vector>

namespace {

// Receipt lines as a material receipt shows them.
class TSampleLines : public TZrClientDataSet
{
public:
    // Seven fields with titles split into two levels at the bar, so code, name and spec share one
    // upper title and quantity, price and amount share another; the data set is created only after
    // every field is defined and before the first Append.
    explicit TSampleLines(QObject *parent) : TZrClientDataSet(parent)
    {
        TField *code = AddFieldDef(TFieldKind::String, "Code", 20, true, QStringLiteral("物料|编码"));
        TField *name = AddFieldDef(TFieldKind::String, "Name", 40, true, QStringLiteral("物料|名称"));
        TField *spec = AddFieldDef(TFieldKind::String, "Spec", 40, true, QStringLiteral("物料|规格"));
        TField *qty = AddFieldDef(TFieldKind::Float, "Qty", 0, true, QStringLiteral("本次|数量"));
        TField *price = AddFieldDef(TFieldKind::Float, "Price", 0, true, QStringLiteral("本次|单价"));
        TField *fund = AddFieldDef(TFieldKind::Float, "Fund", 0, true, QStringLiteral("本次|金额"));
        TField *note = AddFieldDef(TFieldKind::String, "dlNote", 40, true, QStringLiteral("备注"));
        price->SetDisplayFormat("0.00");
        fund->SetDisplayFormat("#,##0.00");
        CreateDataSet();
        // Each row's amount is written as qty times price, for example 1200 × 0.05 = 60 for the
        // first row; the note field is left empty.
        const struct
        {
            const char *code;
            const char *name;
            const char *spec;
            double qty;
            double price;
        } rows[] = {{"010001", "螺丝", "M4×12", 1200, 0.05},  {"010002", "螺母", "M4", 1200, 0.03},
                    {"020001", "垫片", "Φ4 镀锌", 2400, 0.01}, {"030015", "电机", "220V 60W", 12, 86.5},
                    {"040003", "包装箱", "60×40×30", 30, 4.8}};
        for (const auto &row : rows) {
            Append();
            code->SetAsString(QString::fromUtf8(row.code));
            name->SetAsString(QString::fromUtf8(row.name));
            spec->SetAsString(QString::fromUtf8(row.spec));
            qty->SetAsFloat(row.qty);
            price->SetAsFloat(row.price);
            fund->SetAsFloat(row.qty * row.price);
            Post();
        }
        // The read-only marks are set after the rows are written, leaving quantity, price and note
        // editable.
        code->SetReadOnly(true);
        name->SetReadOnly(true);
        spec->SetReadOnly(true);
        fund->SetReadOnly(true);
        // The appends left the cursor on the last row, so it goes back to the first.
        First();
        note->SetDisplayWidth(90);
    }
};

// Wraps grid in a 620 by 220 window; adding it to the layout makes the window its parent, so the
// returned window owns it.
std::unique_ptr<QWidget> Window(QWidget *grid)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(grid);
    window->resize(620, 220);
    return window;
}

// The grid owns its sample lines as their parent; the footer sums quantity and amount, and column
// 3 is quantity in field order.
const TScreenRegistry BillGrid("grids_billgrid", [] {
    auto *grid = new TzrBillGrid;
    grid->SetDataSet(new TSampleLines(grid));
    grid->SetFooterSum("Qty");
    grid->SetFooterSum("Fund");
    grid->SetCurrentColumn(3);
    return Window(grid);
});

const TScreenRegistry CardGrid("grids_gridcx", [] {
    auto *grid = new TzrGridcx;
    auto *lines = new TSampleLines(grid);
    grid->SetDataSet(lines);
    // The cursor moves to the second row, so the card grid's current row is not the first.
    lines->Next();
    return Window(grid);
});

// The operator sets the price of the selected lines at once.
const TScreenRegistry BatchUpdate("grids_batchupdate", [] {
    // Only the fields that TBatchUpdate::Offers accepts are listed, and the dialog owns the sample
    // lines.
    auto dialog = std::make_unique<TBatchUpdateFrm>();
    auto *lines = new TSampleLines(dialog.get());
    std::vector<TField *> fields;
    for (int index = 0; index < lines->FieldCount(); ++index) {
        if (TBatchUpdate::Offers(*lines->Field(index)))
            fields.push_back(lines->Field(index));
    }
    dialog->SetItems(fields);
    dialog->SetItemIndex(1);
    dialog->SetValue(QStringLiteral("0.06"));
    return dialog;
});

// The operator has chosen name, code and quantity and is about to give the note back.
const TScreenRegistry ExportColumns("grids_export_columns", [] {
    // The lines are made without a parent because the dialog needs them in its constructor, then
    // given the dialog as parent so they go with it; the sort and both filter screens do the same.
    auto *lines = new TSampleLines(nullptr);
    auto dialog = std::make_unique<TDataExporterFrm>(lines);
    lines->setParent(dialog.get());
    // Fields are chosen by their titles, one per line, in the order the chosen list shows them.
    dialog->SetSelectedFields(QStringLiteral("物料|名称\n物料|编码\n本次|数量\n备注"));
    dialog->AvailableList()->setCurrentRow(1);
    dialog->ChosenList()->setCurrentRow(3);
    return dialog;
});

const TScreenRegistry ExportOutput("grids_export_output", [] {
    auto *lines = new TSampleLines(nullptr);
    auto dialog = std::make_unique<TDataExporterFrm>(lines);
    lines->setParent(dialog.get());
    dialog->SetSelectedFields(QStringLiteral("物料|编码\n物料|名称\n本次|数量"));
    // NextClick moves to the output page, where the file and the CSV format are then set.
    dialog->NextClick();
    dialog->FileEdit()->setText(QStringLiteral("/home/仓库/原料入库明细.txt"));
    dialog->FormatBox()->setCurrentIndex(TDataExporter::Csv);
    return dialog;
});

// The dialog belongs to the grid it works on; here the grid is kept by the dialog instead.
const TScreenRegistry ColumnChoice("grids_columns", [] {
    auto *grid = new TzrBillGrid;
    grid->SetDataSet(new TSampleLines(grid));
    // Column 2, the spec, is hidden before the dialog opens on the grid.
    grid->SetColumnVisible(2, false);
    auto dialog = std::make_unique<TxVisibleFrm>(grid);
    dialog->setParent(nullptr, dialog->windowFlags());
    grid->setParent(dialog.get());
    // Hiding keeps the grid from being drawn inside the dialog it now belongs to.
    grid->hide();
    return dialog;
});

const TScreenRegistry Sort("grids_sort", [] {
    auto *lines = new TSampleLines(nullptr);
    auto dialog = std::make_unique<TSortFrm>(lines);
    lines->setParent(dialog.get());
    // Sorts by Name descending, then by Code.
    dialog->SetSortString(QStringLiteral("Name DESC,Code"));
    return dialog;
});

const TScreenRegistry FilterFields("grids_filter_fields", [] {
    auto *lines = new TSampleLines(nullptr);
    auto dialog = std::make_unique<TFltrDlgFrm>(lines);
    lines->setParent(dialog.get());
    dialog->FieldList()->setCurrentRow(1);
    return dialog;
});

const TScreenRegistry FilterKeyword("grids_filter_keyword", [] {
    auto *lines = new TSampleLines(nullptr);
    auto dialog = std::make_unique<TFltrDlgFrm>(lines);
    lines->setParent(dialog.get());
    dialog->FieldList()->setCurrentRow(1);
    // NextClick moves from the field page to the keyword page, where the keyword is then typed.
    dialog->NextClick();
    dialog->KeywordEdit()->setText(QStringLiteral("螺"));
    return dialog;
});

} // namespace
