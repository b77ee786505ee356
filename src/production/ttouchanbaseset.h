#pragma once

#include "core/tqueryset.h"

class TProductFilter;

// What the open and the completed production orders share: the rows of TouchanView with the
// product columns, the product filter over the loaded rows, the guarded state change and the
// delete. A subclass adds the order columns it shows.
//
// A state change names the state the window last saw: when another workstation has changed or
// deleted the order since, nothing is written, StaleMessage is shown and the rows are read again.
class TTouchanBaseSet : public TQuerySet
{
    Q_OBJECT

public:
    // "该投产单已被其他用户修改或删除,列表已重新读取,请再操作一次.": a write found the order no
    // longer as the window showed it.
    static const QString StaleMessage;

    TField *IdFld() const { return m_id; }
    TField *ProductIdFld() const { return m_productId; }
    TField *ProductClassIdFld() const { return m_productClassId; }
    TField *ProductCodeFld() const { return m_productCode; }
    TField *ProductNameFld() const { return m_productName; }
    TField *ProductLookIdFld() const { return m_productLookId; }
    TField *ProductS1Fld() const { return m_productS[0]; }
    TField *ProductS2Fld() const { return m_productS[1]; }
    TField *ProductS3Fld() const { return m_productS[2]; }
    TField *ProductS4Fld() const { return m_productS[3]; }
    TField *ProductS5Fld() const { return m_productS[4]; }
    TField *TouDateFld() const { return m_touDate; }
    TField *QtyFld() const { return m_qty; }
    TField *NotesFld() const { return m_notes; }
    TField *ComQtyFld() const { return m_comQty; }
    TField *StatusFld() const { return m_status; }

    // The product criteria: class (a prefix: the class and its sub-classes), code, name, look-up
    // code and the five free texts, each a contained text.
    TProductFilter &Filter() const { return *m_filter; }
    // On: shows the loaded rows that meet Filter (every row while it is empty); the database is
    // not read again. Off: every loaded row, the criteria kept.
    void SetFiltered(bool filtered);
    // Filters by the class and its sub-classes (the other criteria kept); empty shows all.
    void FilterByClass(const QString &classId);

    // Deletes the current order and, when exactly that row went, takes it from the loaded rows.
    // An order that documents still name is refused by the database: the integrity message is
    // shown and the row stays. Nothing on an empty list.
    void DeleteCurrent() override;

protected:
    enum class TKind { Open, Completed };
    TTouchanBaseSet(TKind kind, QObject *parent);

    // The fields of the kind's own columns (null in the other kind).
    TField *ProductF(int index) const { return m_productF[index]; }
    TField *ComDate() const { return m_comDate; }
    TField *ComNotes() const { return m_comNotes; }

    void OpenWhere(const QString &where, const TDBParameters &params);
    // Sets the current order from the state `expected` to `status`. False on an empty list, and
    // when the order is no longer in `expected` (StaleMessage, rows read again).
    bool ChangeStatus(const QString &expected, const QString &status);
    // Shows StaleMessage and reads the rows again, staying on the same order when it is there.
    void Reload();

private:
    TField *m_id;
    TField *m_productId;
    TField *m_productClassId;
    TField *m_productCode;
    TField *m_productName;
    TField *m_productLookId;
    TField *m_productS[5];
    TField *m_touDate;
    TField *m_qty;
    TField *m_notes;
    TField *m_comQty;
    TField *m_status;
    // Only the open orders show the product's numbers; only the completed ones the completion.
    TField *m_productF[5] = {};
    TField *m_comDate = nullptr;
    TField *m_comNotes = nullptr;
    TProductFilter *m_filter;
};
