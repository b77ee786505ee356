/*
 * Cancels pending edits rather than posting them, then calls CreateDataSet and appends the blank
 * row.
 */
#include "core/tcustomwhere.h"

void TCustomWhere::Reset()
{
    CancelEdits();
    CreateDataSet();
    Append();
}
