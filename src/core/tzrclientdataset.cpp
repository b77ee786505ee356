/*
 * Gives client data sets a field-declaring call that fixes text lengths, and opens them with no
 * rows.
 */
#include "core/tzrclientdataset.h"

#include <algorithm>

namespace {

constexpr int DefaultTextSize = 20;
constexpr int LargestTextSize = 140;

} // namespace

TField *TZrClientDataSet::AddFieldDef(TFieldKind kind, const QString &name, int size, bool visible, const QString &caption)
{
    const bool text = kind == TFieldKind::String || kind == TFieldKind::FixedString;
    // For example, sizes 10, 50 and 500 give 20, 50 and 140; non-text kinds always get 0.
    const int length = !text ? 0 : size > DefaultTextSize ? std::min(size, LargestTextSize) : DefaultTextSize;
    return AddField(kind, name, length, visible, caption);
}

void TZrClientDataSet::CreateDataSet()
{
    OpenEmpty();
}
