/*
 * Shows a prepared report in a scrolled TReportPagesView, with a toolbar to print, export, page
 * through and zoom. The page box, the page count label and the zoom text are all refreshed by
 * ShowPosition, which runs on scrolling, on the view's ZoomChanged and after every navigation. The
 * current page is always worked out from the scroll position, never stored. Zooming keeps the
 * current page in sight: the page is read before the change and scrolled to after it. Exports
 * write a PDF, an xlsx file or one picture per page from the report the view holds, under a wait
 * cursor.
 */
#include "reports/ui/treportpreviewfrm.h"

#include "core/ui/tcommandrunner.h"
#include "core/ui/ticons.h"
#include "core/ui/twaitcursor.h"
#include "core/ui/tzrcombobox.h"
#include "reports/ereporterror.h"
#include "reports/treportxlsxwriter.h"
#include "reports/ui/treportpagesview.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Pictures are written at a resolution that reads well on screen and prints acceptably.
constexpr int PictureDpi = 150;
// Used for JPEG pictures only; PNG pictures are saved with DefaultQuality.
constexpr int JpegQuality = 90;
// The format's own default: PNG is lossless whatever the quality.
constexpr int DefaultQuality = -1;
// Each zoom-in step multiplies by 1.25 and each zoom-out step divides by it, so one of each
// returns to the start: 100% to 125% and back to 100%.
constexpr double ZoomStep = 1.25;

// ZoomChosen compares the chosen item's text with these two to tell the fit choices from the
// percentages.
const QString FitPage = QStringLiteral("整页");
const QString FitWidth = QStringLiteral("页宽");

} // namespace

TReportPreviewFrm::TReportPreviewFrm(const TPreparedReport &report, const QString &title, QWidget *owner)
    : QDialog(owner), TFormBase(this, CentreOnMainForm), m_title(title), m_view(new TReportPagesView(this)),
      m_scroll(new QScrollArea(this)), m_page(new QSpinBox(this)), m_pages(new QLabel(this)), m_zoom(new TzrComboBox(this))
{
    setObjectName(QStringLiteral("ReportPreviewFrm"));
    // A blank title gives the base caption alone, without the dash.
    setWindowTitle(title.trimmed().isEmpty() ? QStringLiteral("打印预览") : QStringLiteral("打印预览 - ") + title);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    m_view->SetReport(report);

    auto *tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->setIconSize(QSize(16, 16));
    const auto add = [&](const QString &name, const QString &text, const QString &icon, const QKeySequence &key,
                         std::function<void()> command) {
        QAction *action = tools->addAction(TIcons::Icon(icon), text);
        action->setObjectName(name);
        action->setShortcut(key);
        // The tooltip adds the shortcut in the platform's own notation, in brackets; actions
        // without a shortcut show just their text.
        action->setToolTip(key.isEmpty() ? text : text + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + u')');
        TCommandRunner::Connect(action, &QAction::triggered, this, std::move(command));
        return action;
    };
    add(QStringLiteral("actPrint"), QStringLiteral("打印"), QStringLiteral("report_print"), QKeySequence::Print, [this] { Print(); });
    // The export choices on one button: its menu names each kind of file.
    auto *exports = new QMenu(this);
    exports->setObjectName(QStringLiteral("pmExport"));
    const auto exportAs = [&](const QString &name, const QString &text, const QString &icon, std::function<void()> command) {
        QAction *action = exports->addAction(TIcons::Icon(icon), text);
        action->setObjectName(name);
        TCommandRunner::Connect(action, &QAction::triggered, this, std::move(command));
    };
    exportAs(QStringLiteral("actPdf"), QStringLiteral("PDF文件(&P)..."), QStringLiteral("report_pdf"), [this] { AskExportPdf(); });
    exportAs(QStringLiteral("actXlsx"), QStringLiteral("Excel表格(&X)..."), QStringLiteral("statistics"), [this] { AskExportXlsx(); });
    exports->addSeparator();
    exportAs(QStringLiteral("actJpeg"), QStringLiteral("JPEG图片(&J)..."), QStringLiteral("report_jpeg"), [this] {
        AskExportPictures(QStringLiteral("JPEG图片"), QStringLiteral(".jpg"), QStringLiteral("JPEG图片 (*.jpg *.jpeg)"));
    });
    exportAs(QStringLiteral("actPng"), QStringLiteral("PNG图片(&N)..."), QStringLiteral("report_jpeg"), [this] {
        AskExportPictures(QStringLiteral("PNG图片"), QStringLiteral(".png"), QStringLiteral("PNG图片 (*.png)"));
    });
    QAction *exportButton = tools->addAction(TIcons::Icon(QStringLiteral("report_pdf")), QStringLiteral("导出"));
    exportButton->setObjectName(QStringLiteral("actExport"));
    exportButton->setMenu(exports);
    // InstantPopup opens the menu on any click, because the export button has no command of its
    // own.
    if (auto *button = qobject_cast<QToolButton *>(tools->widgetForAction(exportButton)))
        button->setPopupMode(QToolButton::InstantPopup);
    tools->addSeparator();
    QAction *first = add(QStringLiteral("actFirst"), QStringLiteral("首页"), QStringLiteral("report_first"), {}, [this] { GoToPage(0); });
    QAction *prior = add(QStringLiteral("actPrior"), QStringLiteral("上页"), QStringLiteral("report_prior"), {},
        [this] { GoToPage(CurrentPage() - 1); });
    m_page->setObjectName(QStringLiteral("sePage"));
    // At least 1, so a report with no pages still gets the range 1 to 1.
    m_page->setRange(1, std::max(PageCount(), 1));
    // Without keyboard tracking, typing "12" moves once, when editing finishes, rather than to
    // page 1 first.
    m_page->setKeyboardTracking(false);
    tools->addWidget(m_page);
    tools->addWidget(m_pages);
    QAction *next = add(QStringLiteral("actNext"), QStringLiteral("下页"), QStringLiteral("report_next"), {},
        [this] { GoToPage(CurrentPage() + 1); });
    QAction *last = add(QStringLiteral("actLast"), QStringLiteral("末页"), QStringLiteral("report_last"), {},
        [this] { GoToPage(PageCount() - 1); });
    for (QAction *action : {first, prior, next, last})
        action->setEnabled(PageCount() > 1);
    tools->addSeparator();
    add(QStringLiteral("actZoomOut"), QStringLiteral("缩小"), QStringLiteral("report_zoomout"), QKeySequence::ZoomOut,
        [this] { ZoomBy(1 / ZoomStep); });
    m_zoom->setObjectName(QStringLiteral("cbZoom"));
    m_zoom->setEditable(true);
    // NoInsert keeps typed percentages from being added as items, so the item list stays the fixed
    // one ZoomChosen reads.
    m_zoom->setInsertPolicy(QComboBox::NoInsert);
    m_zoom->addItems({FitPage, FitWidth, QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
        QStringLiteral("150%"), QStringLiteral("200%")});
    m_zoom->setMinimumContentsLength(5);
    tools->addWidget(m_zoom);
    add(QStringLiteral("actZoomIn"), QStringLiteral("放大"), QStringLiteral("report_zoomin"), QKeySequence::ZoomIn,
        [this] { ZoomBy(ZoomStep); });
    tools->addSeparator();
    add(QStringLiteral("actClose"), QStringLiteral("关闭"), QStringLiteral("exit"), {}, [this] { reject(); });

    m_scroll->setObjectName(QStringLiteral("scPages"));
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The filter on the viewport catches Ctrl with the wheel before the scroll area scrolls with
    // it.
    m_scroll->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_scroll, 1);

    TCommandRunner::Connect(m_page, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
        // A value that already matches the current page does not scroll again.
        if (m_page->value() - 1 != CurrentPage())
            GoToPage(m_page->value() - 1);
    });
    TCommandRunner::Connect(m_zoom, qOverload<int>(&QComboBox::activated), this, [this] { ZoomChosen(m_zoom->currentIndex()); });
    TCommandRunner::Connect(m_zoom->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        // Example: "125%" or " 125 " gives a zoom of 1.25; text that does not parse, or zero or
        // less, just restores the shown zoom.
        const double percent = m_zoom->currentText().remove(u'%').trimmed().toDouble(&ok);
        if (ok && percent > 0)
            SetZoom(percent / 100);
        else
            ShowPosition();
    });
    // Scrolling by any means keeps the page box current.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &TReportPreviewFrm::ShowPosition);
    connect(m_view, &TReportPagesView::ZoomChanged, this, &TReportPreviewFrm::ShowPosition);

    // Without a primary screen a 1024×768 area is assumed; the window is at most 980×860 and keeps
    // a margin of 40 and 60 pixels from the available width and height.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::min(980, screen.width() - 40), std::min(860, screen.height() - 60));
    ShowPosition();
}

int TReportPreviewFrm::PageCount() const
{
    return int(m_view->Report().Pages.size());
}

int TReportPreviewFrm::CurrentPage() const
{
    // The page whose upper part is in sight counts, not one whose last centimetre is.
    const int top = m_scroll->verticalScrollBar()->value();
    // The page at a third of the viewport's height counts. Example: with a 900-pixel viewport the
    // point 300 below the top decides, so a page showing only its last part above that point gives
    // way to the next.
    return m_view->PageAt(top + m_scroll->viewport()->height() / 3);
}

void TReportPreviewFrm::GoToPage(int index)
{
    // With no pages there is no page rect to ask for, so nothing happens.
    if (PageCount() == 0)
        return;
    index = std::clamp(index, 0, PageCount() - 1);
    // Scrolls to 8 pixels above the page's top, half the view's gap, leaving part of the grey
    // above the page in sight.
    m_scroll->verticalScrollBar()->setValue(m_view->PageRect(index).top() - 8);
    ShowPosition();
}

double TReportPreviewFrm::Zoom() const
{
    return m_view->Zoom();
}

void TReportPreviewFrm::SetZoom(double zoom)
{
    // The page in sight stays in sight.
    const int page = CurrentPage();
    m_view->SetZoom(zoom);
    // Run after the view has resized, so the page's new position at the new zoom is used.
    GoToPage(page);
}

void TReportPreviewFrm::ZoomBy(double factor)
{
    SetZoom(Zoom() * factor);
}

void TReportPreviewFrm::ZoomChosen(int index)
{
    // The fit choices depend on the viewport's current size, so they are worked out on each
    // choice.
    const QString text = m_zoom->itemText(index);
    const QSize area = m_scroll->viewport()->size();
    if (text == FitPage)
        SetZoom(m_view->PageZoom(area));
    else if (text == FitWidth)
        SetZoom(m_view->WidthZoom(area));
    else
        SetZoom(QString(text).remove(u'%').toDouble() / 100);
}

void TReportPreviewFrm::ShowPosition()
{
    // Blocked so setting the box does not fire its valueChanged handler and scroll.
    const QSignalBlocker blocker(m_page);
    m_page->setValue(CurrentPage() + 1);
    m_pages->setText(QStringLiteral(" / 共 %1 页 ").arg(PageCount()));
    // The zoom shows rounded to a whole percent and replaces a fit choice's caption; a fit of
    // 1.2196 shows "122%".
    m_zoom->setEditText(QStringLiteral("%1%").arg(qRound(Zoom() * 100)));
}

void TReportPreviewFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The viewport has its real size only once the dialog is shown, so the first fit is done here;
    // m_fitted stops later showings from resetting the zoom.
    if (!m_fitted) {
        // Real size when it fits, else the page width.
        m_fitted = true;
        SetZoom(std::min(1.0, m_view->WidthZoom(m_scroll->viewport()->size())));
    }
}

bool TReportPreviewFrm::KeyPreview(QKeyEvent *event)
{
    // Only PageUp and PageDown without modifiers are taken here; everything else goes to
    // TFormBase.
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_PageDown:
            GoToPage(CurrentPage() + 1);
            return true;
        case Qt::Key_PageUp:
            GoToPage(CurrentPage() - 1);
            return true;
        default:
            break;
        }
    }
    return TFormBase::KeyPreview(event);
}

bool TReportPreviewFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Any upward turn zooms in by one step, whatever its size; returning true keeps the
            // scroll area from also scrolling.
            ZoomBy(wheel->angleDelta().y() > 0 ? ZoomStep : 1 / ZoomStep);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TReportPreviewFrm::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_title);
    QPrintDialog dialog(&printer, this);
    // The dialog offers pages 1 to the page count, or 1 to 1 with no pages.
    dialog.setMinMax(1, std::max(PageCount(), 1));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // From 0 to 0 is Qt's setting for all pages, so any other choice prints the whole report.
    if (printer.printRange() != QPrinter::PageRange)
        printer.setFromTo(0, 0);
    const TWaitCursor wait;
    TReportRenderer().Print(m_view->Report(), printer);
}

QString TReportPreviewFrm::AskFile(const QString &caption, const QString &suffix, const QString &filter)
{
    // The proposed file is named after the title, or 报表 when the title is blank, in the home
    // folder.
    const QString name = m_title.trimmed().isEmpty() ? QStringLiteral("报表") : m_title.trimmed();
    const QString file = QFileDialog::getSaveFileName(this, caption, QDir::home().filePath(name + suffix), filter);
    // An empty result means the dialog was cancelled. A name without a suffix gets the default
    // one, so "report" becomes "report.pdf", while "report.txt" stays as typed.
    return file.isEmpty() || !QFileInfo(file).suffix().isEmpty() ? file : file + suffix;
}

void TReportPreviewFrm::AskExportPdf()
{
    const QString file = AskFile(QStringLiteral("导出PDF"), QStringLiteral(".pdf"), QStringLiteral("PDF文件 (*.pdf)"));
    if (file.isEmpty())
        return;
    const TWaitCursor wait;
    ExportPdf(file);
}

void TReportPreviewFrm::AskExportXlsx()
{
    const QString file = AskFile(QStringLiteral("导出Excel表格"), QStringLiteral(".xlsx"), QStringLiteral("Excel表格 (*.xlsx)"));
    if (file.isEmpty())
        return;
    const TWaitCursor wait;
    ExportXlsx(file);
}

void TReportPreviewFrm::AskExportPictures(const QString &kind, const QString &suffix, const QString &filter)
{
    const QString file = AskFile(QStringLiteral("导出") + kind, suffix, filter);
    if (file.isEmpty())
        return;
    const TWaitCursor wait;
    // The format follows the suffix of the chosen kind, not whatever suffix the typed name has.
    if (suffix == QLatin1String(".png"))
        ExportPng(file);
    else
        ExportJpeg(file);
}

void TReportPreviewFrm::ExportPdf(const QString &fileName)
{
    TReportRenderer().WritePdf(m_view->Report(), fileName, m_title);
}

void TReportPreviewFrm::ExportXlsx(const QString &fileName)
{
    TReportXlsxWriter::Write(fileName, m_view->Report());
}

QStringList TReportPreviewFrm::ExportJpeg(const QString &fileName)
{
    return ExportPictures(fileName, "JPG", QStringLiteral("jpg"), JpegQuality);
}

QStringList TReportPreviewFrm::ExportPng(const QString &fileName)
{
    return ExportPictures(fileName, "PNG", QStringLiteral("png"), DefaultQuality);
}

QStringList TReportPreviewFrm::ExportPictures(const QString &fileName, const char *format, const QString &suffix, int quality)
{
    // One file per page, matched to the pages by index.
    const QStringList files = PictureFileNames(fileName, PageCount(), suffix);
    TReportRenderer renderer;
    for (int i = 0; i < files.size(); ++i) {
        // Each page is rendered at 150 dpi; a failed save stops the export with an EReportError,
        // and the pages saved before it stay written.
        if (!renderer.PageImage(m_view->Report().Pages.at(i), PictureDpi).save(files.at(i), format, quality))
            throw EReportError(QStringLiteral("无法写入文件 %1.").arg(files.at(i)));
    }
    return files;
}

QStringList TReportPreviewFrm::PictureFileNames(const QString &fileName, int pages, const QString &suffix)
{
    // A single page keeps the chosen name unchanged.
    if (pages == 1)
        return {fileName};
    const QFileInfo info(fileName);
    const QString extension = info.suffix().isEmpty() ? suffix : info.suffix();
    // Example: "out/rep.jpg" with 3 pages gives out/rep_1.jpg, out/rep_2.jpg and out/rep_3.jpg; a
    // name without a suffix, "rep", takes the given suffix. With no pages the list is empty and
    // nothing is written.
    const QString stem = info.suffix().isEmpty() ? fileName : fileName.chopped(info.suffix().size() + 1);
    QStringList files;
    for (int page = 1; page <= pages; ++page)
        files.append(QStringLiteral("%1_%2.%3").arg(stem).arg(page).arg(extension));
    return files;
}
