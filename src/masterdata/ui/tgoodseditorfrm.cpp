/*
 * Builds a form of labelled edit boxes over a TGoodsSet, one per TBoxDef, and moves text between
 * the boxes and the set's current row. A subclass supplies the captions and the caption editor,
 * and calls StartAdd or StartEdit before showing the dialog. accept then appends or edits the row,
 * copies every box in and saves, closing only when the save succeeds.
 */
#include "masterdata/ui/tgoodseditorfrm.h"

#include "core/eabort.h"
#include "core/econverterror.h"
#include "core/tprompter.h"
#include "core/ttextconvert.h"
#include "core/ui/tzredit.h"
#include "masterdata/tgoodsset.h"
#include "schema/tschema.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TGoodsEditorFrm::TGoodsEditorFrm(TGoodsSet &set, const QList<TBoxDef> &boxes, QWidget *owner)
    : TADlgFrm(owner), m_set(set), m_labelButton(AddButton(QStringLiteral("标签"), [this] {
          // The labels are redrawn only when the caption editor reports a change.
          if (EditCaptions())
              Relabel();
      }))
{
    // The caption button stands apart, at the left of the row.
    ButtonRow()->removeWidget(m_labelButton);
    ButtonRow()->insertWidget(0, m_labelButton);
    m_labelButton->setObjectName(QStringLiteral("btnLabel"));

    const TSchema &schema = TSchema::Current();
    auto *form = new QFormLayout(Body());
    form->setContentsMargins(0, 0, 0, 0);
    for (const TBoxDef &def : boxes) {
        TBox box{def, new QLabel(Body()), new TzrEdit(Body())};
        box.Edit->setObjectName(QStringLiteral("ed") + def.Column);
        // Each box is limited to the text size the schema gives that column in the set's table.
        box.Edit->SetCharLimit(schema.TextSize(m_set.Table(), def.Column));
        box.Edit->setMinimumWidth(260);
        // The buddy lets a mnemonic in the label move the focus to its box.
        box.Label->setBuddy(box.Edit);
        form->addRow(box.Label, box.Edit);
        m_boxes << box;
    }
}

TzrEdit *TGoodsEditorFrm::Box(const QString &column) const
{
    for (const TBox &box : m_boxes) {
        // Example: Box("code") finds the box of column Code.
        if (box.Def.Column.compare(column, Qt::CaseInsensitive) == 0)
            return box.Edit;
    }
    return nullptr;
}

QString TGoodsEditorFrm::CaptionIn(TCaptionTable table, const QString &column)
{
    for (const auto &[name, caption] : table) {
        // The first entry whose name equals the column wins, and unlike Box this match is
        // case-sensitive.
        if (column == QLatin1String(name))
            return *caption;
    }
    return column;
}

void TGoodsEditorFrm::Relabel()
{
    for (const TBox &box : m_boxes)
        box.Label->setText(Caption(box.Def.Column));
}

void TGoodsEditorFrm::StartAdd(const QString &classCode)
{
    m_addMode = true;
    m_classCode = classCode;
    for (const TBox &box : m_boxes) {
        box.Edit->clear();
        if (box.Def.Numeric)
            box.Edit->SetEditType(etNumber);
    }
    Relabel();
    // Every box list must include a Code column, since its box is used here without a null check.
    Box(QStringLiteral("Code"))->setFocus();
}

void TGoodsEditorFrm::StartEdit()
{
    m_addMode = false;
    for (const TBox &box : m_boxes)
        box.Edit->setText(m_set.FieldByName(box.Def.Column)->AsString());
    Relabel();
    Box(QStringLiteral("Code"))->setFocus();
}

void TGoodsEditorFrm::CopyBoxes()
{
    for (const TBox &box : m_boxes) {
        TField *field = m_set.FieldByName(box.Def.Column);
        // Text columns take the box's text exactly as typed; numeric ones are trimmed and
        // converted first.
        if (!box.Def.Numeric) {
            field->SetAsString(box.Edit->text());
            continue;
        }
        try {
            field->SetAsVariant(TTextConvert::ToVariant(etNumber, box.Edit->text().trimmed()));
        } catch (const EConvertError &) {
            // The failing box gets the focus before the error goes on to accept.
            box.Edit->setFocus();
            throw;
        }
    }
}

void TGoodsEditorFrm::accept()
{
    bool saved = false;
    try {
        if (m_addMode) {
            m_set.Append();
            // The class code is written into the class-id field as text.
            m_set.ClassIdFld()->SetAsString(m_classCode);
        } else {
            m_set.Edit();
        }
        CopyBoxes();
        saved = m_set.SaveCurrent();
    } catch (const EAbort &) {
        // An abort still cancels the appended or edited row before it goes on.
        m_set.CancelEdits();
        throw;
    } catch (const EError &error) {
        m_set.CancelEdits();
        // Any other error undoes the row's change and shows its message, leaving the boxes as the
        // operator typed them.
        ShowInfo(error.Message());
    }
    // saved stays false after an error or a false SaveCurrent, so the dialog closes only when the
    // row was stored.
    if (saved)
        TADlgFrm::accept();
}
