// Screens of the reports: the print window of the material issue documents, the designer on a
// delivery note, a page of its preview and the preview's export choices.
#include "tscreenregistry.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/trecordset.h"
#include "core/tzrclientdataset.h"
#include "reports/trep.h"
#include "reports/ui/treportdesign.h"
#include "reports/ui/treportdesignerfrm.h"
#include "reports/ui/treporterfrm.h"
#include "reports/ui/treportpreviewfrm.h"
#include "schema/tschema.h"
#include "schema/tschemacreator.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolBar>

namespace {

// A delivery note as a clerk lays it out: the document's header fields from "d0", its lines
// from "d1", totals, signatures and page numbers.
const char DeliveryNote[] = R"({
  "format": "lanhe-report", "version": 1,
  "pages": [{
    "name": "Page1",
    "bands": [
      { "kind": "reportTitle", "height": 14, "objects": [
        { "kind": "text", "left": 0, "top": 0, "width": 190, "height": 9, "text": "[u_Company]",
          "font": { "size": 16, "bold": true }, "hAlign": "center" },
        { "kind": "text", "left": 0, "top": 8, "width": 190, "height": 6, "text": "送 货 单",
          "font": { "size": 12 }, "hAlign": "center" } ] },
      { "kind": "pageHeader", "height": 15, "objects": [
        { "kind": "text", "left": 0, "top": 1, "width": 95, "height": 6, "text": "客户: [d0.Customer]" },
        { "kind": "text", "left": 110, "top": 1, "width": 80, "height": 6, "text": "单号: [d0.Code]" },
        { "kind": "text", "left": 0, "top": 8, "width": 95, "height": 6, "text": "电话: [u_Tel]  传真: [u_Fax]" },
        { "kind": "text", "left": 110, "top": 8, "width": 80, "height": 6, "text": "日期: [d0.BizDate:yyyy年m月d日]" } ] },
      { "kind": "dataHeader", "dataSet": "d1", "height": 7, "objects": [
        { "kind": "text", "left": 0, "width": 12, "height": 7, "text": "序号", "hAlign": "center", "fill": "#eef2f7", "frame": ["left", "top", "right", "bottom"] },
        { "kind": "text", "left": 12, "width": 30, "height": 7, "text": "物料编码", "hAlign": "center", "fill": "#eef2f7", "frame": ["left", "top", "right", "bottom"] },
        { "kind": "text", "left": 42, "width": 58, "height": 7, "text": "名称规格", "hAlign": "center", "fill": "#eef2f7", "frame": ["left", "top", "right", "bottom"] },
        { "kind": "text", "left": 100, "width": 25, "height": 7, "text": "数量", "hAlign": "center", "fill": "#eef2f7", "frame": ["left", "top", "right", "bottom"] },
        { "kind": "text", "left": 125, "width": 30, "height": 7, "text": "单价", "hAlign": "center", "fill": "#eef2f7", "frame": ["left", "top", "right", "bottom"] },
        { "kind": "text", "left": 155, "width": 35, "height": 7, "text": "金额", "hAlign": "center", "fill": "#eef2f7", "frame": ["left", "top", "right", "bottom"] } ] },
      { "kind": "data", "dataSet": "d1", "height": 7, "objects": [
        { "kind": "text", "left": 0, "width": 12, "height": 7, "text": "[Line]", "hAlign": "center", "frame": ["left", "top", "right", "bottom"] },
        { "kind": "text", "left": 12, "width": 30, "height": 7, "text": "[d1.Code]", "frame": ["left", "top", "right", "bottom"] },
        { "kind": "text", "left": 42, "width": 58, "height": 7, "text": "[d1.Name] [d1.Spec]", "frame": ["left", "top", "right", "bottom"] },
        { "kind": "text", "left": 100, "width": 25, "height": 7, "text": "[d1.Qty]", "hAlign": "right", "frame": ["left", "top", "right", "bottom"] },
        { "kind": "text", "left": 125, "width": 30, "height": 7, "text": "[d1.Price:0.00]", "hAlign": "right", "frame": ["left", "top", "right", "bottom"] },
        { "kind": "text", "left": 155, "width": 35, "height": 7, "text": "[d1.Fund:#,##0.00]", "hAlign": "right", "frame": ["left", "top", "right", "bottom"] } ] },
      { "kind": "dataFooter", "dataSet": "d1", "height": 8, "objects": [
        { "kind": "text", "left": 100, "width": 55, "height": 7, "text": "合计", "hAlign": "right" },
        { "kind": "text", "left": 155, "width": 35, "height": 7, "text": "[SUM(d1.Fund):#,##0.00]", "hAlign": "right", "font": { "bold": true }, "frame": ["bottom"] } ] },
      { "kind": "reportSummary", "height": 22, "objects": [
        { "kind": "text", "left": 0, "top": 4, "width": 60, "height": 6, "text": "制单: [u_Operator]" },
        { "kind": "text", "left": 65, "top": 4, "width": 60, "height": 6, "text": "送货人:" },
        { "kind": "text", "left": 130, "top": 4, "width": 60, "height": 6, "text": "收货人签字:" },
        { "kind": "barcode", "left": 0, "top": 11, "width": 50, "height": 10, "text": "[d0.Code]", "font": { "size": 7 } } ] },
      { "kind": "pageFooter", "height": 8, "objects": [
        { "kind": "line", "left": 0, "top": 0, "width": 190, "height": 0 },
        { "kind": "text", "left": 0, "top": 1, "width": 190, "height": 6, "text": "第 [Page] 页 共 [TotalPages] 页",
          "font": { "size": 9 }, "hAlign": "center" } ] }
    ]
  }]
})";

// The rows a material issue screen hands over: the document and its lines.
class TIssueRows : public TZrClientDataSet
{
public:
    // Builds an in-memory data set: BizDate becomes a DateTime field, Qty, Price and Fund become
    // Float fields, and every other field is a String; each field is defined with 40, true and its
    // caption. Each row is then appended and posted.
    TIssueRows(const QList<QPair<QString, QString>> &fields, const QList<QVariantList> &rows)
    {
        for (const auto &[name, caption] : fields)
            AddFieldDef(name == QLatin1String("BizDate") ? TFieldKind::DateTime
                    : name == QLatin1String("Qty") || name == QLatin1String("Price") || name == QLatin1String("Fund")
                    ? TFieldKind::Float
                    : TFieldKind::String,
                name, 40, true, caption);
        CreateDataSet();
        for (const QVariantList &row : rows) {
            Append();
            // Values are assigned by position, so each row must list its values in the order of
            // the fields; a shorter row leaves the remaining fields unset.
            for (int i = 0; i < row.size(); ++i)
                Field(i)->SetAsVariant(row.at(i));
            Post();
        }
    }
};

// One printing job shared by the screens, on the sample delivery note.
TRep &Job()
{
    // These statics are built on the first call and live until the program ends, so every report
    // screen shares the same job and rows.
    static TIssueRows header({{"Code", "单号"}, {"BizDate", "日期"}, {"Customer", "客户"}},
        {{"MT09120018", QDate(2009, 12, 18), "苏州恒达精密机械有限公司"}});
    // Fund is Qty × Price on each line: 200 × 0.35 = 70 and 24 × 8.6 = 206.4. The six amounts add
    // up to 2752.4, which the layout's SUM(d1.Fund) shows as 2,752.40.
    static TIssueRows lines({{"Code", "物料编码"}, {"Name", "名称"}, {"Spec", "规格"}, {"Qty", "数量"}, {"Price", "单价"},
                                {"Fund", "金额"}},
        {{"M0101", "六角螺栓", "M8×40", 200, 0.35, 70}, {"M0102", "平垫圈", "Φ8", 400, 0.05, 20},
            {"M0215", "轴承", "6204-2RS", 24, 8.6, 206.4}, {"M0307", "O型密封圈", "30×2.4", 120, 0.8, 96},
            {"M0410", "铝合金型材", "4040 L=1m", 16, 42.5, 680}, {"M0522", "不锈钢板", "δ2 1220×2440", 3, 560, 1680}});
    static TRep rep;
    static bool ready = false;
    // Only the first call sets up the job; later calls return the same rep unchanged.
    if (!ready) {
        ready = true;
        // The header is added first and the lines second; the layout reads header fields as d0 and
        // line fields as d1.
        rep.AddDataSets({&header, &lines});
        // The variables are matched by name in the layout; this layout uses u_Company, u_Tel,
        // u_Fax and u_Operator.
        for (const auto &[name, value] : QList<QPair<const char *, const char *>>{{"u_Company", "岚禾机械制造有限公司"},
                 {"u_Tel", "0512-6688 1234"}, {"u_Fax", "0512-6688 1235"}, {"u_Address", "苏州市工业园区星湖街 88 号"},
                 {"u_Zip", "215000"}, {"u_Operator", "王芳"}})
            rep.AddVariable(QString::fromUtf8(name), QString::fromUtf8(value));
        rep.SetTemplate(TReportTemplate::FromBytes(QByteArray(DeliveryNote)));
    }
    return rep;
}

// The templates of the material issue screen, in a database of their own.
void OpenTemplates()
{
    // These statics are opened once per run and stay alive, because the global pointers set below
    // keep pointing at them.
    static std::unique_ptr<TDatabase> database;
    static std::unique_ptr<TRecordSet> shared;
    if (database)
        return;
    // reports.mdb is placed in LANHE_HOME, the temporary folder that main sets for the run.
    const QString file = QDir(qEnvironmentVariable("LANHE_HOME")).filePath(QStringLiteral("reports.mdb"));
    TSchemaCreator::CreateFile(file, TSchema::Current());
    database = std::make_unique<TDatabase>();
    database->Open(TSchemaCreator::FileConnectionString(file));
    shared = std::make_unique<TRecordSet>();
    // From here on, Database and SharedRecordSet point at this file for the rest of the run.
    Database = database.get();
    SharedRecordSet = shared.get();
    // Four templates are created in group 3 through the shared job; the print window below lists
    // group 3.
    for (const char *title : {"送货单", "出库单 (带单价)", "出库单 (不带单价)", "条码标签"})
        Job().NewTemplate(QString::fromUtf8(title), 3);
}

const TScreenRegistry Reporter("reports_1_print", [] {
    OpenTemplates();
    auto form = std::make_unique<TReporterFrm>();
    // The form uses the shared job, with design allowed, so the picture shows the design options
    // of the job's templates.
    form->SetReper(&Job());
    form->SetCanDesign(true);
    form->SetGroupId(3);
    return std::unique_ptr<QWidget>(std::move(form));
});

const TScreenRegistry Designer("reports_2_designer", [] {
    // The designer works on the delivery note the job was given, and needs no template database.
    auto designer = std::make_unique<TReportDesignerFrm>(&Job());
    designer->resize(1280, 860);
    // The lines' amount chosen, its properties shown.
    designer->Design()->SelectObjects(3, {5});
    return std::unique_ptr<QWidget>(std::move(designer));
});

const TScreenRegistry Preview("reports_3_preview", [] {
    // The preview receives the prepared pages of the delivery note under the title "送货单".
    auto preview = std::make_unique<TReportPreviewFrm>(Job().Prepare(Job().Template()), QStringLiteral("送货单"));
    preview->resize(1000, 860);
    return std::unique_ptr<QWidget>(std::move(preview));
});

// The preview with its export choices open under their button. A menu is a window of its own,
// so the picture is the preview with the menu drawn where it pops up.
const TScreenRegistry PreviewExport("reports_4_preview_export", [] {
    // This preview is a local that is destroyed on return; only the composed picture in the label
    // survives.
    TReportPreviewFrm preview(Job().Prepare(Job().Template()), QStringLiteral("送货单"));
    preview.resize(1000, 620);
    // Showing the preview and processing events lays out the toolbar before button positions are
    // read.
    preview.show();
    QApplication::processEvents();
    // Finds the first toolbar, the action named actExport, and the tool button that shows that
    // action.
    auto *tools = preview.findChild<QToolBar *>();
    QAction *exportButton = preview.findChild<QAction *>(QStringLiteral("actExport"));
    QWidget *button = tools->widgetForAction(exportButton);
    QMenu *menu = exportButton->menu();
    // value(1) highlights the second export entry, and it returns a null action when the menu has
    // fewer than two entries.
    menu->setActiveAction(menu->actions().value(1));
    // at is the point under the button's lower left corner in the preview's own coordinates; popup
    // is given the same point in global coordinates.
    const QPoint at = button->mapTo(&preview, QPoint(0, button->height()));
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    QApplication::processEvents();
    // The grab of the preview does not contain the menu, so the menu's own grab is painted over it
    // at the point where the menu pops up.
    QPixmap picture = preview.grab();
    QPainter painter(&picture);
    painter.drawPixmap(at, menu->grab());
    painter.end();
    // The menu is hidden before the preview is destroyed at the end of the lambda.
    menu->hide();
    auto label = std::make_unique<QLabel>();
    label->setPixmap(picture);
    // The label is exactly the picture's size, so when main shows and grabs it, it gets back the
    // composed image.
    label->resize(picture.size());
    return std::unique_ptr<QWidget>(std::move(label));
});

} // namespace
