#pragma once

#include "core/ui/tbasedlgfrm.h"

class QAction;
class QListWidget;
class QToolBar;
class TRep;
class TRepSet;

// "打印": the print layouts (report templates) of one screen. The operator previews one, from
// where it is printed or exported; with the right to, creates, renames, deletes and designs
// them.
class TReporterFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    explicit TReporterFrm(QWidget *owner = nullptr);

    int GroupId() const { return m_groupId; }
    // Lists the templates of the group and selects the first.
    void SetGroupId(int groupId);
    TRep *Reper() const { return m_reper; }
    void SetReper(TRep *reper) { m_reper = reper; }
    // Enables the four template commands.
    void SetCanDesign(bool canDesign);

    // Top-left corner of a window of `size` opened with the pointer at `pointer` on `screen`:
    // above and around the pointer, or centred when it would reach past the screen.
    static QPoint Placement(const QSize &size, const QPoint &pointer, const QRect &screen);

    void setVisible(bool visible) override;

private:
    void FillList();
    // False, after saying so, when no template is selected.
    bool Selected(int &id, QString &title) const;
    void PreviewSelected();
    void DesignSelected();
    void NewTemplate();
    void RenameSelected();
    void DeleteSelected();

    int m_groupId = 0;
    TRep *m_reper = nullptr;
    TRepSet *m_templates;
    QListWidget *m_list;
    QToolBar *m_tools;
    QAction *m_new;
    QAction *m_delete;
    QAction *m_rename;
    QAction *m_design;
    bool m_placed = false;
};
