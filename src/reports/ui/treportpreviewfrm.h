#pragma once

#include "core/ui/tformbase.h"
#include "reports/tpreparedreport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class TReportPagesView;

// The preview of a filled report: its pages as they will print, zoomed and paged through, and
// from here printed, saved as a PDF, as a spreadsheet or as pictures, one per page.
class TReportPreviewFrm : public QDialog, public TFormBase
{
    Q_OBJECT

public:
    // `title` names the window and the files written.
    TReportPreviewFrm(const TPreparedReport &report, const QString &title, QWidget *owner = nullptr);

    int PageCount() const;
    // The page at the top of the view, from 0.
    int CurrentPage() const;
    void GoToPage(int index);
    double Zoom() const;
    void SetZoom(double zoom);

    void ExportPdf(const QString &fileName);
    void ExportXlsx(const QString &fileName);
    // Answer the files written.
    QStringList ExportJpeg(const QString &fileName);
    QStringList ExportPng(const QString &fileName);
    // The files a picture export to `fileName` writes for `pages` pages: the name itself for one
    // page, else the name with "_1", "_2"… before its extension (`suffix` when it has none).
    static QStringList PictureFileNames(const QString &fileName, int pages, const QString &suffix);

protected:
    bool KeyPreview(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Print();
    // A file to write, named after the report in the home folder to begin with; "" when cancelled.
    QString AskFile(const QString &caption, const QString &suffix, const QString &filter);
    void AskExportPdf();
    void AskExportXlsx();
    void AskExportPictures(const QString &kind, const QString &suffix, const QString &filter);
    QStringList ExportPictures(const QString &fileName, const char *format, const QString &suffix, int quality);
    void ZoomBy(double factor);
    void ZoomChosen(int index);
    void ShowPosition();

    QString m_title;
    TReportPagesView *m_view;
    QScrollArea *m_scroll;
    QSpinBox *m_page;
    QLabel *m_pages;
    QComboBox *m_zoom;
    bool m_fitted = false;
};
