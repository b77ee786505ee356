#pragma once

#include "core/ui/tadlgfrm.h"

#include <QList>
#include <QPair>
#include <QString>

class QLabel;
class QPushButton;
class TGoodsSet;
class TzrEdit;

// The add/edit dialog of one row of goods: a labelled box per column, top to bottom, and a
// "标签" button that edits the captions. In add mode the boxes start empty and the numeric ones
// take only numbers; in edit mode they show the current row as text.
//
// OK copies the boxes into the row and stores it with SaveCurrent. What the operator typed is
// never lost: a value that cannot be stored, a database error or a row deleted elsewhere
// cancels the row's pending change and keeps the dialog open with the boxes as they were.
class TGoodsEditorFrm : public TADlgFrm
{
    Q_OBJECT

public:
    // The box of a column, by column name (letter case ignored); null for a column without one.
    TzrEdit *Box(const QString &column) const;
    QPushButton *LabelButton() const { return m_labelButton; }
    bool AddMode() const { return m_addMode; }

public slots:
    void accept() override;

protected:
    struct TBoxDef
    {
        QString Column;
        bool Numeric = false;
    };

    // Boxes bound to the columns of the set's table, in the order given.
    TGoodsEditorFrm(TGoodsSet &set, const QList<TBoxDef> &boxes, QWidget *owner);

    // Add mode for a row of the class (empty: no class).
    void StartAdd(const QString &classCode);
    // Edit mode on the set's current row.
    void StartEdit();
    // Sets every label from Caption.
    void Relabel();

    // The label of a column's box, from the current captions.
    virtual QString Caption(const QString &column) const = 0;
    // The caption the table gives the column; the column's name when it gives none.
    using TCaptionTable = std::initializer_list<QPair<const char *, const QString *>>;
    static QString CaptionIn(TCaptionTable table, const QString &column);
    // The "标签" button: true when the captions were changed; Relabel follows.
    virtual bool EditCaptions() = 0;

private:
    struct TBox
    {
        TBoxDef Def;
        QLabel *Label;
        TzrEdit *Edit;
    };
    // Copies the boxes into the row in edit or insert state; a text that is no number raises
    // EConvertError and leaves the box focused.
    void CopyBoxes();

    TGoodsSet &m_set;
    QList<TBox> m_boxes;
    QPushButton *m_labelButton;
    bool m_addMode = false;
    QString m_classCode;
};
