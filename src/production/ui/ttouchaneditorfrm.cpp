/*
 * A modal editor for three values of a production order: quantity, date text and notes. Execute
 * makes the dialog, loads the given values with SetValues and runs it. It reads Values back only
 * when the dialog is accepted. NewOrder gives the values a new order starts from. accept runs both
 * conversions before it lets the dialog close.
 */
#include "production/ui/ttouchaneditorfrm.h"

#include "core/tdisplayformat.h"
#include "core/ttextconvert.h"
#include "core/ui/tzredit.h"

#include <QDate>
#include <QFormLayout>
#include <QPlainTextEdit>

TTouchanEditorFrm::TTouchanEditorFrm(QWidget *owner)
    : TADlgFrm(owner), m_qty(new TzrEdit(Body())), m_toudate(new TzrEdit(Body())), m_notes(new QPlainTextEdit(Body()))
{
    setObjectName(QStringLiteral("TouchanEditorFrm"));
    setWindowTitle(QStringLiteral("投产"));
    m_qty->setObjectName(QStringLiteral("edtQty"));
    m_qty->SetEditType(etNumber);
    m_toudate->setObjectName(QStringLiteral("edtToudate"));
    m_notes->setObjectName(QStringLiteral("memNotes"));
    m_notes->setTabChangesFocus(true);

    auto *layout = new QFormLayout(Body());
    layout->addRow(QStringLiteral("投产数量"), m_qty);
    layout->addRow(QStringLiteral("投产日期"), m_toudate);
    layout->addRow(QStringLiteral("备注"), m_notes);
    resize(380, 260);
    // The constructor also loads the new-order values, so a bare dialog already shows today's
    // date.
    SetValues(NewOrder());
}

TTouchanEditorFrm::TValues TTouchanEditorFrm::NewOrder()
{
    // The date is kept as display text in the same format as the edit shows, so it round-trips
    // unchanged through SetValues and Values.
    return {0, TDisplayFormat::DateText(QDate::currentDate()), QString()};
}

std::optional<TTouchanEditorFrm::TValues> TTouchanEditorFrm::Execute(const TValues &values, QWidget *owner)
{
    TTouchanEditorFrm dialog(owner);
    dialog.SetValues(values);
    // Any close other than OK gives nothing back, so the caller leaves its record untouched.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Values();
}

TTouchanEditorFrm::TValues TTouchanEditorFrm::Values() const
{
    // The date text is trimmed to match what accept checks; the notes pass unchanged.
    return {m_qty->AsDouble(), m_toudate->text().trimmed(), m_notes->toPlainText()};
}

void TTouchanEditorFrm::SetValues(const TValues &values)
{
    m_qty->SetAsDouble(values.Qty);
    m_toudate->setText(values.Toudate);
    m_notes->setPlainText(values.Notes);
}

void TTouchanEditorFrm::accept()
{
    // Checked here, so that a typing error keeps what was entered on screen.
    m_qty->AsDouble();
    // Both converted values are thrown away. Only a failed conversion matters, because it keeps
    // the call from reaching TADlgFrm::accept.
    TTextConvert::ToDateTime(m_toudate->text().trimmed());
    TADlgFrm::accept();
}

void TTouchanEditorFrm::showEvent(QShowEvent *event)
{
    TADlgFrm::showEvent(event);
    // The quantity gets focus with all of its text selected, so typing replaces the old value.
    m_qty->setFocus();
    m_qty->selectAll();
}
