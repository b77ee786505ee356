#pragma once

#include "core/ui/tformbase.h"
#include "reports/treportobject.h"

#include <QDialog>
#include <QList>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QScrollArea;
class QTabBar;
class TRep;
class TReportDesign;
class TReportDesignCanvas;
class TReportFieldList;
class TReportPropertyPanel;

// The report designer: the template of a printing job on a page with its bands, the objects
// to put on them, their properties, and the data the screen hands over to put into texts.
// It saves to the template's row in the database, opens and saves template files and previews
// the template with the screen's data; it never starts a new report.
class TReportDesignerFrm : public QDialog, public TFormBase
{
    Q_OBJECT

public:
    // The designer edits a copy of the job's template and hands it back when saving.
    explicit TReportDesignerFrm(TRep *report, QWidget *owner = nullptr);

    TReportDesign *Design() const { return m_design; }
    TReportDesignCanvas *Canvas() const { return m_canvas; }
    TReportPropertyPanel *Properties() const { return m_properties; }
    TReportFieldList *Fields() const { return m_fields; }
    bool Modified() const;

    // A Windows file filter ("Fr3文件|*.Fr3|所有文件|*.*") as Qt's file dialogs take it. Patterns
    // match without letter case there, so each also lists its lower- and upper-case forms.
    static QString QtFilter(const QString &filter);
    static const QString FileFilter;

    // The template in the file replaces the one designed; saving still writes to its row.
    void OpenFile(const QString &fileName);
    void SaveToDatabase();
    // Writes the template to the file only.
    void SaveAsFile(const QString &fileName);
    // Puts `expression` onto the band of the selection (or the first data band) as a new text,
    // beside what the band holds, and selects it.
    void InsertExpression(const QString &expression);
    // Puts `expression` into the selected text at its cursor; without one, as InsertExpression.
    void InsertIntoText(const QString &expression);

public slots:
    void reject() override;

private:
    void BuildActions();
    void BuildMenus();
    QAction *AddAction(const QString &name, const QString &text, const QString &icon, const QKeySequence &key,
        std::function<void()> command);
    void AskOpen();
    void AskSaveAs();
    void PreviewReport();
    void Copy();
    void Cut();
    void Paste();
    void SelectAll();
    void UpdateActions();
    void UpdateTabs();
    void UpdateStatus();

    TRep *m_report;
    TReportDesign *m_design;
    TReportDesignCanvas *m_canvas;
    TReportPropertyPanel *m_properties;
    TReportFieldList *m_fields;
    QScrollArea *m_scroll;
    QTabBar *m_tabs;
    QLabel *m_status;
    QComboBox *m_zoom;
    QActionGroup *m_tools;
    QList<QAction *> m_toolActions;
    QList<QPair<QAction *, int>> m_bandActions;
    QAction *m_cut = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_deletePage = nullptr;
    QList<TReportObject> m_clipboard;
};
