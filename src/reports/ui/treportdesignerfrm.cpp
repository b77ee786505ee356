/*
 * Builds the report designer dialog around one report: it loads the report's template into a
 * TReportDesign, shows its current page on a TReportDesignCanvas inside a scroll area with page
 * tabs underneath, and puts the property panel and the field list in a splitter on the right. The
 * design is the single shared state: the canvas, the panel and this form all edit it, and every
 * Changed or SelectionChanged signal from it refreshes the tabs, the enabled actions and the
 * status line. Whether there is unsaved work comes only from the clean state of the design's undo
 * stack, which saving to the database resets. Objects are copied and pasted through a list kept by
 * this form, not through the system clipboard.
 */
#include "reports/ui/treportdesignerfrm.h"

#include "core/tprompter.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/ticons.h"
#include "core/ui/twaitcursor.h"
#include "core/ui/tzrcombobox.h"
#include "reports/ereporterror.h"
#include "reports/trep.h"
#include "reports/ui/treportdesign.h"
#include "reports/ui/treportdesigncanvas.h"
#include "reports/ui/treportfieldlist.h"
#include "reports/ui/treportpreviewfrm.h"
#include "reports/ui/treportpropertypanel.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// One entry per canvas tool: the action's object name, its label, its icon name for TIcons and its
// tooltip.
struct TToolEntry
{
    TReportDesignCanvas::TTool Tool;
    const char *Name;
    const char *Text;
    const char *Icon;
    const char *Tip;
};

// Listed in the same order as TTool, because the ToolChanged handler and m_toolActions look an
// action up by the tool's enum value.
const TToolEntry Tools[] = {
    {TReportDesignCanvas::tlSelect, "actToolSelect", "选择", "design_select", "选择、移动和改变对象的大小 (Esc)"},
    {TReportDesignCanvas::tlText, "actToolText", "文本", "design_text", "在带区上画出一个文本框"},
    {TReportDesignCanvas::tlLine, "actToolLine", "线条", "design_line", "在带区上画一条横线或竖线"},
    {TReportDesignCanvas::tlRectangle, "actToolRectangle", "矩形", "design_rectangle", "在带区上画一个矩形框"},
    {TReportDesignCanvas::tlPicture, "actToolPicture", "图片", "design_picture", "在带区上放一张图片, 如公司标志"},
    {TReportDesignCanvas::tlBarcode, "actToolBarcode", "条码", "design_barcode", "在带区上放一个条形码 (Code 128)"},
};

// The band kinds in the order their Add actions appear in the band menu.
const TReportBand::TKind BandKinds[] = {TReportBand::bkReportTitle, TReportBand::bkPageHeader, TReportBand::bkDataHeader,
    TReportBand::bkData, TReportBand::bkDataFooter, TReportBand::bkReportSummary, TReportBand::bkPageFooter};

// Parallel to BandKinds: the tip at index i belongs to the band kind at index i.
const char *BandTips[] = {
    "报表开头打印一次, 放标题",
    "每页顶端打印, 放单号、日期等表头",
    "数据行之前打印, 放列标题; 换页时可重复",
    "数据集的每一行打印一次, 放明细字段",
    "全部数据行之后打印, 放合计",
    "报表末尾打印一次, 放签字栏",
    "每页底端打印, 放页码和本页小计",
};

} // namespace

// Pairs of description and pattern separated by '|'. QtFilter turns them into a Qt file dialog
// filter before any dialog uses them.
const QString TReportDesignerFrm::FileFilter = QStringLiteral("Fr3文件|*.Fr3|所有文件|*.*");

TReportDesignerFrm::TReportDesignerFrm(TRep *report, QWidget *owner)
    : QDialog(owner), TFormBase(this, CentreOnMainForm), m_report(report), m_design(new TReportDesign(this)),
      m_canvas(new TReportDesignCanvas(m_design)), m_properties(new TReportPropertyPanel(m_design, this)),
      m_fields(new TReportFieldList(this)), m_scroll(new QScrollArea(this)), m_tabs(new QTabBar(this)),
      m_status(new QLabel(this)), m_zoom(new TzrComboBox(this)), m_tools(new QActionGroup(this))
{
    setObjectName(QStringLiteral("ReportDesignerFrm"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    const QString title = report->Title().trimmed();
    // The "[*]" placeholder lets setWindowModified show or hide the modified mark in the title.
    setWindowTitle(QStringLiteral("报表设计") + (title.isEmpty() ? QString() : QStringLiteral(" - ") + title) + QStringLiteral("[*]"));

    m_design->SetDataSets(report->Sources().DataSetNames());
    m_design->Reset(report->Template());
    m_fields->SetSources(report->Sources());

    m_scroll->setObjectName(QStringLiteral("scCanvas"));
    m_scroll->setWidget(m_canvas);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_tabs->setObjectName(QStringLiteral("tbPages"));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setExpanding(false);

    auto *pageArea = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(m_scroll, 1);
    pageLayout->addWidget(m_tabs);

    auto *side = new QSplitter(Qt::Vertical, this);
    side->addWidget(m_properties);
    side->addWidget(m_fields);
    side->setStretchFactor(0, 3);
    side->setStretchFactor(1, 2);
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(pageArea);
    split->addWidget(side);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    side->setMinimumWidth(330);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Called after the dialog's layout exists and before the splitter is added: BuildActions
    // appends the menu bar and toolbar to this QVBoxLayout, so they end up above the page area.
    BuildActions();
    layout->addWidget(split, 1);
    m_status->setObjectName(QStringLiteral("lbStatus"));
    m_status->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(m_status);

    connect(m_design, &TReportDesign::Changed, this, [this] {
        UpdateTabs();
        UpdateActions();
        UpdateStatus();
    });
    connect(m_design, &TReportDesign::SelectionChanged, this, [this] {
        UpdateTabs();
        UpdateActions();
        UpdateStatus();
    });
    // The window's modified mark follows the undo stack, so undoing back to the last save clears
    // it again.
    connect(m_design->UndoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
    // A current index of -1 only happens while the tab bar is empty, and there is no page to
    // select then.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            m_design->SelectPage(index);
    });
    connect(m_canvas, &TReportDesignCanvas::ToolChanged, this, [this](TReportDesignCanvas::TTool tool) {
        // Indexing by the enum value relies on Tools listing the tools in TTool order.
        m_toolActions.at(tool)->setChecked(true);
    });
    TCommandRunner::Connect(m_canvas, &TReportDesignCanvas::TextEditWanted, this, [this] { m_properties->FocusText(); });
    // After an insert tool has drawn something, a picture asks for its file at once, and a text or
    // barcode puts the cursor into the panel's text field. Lines and rectangles need nothing more.
    connect(m_canvas, &TReportDesignCanvas::ObjectCreated, this, [this](TReportObject::TKind kind) {
        if (kind == TReportObject::okPicture)
            TCommandRunner::Run([this] { m_properties->ChoosePicture(); }, m_canvas);
        else if (kind == TReportObject::okText || kind == TReportObject::okBarcode)
            m_properties->FocusText();
    });
    connect(m_fields, &TReportFieldList::ExpressionChosen, this,
        [this](const QString &expression) { TCommandRunner::Run([&] { InsertExpression(expression); }, m_fields); });
    connect(m_fields, &TReportFieldList::ExpressionForText, this,
        [this](const QString &expression) { TCommandRunner::Run([&] { InsertIntoText(expression); }, m_fields); });

    // Without a primary screen a 1280x800 area is assumed. The size is capped at 1280x900 and
    // leaves room at the screen edges. For example, a 1366x728 area gives 1280x668.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1280, 800);
    resize(std::min(1280, screen.width() - 40), std::min(900, screen.height() - 60));
    UpdateTabs();
    UpdateActions();
    UpdateStatus();
    m_canvas->setFocus();
}

// Creates an action that belongs to the dialog, so its shortcut works anywhere in the designer
// window. A null command leaves the action unconnected, and the caller then connects it itself.
QAction *TReportDesignerFrm::AddAction(const QString &name, const QString &text, const QString &icon, const QKeySequence &key,
    std::function<void()> command)
{
    auto *action = new QAction(TIcons::Icon(icon), text, this);
    action->setObjectName(name);
    // Only actions with a shortcut get it added to their tooltip, written in the platform's own
    // notation.
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setToolTip(text + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + u')');
    }
    addAction(action);
    if (command)
        TCommandRunner::Connect(action, &QAction::triggered, this, std::move(command));
    return action;
}

void TReportDesignerFrm::BuildActions()
{
    QAction *open = AddAction(QStringLiteral("actOpen"), QStringLiteral("打开文件..."), QStringLiteral("design_open"),
        QKeySequence::Open, [this] { AskOpen(); });
    QAction *save = AddAction(QStringLiteral("actSave"), QStringLiteral("保存"), QStringLiteral("design_save"), QKeySequence::Save,
        [this] { SaveToDatabase(); });
    save->setToolTip(QStringLiteral("保存到数据库 (Ctrl+S)"));
    QAction *saveAs = AddAction(QStringLiteral("actSaveAs"), QStringLiteral("另存为文件..."), QStringLiteral("design_saveas"),
        QKeySequence(QStringLiteral("Ctrl+Shift+S")), [this] { AskSaveAs(); });
    QAction *preview = AddAction(QStringLiteral("actPreview"), QStringLiteral("预览"), QStringLiteral("report_preview"),
        QKeySequence(QStringLiteral("Ctrl+P")), [this] { PreviewReport(); });
    QAction *close = AddAction(QStringLiteral("actClose"), QStringLiteral("关闭"), QStringLiteral("exit"), {}, [this] { reject(); });

    // The buttons keep their short names; what they would undo or redo shows in their tips.
    QUndoStack *history = m_design->UndoStack();
    QAction *undo = AddAction(QStringLiteral("actUndo"), QStringLiteral("撤销"), QStringLiteral("design_undo"), QKeySequence::Undo,
        [history] { history->undo(); });
    QAction *redo = AddAction(QStringLiteral("actRedo"), QStringLiteral("重做"), QStringLiteral("design_redo"),
        QKeySequence(QStringLiteral("Ctrl+Y")), [history] { history->redo(); });
    // They start disabled. The stack only emits canUndoChanged and canRedoChanged when the state
    // flips, so an empty stack would otherwise leave them enabled.
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(history, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(history, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(history, &QUndoStack::undoTextChanged, undo,
        [undo](const QString &text) { undo->setToolTip(QStringLiteral("撤销 %1 (Ctrl+Z)").arg(text)); });
    connect(history, &QUndoStack::redoTextChanged, redo,
        [redo](const QString &text) { redo->setToolTip(QStringLiteral("重做 %1 (Ctrl+Y)").arg(text)); });
    m_cut = AddAction(QStringLiteral("actCut"), QStringLiteral("剪切"), QString(), QKeySequence::Cut, [this] { Cut(); });
    m_copy = AddAction(QStringLiteral("actCopy"), QStringLiteral("复制"), QString(), QKeySequence::Copy, [this] { Copy(); });
    m_paste = AddAction(QStringLiteral("actPaste"), QStringLiteral("粘贴"), QString(), QKeySequence::Paste, [this] { Paste(); });
    m_delete = AddAction(QStringLiteral("actDelete"), QStringLiteral("删除"), QStringLiteral("design_delete"),
        QKeySequence::Delete, [this] { m_design->DeleteSelected(); });
    m_delete->setToolTip(QStringLiteral("删除选中的对象或带区 (Del)"));
    // Right-clicking the canvas shows exactly these four edit actions.
    m_canvas->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_canvas->addActions({m_cut, m_copy, m_paste, m_delete});
    QAction *selectAll = AddAction(QStringLiteral("actSelectAll"), QStringLiteral("全选"), QString(), QKeySequence::SelectAll,
        [this] { SelectAll(); });

    // The tool actions sit in an exclusive QActionGroup, so checking one unchecks the others. Only
    // the select tool starts checked, which matches the canvas's initial tool.
    for (const TToolEntry &entry : Tools) {
        QAction *action = AddAction(QString::fromLatin1(entry.Name), QString::fromUtf8(entry.Text), QString::fromLatin1(entry.Icon), {},
            nullptr);
        action->setToolTip(QString::fromUtf8(entry.Tip));
        action->setCheckable(true);
        action->setChecked(entry.Tool == TReportDesignCanvas::tlSelect);
        m_tools->addAction(action);
        const TReportDesignCanvas::TTool tool = entry.Tool;
        connect(action, &QAction::triggered, this, [this, tool] {
            m_canvas->SetTool(tool);
            m_canvas->setFocus();
        });
        m_toolActions.append(action);
    }

    auto *bandMenu = new QMenu(QStringLiteral("带区(&B)"), this);
    // Each band action stores its kind next to it in m_bandActions, so UpdateActions can enable
    // only the kinds the design can still take.
    for (int i = 0; i < int(std::size(BandKinds)); ++i) {
        const TReportBand::TKind kind = BandKinds[i];
        QAction *action = bandMenu->addAction(QStringLiteral("添加") + TReportBand::KindName(kind));
        action->setObjectName(QStringLiteral("actBand%1").arg(int(kind)));
        action->setToolTip(QString::fromUtf8(BandTips[i]));
        action->setStatusTip(QString::fromUtf8(BandTips[i]));
        TCommandRunner::Connect(action, &QAction::triggered, this, [this, kind] { m_design->AddBand(kind); });
        m_bandActions.append({action, int(kind)});
    }
    bandMenu->setToolTipsVisible(true);

    auto *pageMenu = new QMenu(QStringLiteral("页面(&P)"), this);
    // Selects the current page again, then moves focus to the property panel so its page settings
    // can be edited.
    pageMenu->addAction(QStringLiteral("页面设置"), this, [this] {
        m_design->SelectPage(m_design->Selection().Page);
        m_properties->setFocus();
    });
    pageMenu->addSeparator();
    QAction *addPage = pageMenu->addAction(QStringLiteral("添加页"));
    TCommandRunner::Connect(addPage, &QAction::triggered, this, [this] { m_design->AddPage(); });
    m_deletePage = pageMenu->addAction(QStringLiteral("删除当前页"));
    TCommandRunner::Connect(m_deletePage, &QAction::triggered, this, [this] { m_design->DeletePage(); });

    auto *menus = new QMenuBar(this);
    QMenu *file = menus->addMenu(QStringLiteral("文件(&F)"));
    file->addActions({open, save, saveAs});
    file->addSeparator();
    file->addAction(preview);
    file->addSeparator();
    file->addAction(close);
    QMenu *edit = menus->addMenu(QStringLiteral("编辑(&E)"));
    edit->addActions({undo, redo});
    edit->addSeparator();
    edit->addActions({m_cut, m_copy, m_paste, m_delete});
    edit->addSeparator();
    edit->addAction(selectAll);
    QMenu *insert = menus->addMenu(QStringLiteral("插入(&I)"));
    // mid(1) leaves out the select tool, which is not something to insert.
    insert->addActions(m_toolActions.mid(1));
    menus->addMenu(bandMenu);
    menus->addMenu(pageMenu);

    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("tbDesigner"));
    tools->setIconSize(QSize(16, 16));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->addActions({save, preview});
    tools->addSeparator();
    tools->addActions({undo, redo, m_delete});
    tools->addSeparator();
    tools->addActions(m_toolActions);
    auto *bands = new QToolButton(tools);
    bands->setObjectName(QStringLiteral("btnBands"));
    bands->setText(QStringLiteral("带区"));
    bands->setIcon(TIcons::Icon(QStringLiteral("design_band")));
    bands->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bands->setToolTip(QStringLiteral("添加报表标题、页眉、数据、合计、页脚等带区"));
    bands->setMenu(bandMenu);
    bands->setPopupMode(QToolButton::InstantPopup);
    tools->addWidget(bands);
    tools->addSeparator();
    m_zoom->setObjectName(QStringLiteral("cbZoom"));
    for (int percent : {50, 75, 100, 125, 150, 200})
        m_zoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // Index 2 is 100%, matching the canvas's initial zoom of 1.
    m_zoom->setCurrentIndex(2);
    m_zoom->setToolTip(QStringLiteral("缩放"));
    // activated fires only on a user choice, so setCurrentIndex above does not reach the canvas.
    connect(m_zoom, &QComboBox::activated, this, [this] { m_canvas->SetZoom(m_zoom->currentData().toDouble()); });
    tools->addWidget(m_zoom);

    auto *top = new QWidget(this);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    topLayout->addWidget(menus);
    topLayout->addWidget(tools);
    // Added to the dialog's top-level QVBoxLayout, which the constructor created before calling
    // this.
    static_cast<QVBoxLayout *>(QDialog::layout())->addWidget(top);
}

bool TReportDesignerFrm::Modified() const
{
    // Unsaved means the undo stack has moved away from the point setClean last marked.
    return !m_design->UndoStack()->isClean();
}

// Converts the '|'-separated format into Qt's "Description (patterns);;..." form. Each
// ';'-separated pattern is also offered in lower and upper case for case-sensitive file systems.
// For "Fr3文件|*.Fr3|所有文件|*.*" the result is "Fr3文件 (*.Fr3 *.fr3 *.FR3);;所有文件 (*)". A trailing
// description with no pattern after it is dropped by the i + 1 bound.
QString TReportDesignerFrm::QtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &pattern : parts.at(i + 1).split(u';', Qt::SkipEmptyParts)) {
            for (const QString &form : {pattern, pattern.toLower(), pattern.toUpper()}) {
                // Skips duplicate spellings, such as "*.*", whose lower and upper cases are the
                // same.
                if (!patterns.contains(form))
                    patterns.append(form);
            }
        }
        // "*.*" means every file on Windows, also those without an extension.
        if (patterns.contains(QStringLiteral("*.*")))
            patterns = QStringList{QStringLiteral("*")};
        filters.append(QStringLiteral("%1 (%2)").arg(parts.at(i), patterns.join(u' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

// Throws EReportError when the file cannot be read. Otherwise the loaded template replaces the
// design's content under the named step "打开文件".
void TReportDesignerFrm::OpenFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReportError(QStringLiteral("无法读取文件 %1: %2").arg(fileName, file.errorString()));
    m_design->Replace(TReportTemplate::FromBytes(file.readAll()), QStringLiteral("打开文件"));
}

// The undo stack is marked clean only after SaveTemplate returns. If saving throws, the design
// stays modified, which reject relies on to keep the window open.
void TReportDesignerFrm::SaveToDatabase()
{
    m_report->SetTemplate(m_design->Template());
    m_report->SaveTemplate();
    m_design->UndoStack()->setClean();
    m_status->setText(QStringLiteral("已保存到数据库."));
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
// short write leaves any existing file as it was. Saving to a file does not mark the design clean;
// only saving to the database does.
void TReportDesignerFrm::SaveAsFile(const QString &fileName)
{
    const QByteArray bytes = m_design->Template().ToBytes();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EReportError(QStringLiteral("无法写入文件 %1: %2").arg(fileName, file.errorString()));
    m_status->setText(QStringLiteral("已保存到文件 %1.").arg(QDir::toNativeSeparators(fileName)));
}

// An empty name means the dialog was cancelled. A read error is shown as a message rather than
// passed on.
void TReportDesignerFrm::AskOpen()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("打开"), QString(), QtFilter(FileFilter));
    if (file.isEmpty())
        return;
    try {
        OpenFile(file);
    } catch (const EReportError &error) {
        ShowInfo(error.Message());
    }
}

// The default suffix is added when the user types a name without one. The report's title, when it
// has one, is offered as the file name.
void TReportDesignerFrm::AskSaveAs()
{
    QFileDialog dialog(this, QStringLiteral("另存为"), QString(), QtFilter(FileFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("fr3"));
    if (!m_report->Title().trimmed().isEmpty())
        dialog.selectFile(m_report->Title().trimmed() + QStringLiteral(".fr3"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SaveAsFile(dialog.selectedFiles().first());
}

// The wait cursor is scoped inside the try block, so it is gone before any error message appears.
// Preparation works on the design's current template, not the one saved in the report, so unsaved
// edits can be previewed.
void TReportDesignerFrm::PreviewReport()
{
    TPreparedReport prepared;
    try {
        const TWaitCursor wait;
        prepared = m_report->Prepare(m_design->Template());
    } catch (const EReportError &error) {
        ShowInfo(error.Message());
        return;
    }
    TReportPreviewFrm preview(prepared, m_report->Title(), this);
    preview.exec();
}

// The panel gets the first chance to insert the expression into the text being edited. When it
// declines, the expression becomes a new text object instead.
void TReportDesignerFrm::InsertIntoText(const QString &expression)
{
    if (!m_properties->InsertIntoText(expression))
        InsertExpression(expression);
}

// Requires at least one band on the current page. BandOrder is then non-empty, so order.first()
// has a band to fall back on when no data band exists.
void TReportDesignerFrm::InsertExpression(const QString &expression)
{
    const TReportPage &page = m_design->CurrentPage();
    if (page.Bands.isEmpty()) {
        ShowInfo(QStringLiteral("请先添加一个带区, 再插入数据."));
        return;
    }
    // A field goes onto the selected band, or else onto the first data band.
    int band = m_design->Selection().Band;
    if (band < 0) {
        const QList<int> order = m_design->BandOrder();
        band = order.first();
        for (int i : order) {
            if (page.Bands.at(i).Kind == TReportBand::bkData) {
                band = i;
                break;
            }
        }
    }
    // The new object starts at the default size a click with the text tool would give.
    TReportObject object = TReportDesignCanvas::NewObject(TReportDesignCanvas::tlText);
    object.Text = expression;
    // Side by side with what the band already holds, from the left again where the row is full.
    for (const TReportObject &other : page.Bands.at(band).Objects)
        object.Left = std::max(object.Left, TReportDesignCanvas::Snap(other.Left + other.Width));
    // The printable width is the page width minus both margins. An object that would overflow it
    // goes back to Left 0.
    if (object.Left + object.Width > page.Width() - page.MarginLeft - page.MarginRight)
        object.Left = 0;
    // Keeps the new text from being taller than the band it lands on.
    object.Height = std::min(object.Height, page.Bands.at(band).Height);
    m_design->AddObject(band, object);
    m_canvas->setFocus();
}

// With nothing selected, the previous clipboard content is kept. UpdateActions then enables Paste
// once something is held.
void TReportDesignerFrm::Copy()
{
    if (!m_design->Selection().Objects.isEmpty())
        m_clipboard = m_design->SelectedObjects();
    UpdateActions();
}

void TReportDesignerFrm::Cut()
{
    if (m_design->Selection().Objects.isEmpty())
        return;
    // The objects are copied first, because DeleteSelected removes them from the design.
    Copy();
    m_design->DeleteSelected();
}

void TReportDesignerFrm::Paste()
{
    m_design->Paste(m_clipboard);
}

// Selects every object of the selected band only. Without a selected band it does nothing.
void TReportDesignerFrm::SelectAll()
{
    const TDesignSelection &selection = m_design->Selection();
    int band = selection.Band;
    if (band < 0)
        return;
    QList<int> all;
    for (int i = 0; i < m_design->CurrentPage().Bands.at(band).Objects.size(); ++i)
        all.append(i);
    m_design->SelectObjects(band, all);
}

void TReportDesignerFrm::UpdateActions()
{
    // Band kinds the design refuses, for example one that may appear only once and already does,
    // are greyed out.
    for (const auto &[action, kind] : m_bandActions)
        action->setEnabled(m_design->CanAddBand(TReportBand::TKind(kind)));
    const TDesignSelection &selection = m_design->Selection();
    const bool objects = !selection.Objects.isEmpty();
    m_cut->setEnabled(objects);
    m_copy->setEnabled(objects);
    m_paste->setEnabled(!m_clipboard.isEmpty());
    // Delete needs only a selected band, because it removes either the selected objects or the
    // band itself.
    m_delete->setEnabled(selection.Band >= 0);
    // The last remaining page cannot be deleted.
    m_deletePage->setEnabled(m_design->Template().Pages.size() > 1);
}

void TReportDesignerFrm::UpdateTabs()
{
    // Blocking signals stops the rebuild from firing currentChanged, which would call SelectPage
    // while the tabs are still being changed.
    const QSignalBlocker blocker(m_tabs);
    const QList<TReportPage> &pages = m_design->Template().Pages;
    // Extra tabs are removed from the end. The rest are renamed in place or added, so the tabs end
    // up matching the pages one to one.
    while (m_tabs->count() > pages.size())
        m_tabs->removeTab(m_tabs->count() - 1);
    for (int i = 0; i < pages.size(); ++i) {
        if (i < m_tabs->count())
            m_tabs->setTabText(i, pages.at(i).Name);
        else
            m_tabs->addTab(pages.at(i).Name);
    }
    m_tabs->setCurrentIndex(m_design->Selection().Page);
    // With a single page the tab bar is hidden.
    m_tabs->setVisible(pages.size() > 1);
}

void TReportDesignerFrm::UpdateStatus()
{
    const QList<TReportObject> objects = m_design->SelectedObjects();
    // A single selected object shows its position and size in millimetres with one decimal place.
    // Several show only their count, and a selected band or an empty selection show hints instead.
    if (objects.size() == 1) {
        const TReportObject &object = objects.first();
        m_status->setText(QStringLiteral("左 %1  上 %2  宽 %3  高 %4 (毫米)    方向键移动, Shift+方向键改变大小, Ctrl+方向键微调")
                              .arg(object.Left, 0, 'f', 1)
                              .arg(object.Top, 0, 'f', 1)
                              .arg(object.Width, 0, 'f', 1)
                              .arg(object.Height, 0, 'f', 1));
    } else if (objects.size() > 1) {
        m_status->setText(QStringLiteral("选中 %1 个对象    方向键一起移动").arg(objects.size()));
    } else if (m_design->Selection().Band >= 0) {
        m_status->setText(QStringLiteral("拖动带区下边线改变高度; 从右下列表把数据拖到带区上"));
    } else {
        m_status->setText(QStringLiteral("用\"带区\"按钮添加带区, 用工具栏上的工具在带区上画出对象"));
    }
}

// Every way of closing the dialog goes through here: the Close action, Esc, and the window's close
// button. Answering no closes without saving. Answering yes and then failing to save leaves the
// window open.
void TReportDesignerFrm::reject()
{
    if (Modified()) {
        if (TPrompter::Current()->Question(QStringLiteral("报表已修改, 要保存到数据库吗?"))) {
            if (!TCommandRunner::Run([this] { SaveToDatabase(); }, this))
                return;
        }
    }
    QDialog::reject();
}
