/*
 * Edits and paints the bill grid's cells. createEditor builds a frameless TzrEdit restricted by
 * the column's field. setEditorData fills it once and remembers that text in a dynamic property,
 * and setModelData writes back only when the text differs from it, then remembers the written
 * text. The event filter turns Return or Enter into commit, close and a call to the grid's
 * EnterPressed. paint keeps the style's look for a selected cell in the focused grid and otherwise
 * draws the cell unselected on a white or row-alternating background.
 */
#include "grids/ui/tbillgriddelegate.h"

#include "core/tfield.h"
#include "core/ui/tcommandrunner.h"
#include "core/ttextconvert.h"
#include "grids/ui/tzrbillgrid.h"
#include "core/ui/tzredit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace {

// Name of the editor property that holds the text the editor was filled with, or last wrote.
const char *OriginalText = "lanheOriginalText";

// Float fields take numbers, integer fields whole numbers, any other kind free text.
TEditType EditTypeOf(const TField *field)
{
    switch (field->Kind()) {
    case TFieldKind::Float:
        return etNumber;
    case TFieldKind::Integer:
        return etInteger;
    default:
        return etFree;
    }
}

} // namespace

const QColor TBillGridDelegate::OddRowColor(255, 251, 240);
const QColor TBillGridDelegate::EvenRowColor(192, 220, 192);

TBillGridDelegate::TBillGridDelegate(TzrBillGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget *TBillGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const TField *field = m_grid->Column(index.column()).Field;
    auto *editor = new TzrEdit(parent);
    editor->setFrame(false);
    // Enter belongs to the grid: it ends the edit and moves to the next cell.
    editor->SetTabOnEnter(false);
    if (field) {
        // A lookup field takes free text whatever its own kind.
        editor->SetEditType(field->IsLookup() ? etFree : EditTypeOf(field));
        if (field->IsText() && field->Size() > 0)
            editor->setMaxLength(field->Size());
    }
    return editor;
}

void TBillGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = static_cast<TzrEdit *>(editor);
    // The cell is filled once: a row change while the editor is open must not undo the typing.
    if (edit->property(OriginalText).isValid())
        return;
    const QString text = index.data(Qt::EditRole).toString();
    edit->setProperty(OriginalText, text);
    edit->setText(text);
}

void TBillGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *edit = static_cast<TzrEdit *>(editor);
    // Looking at a cell without changing it leaves the row as it is.
    if (edit->text() == edit->property(OriginalText).toString())
        return;
    const TField *field = m_grid->Column(index.column()).Field;
    TCommandRunner::Run(
        [&] {
            // A date-time field that is not a lookup gets its text parsed by
            // TTextConvert::ToDateTime; every other column gets the editor's own value from
            // AsVariant.
            const QVariant value = field && field->Kind() == TFieldKind::DateTime && !field->IsLookup()
                                       ? TTextConvert::ToDateTime(edit->text())
                                       : edit->AsVariant();
            model->setData(index, value, Qt::EditRole);
        },
        m_grid);
    // Remembering the written text makes a later commit of the same unchanged text from this
    // editor write nothing.
    edit->setProperty(OriginalText, edit->text());
}

void TBillGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Only a selected cell in the focused grid looks selected; once the grid loses focus, the
    // selection is not drawn.
    if ((option.state & QStyle::State_Selected) && m_grid->hasFocus()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The selected state is cleared so the background chosen below is what shows.
    cell.state &= ~QStyle::State_Selected;
    // Rows count from 1 here: view row 0 is record 1, which is odd and gets OddRowColor, and view
    // row 1 gets EvenRowColor.
    const int recordNumber = index.row() + 1;
    // Editable columns are white in every row.
    cell.backgroundBrush = m_grid->ColumnEditable(index.column()) ? QBrush(Qt::white)
                           : recordNumber % 2 == 1                 ? QBrush(OddRowColor)
                                                                    : QBrush(EvenRowColor);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

bool TBillGridDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Both the main Return key and the keypad Enter end the edit.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Commit comes before close so the typed text reaches the model before the editor
            // goes; returning true keeps the key away from the editor and from the default filter.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            m_grid->EnterPressed();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
