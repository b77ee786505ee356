#pragma once

#include "documents/ui/tbillfinderfrm.h"

#include <functional>

// The receipt finder: a dialog of the receipt editor that made it, kept with its filter and
// results between showings. "打开" hands the row's Id to OnPick and closes with OK when the
// editor loaded it; "取消" closes without opening anything. Once it exists, the editor's
// "上一单" and "下一单" step through its results.
class TMaterialsinFinderFrm : public TBillFinderFrm
{
    Q_OBJECT

public:
    using TPick = std::function<bool(int id)>;

    explicit TMaterialsinFinderFrm(QWidget *owner = nullptr);

    void SetOnPick(TPick pick) { m_pick = std::move(pick); }
    // Moves one row back (-1) or on (1), staying on the first or last row, and answers the Id of
    // the row reached; 0 on an empty result.
    int Step(int step);

protected:
    void Open(int id) override;

private:
    TPick m_pick;
};
