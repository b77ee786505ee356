#pragma once

#include "core/ui/twinfrm.h"
#include "documents/rbill.h"

#include <QList>
#include <QPair>

class QAction;
class QGridLayout;
class QLabel;
class QPushButton;
class QToolBar;
class TBillLineSet;
class TzrBillGrid;
class TzrComboBox;
class TzrDateTimePicker;
class TzrEdit;

// What the three document editors share: one document at a time, its header above, its lines in
// a grid below, the commands of the tool bar ("帮助", "设置", "删除", "复制", "新建", "取消",
// "保存", "审核", "打印", "查找", "上一单", "下一单", "退出") enabled by the editor's state, and
// the status bar with the state, writer and auditor. An audited document is read-only; any
// change to a saved one makes it "修改". A kind supplies its record, its operations and its
// own header boxes and line pickers.
//
// Keys: Ctrl+S saves, Ctrl+N starts a new document, F3 finds; Esc first cancels the edit of a
// grid cell or line, and only then closes the window. Unsaved changes are never lost without a
// question: closing, or opening another document from a finder, asks whether to save them.
class TBillFrm : public TWinFrm
{
    Q_OBJECT

public:
    enum TBillState { bsNew, bsEdit, bsBrowse, bsClose };

    TBillState State() const { return m_state; }
    // The document shown is audited.
    bool Checked() const;
    QString StateText() const { return StateName(m_state); }
    // The shown document's number, or empty.
    QString Code() const;

    // The tool bar's command of that caption ("新建", "审核"...), or null.
    QAction *Action(const QString &caption) const;
    QToolBar *ToolBar() const { return m_toolBar; }
    TzrBillGrid *Grid() const { return m_grid; }
    TzrDateTimePicker *DateBox() const { return m_date; }
    TzrComboBox *SignBox() const { return m_sign; }
    TzrEdit *NotesBox() const { return m_notes; }
    QPushButton *AddLineButton() const { return m_addLine; }
    QPushButton *DeleteLineButton() const { return m_deleteLine; }
    // The status bar's value after "状态:", "制单人:", "制单时间:", "审核人:", "审核时间:".
    QString StatusText(const QString &caption) const;
    virtual TBillLineSet *Lines() const = 0;

    void NewClick();
    void CopyClick();
    // True when the document was stored.
    bool SaveClick();
    void CancelClick();
    void DeleteClick();
    void AuditClick();
    void PrintClick();
    void FindClick();
    void PriorClick();
    void NextClick();
    void AddLineClick();
    void DeleteLineClick();

    // Shows the document; when it is not found, "对不起,找不到单据(%d),请刷新检查." and false.
    bool OpenBill(int id);
    // Before the shown document is replaced: with unsaved changes, asks whether to save them.
    // False when they are to stay (Cancel, or a save that failed).
    bool SettleChanges();
    void FocusDate();

protected:
    // `signs` are the direction box's texts with their SignId, in order.
    TBillFrm(const QString &kind, const QList<QPair<QString, int>> &signs, int layoutKey, QWidget *owner);

    // Builds the lines grid over Lines() with the kind's read-only columns; call once the
    // subclass's members exist.
    void SetUpGrid(const QStringList &readOnlyFields, const QString &footerSumField = QString());
    // The header's layout: row 0 holds the date, direction and number, row 2 the remark; a
    // kind puts its own boxes from column 4 of row 0 or in row 1.
    QGridLayout *HeaderLayout() const { return m_headerLayout; }
    // The shown document's header, as the kind holds it.
    virtual RBillMaster &Master() = 0;
    // The kind's operations on its record; the record holds the shown document.
    virtual bool LoadDocument(int id) = 0;
    virtual void ClearDocument() = 0;
    virtual void StartNew() = 0;
    virtual void StartCopy() = 0;
    // Saves the document with the header read from the boxes and the lines from the grid.
    virtual bool StoreDocument(QString &reason) = 0;
    virtual bool RemoveDocument(QString &reason) = 0;
    virtual bool AuditDocument() = 0;
    virtual int LastId() = 0;
    virtual int NeighbourId(int id, int step) = 0;
    // The document's lines into the grid.
    virtual void ShowLines() = 0;
    virtual void AddLine() = 0;
    virtual void Print() = 0;
    virtual void Find() = 0;
    // The kind's own header boxes, shown from and read into the record; enabled or not.
    virtual void ShowKindHeader() {}
    virtual void EnableKindHeader(bool) {}

    virtual QString StateName(TBillState state) const;
    // "审核" keeps its caption, or shows "反审" for an audited document.
    virtual bool AuditCaptionToggles() const { return false; }
    virtual void ReportSaveFailure(const QString &reason);
    // Asked before "取消" discards changes; true to go on.
    virtual bool ConfirmCancel() { return true; }
    // The writer check and the question before a delete; true to go on.
    virtual bool ConfirmDelete();
    // The header boxes into `bill`: date (date only; none while unticked), direction, remark.
    void ReadHeader(RBillMaster &bill) const;
    // A document's value changed on screen: a browsed one becomes "修改".
    void MarkEdited();
    // Shows the record and its lines in the state.
    void ShowDocument(TBillState state);
    // Stepping neighbours the way the kind does it; a step from the closed state opens the last.
    virtual void Step(int step);

    bool KeyPreview(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void UpdateCommands();
    void ShowClosed();
    QAction *AddCommand(const QString &caption, const QString &icon, void (TBillFrm::*command)());

    QString m_kind;
    TBillState m_state = bsClose;
    // The saved document shown before a new one, for "取消".
    int m_previousId = 0;
    bool m_showing = false;
    QToolBar *m_toolBar;
    QList<QAction *> m_actions;
    QGridLayout *m_headerLayout;
    TzrDateTimePicker *m_date;
    TzrComboBox *m_sign;
    TzrEdit *m_notes;
    QLabel *m_code;
    TzrBillGrid *m_grid;
    QPushButton *m_addLine;
    QPushButton *m_deleteLine;
    QPushButton *m_menu;
    QList<QPair<QString, QLabel *>> m_status;
};
