#pragma once

#include "production/ttouchanbaseset.h"

// The completed production orders, with their completion columns. "返工" sends one back to the
// empty state, from which the order lists show it again.
class TTouchanHistorySet : public TTouchanBaseSet
{
    Q_OBJECT

public:
    explicit TTouchanHistorySet(QObject *parent = nullptr);

    TField *ComDateFld() const { return ComDate(); }
    TField *ComNotesFld() const { return ComNotes(); }

    void OpenCompleted();
    // Sets the current order to the empty state, guarded on its being completed still.
    bool ResetStatus();
};
