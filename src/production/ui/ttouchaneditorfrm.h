#pragma once

#include "core/ui/tadlgfrm.h"

#include <QString>
#include <optional>

class QPlainTextEdit;
class TzrEdit;

// The order editor: quantity (numbers only; empty is 0), date text (today's date for a new
// order) and notes, the quantity focused. OK keeps the dialog open on a quantity that is not a
// number ("\"%s\" 不是有效的数字.") or a date text that is not a date.
class TTouchanEditorFrm : public TADlgFrm
{
    Q_OBJECT

public:
    struct TValues
    {
        double Qty = 0;
        QString Toudate;
        QString Notes;
    };

    explicit TTouchanEditorFrm(QWidget *owner = nullptr);

    // The dialog on `values`, modally; the values entered when closed with OK.
    static std::optional<TValues> Execute(const TValues &values, QWidget *owner = nullptr);
    // The values of a new order: no quantity, today, no notes.
    static TValues NewOrder();

    TValues Values() const;
    void SetValues(const TValues &values);

    TzrEdit *QtyEdit() const { return m_qty; }
    TzrEdit *ToudateEdit() const { return m_toudate; }
    QPlainTextEdit *NotesEdit() const { return m_notes; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TzrEdit *m_qty;
    TzrEdit *m_toudate;
    QPlainTextEdit *m_notes;
};
