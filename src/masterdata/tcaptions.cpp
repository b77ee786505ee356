/*
 * Implements TCaptions using three tables, each pairing a dialog slot name and a settings key with
 * a pointer-to-member of a caption group. SlotsOf, LoadInto and SetDefaults walk one table each
 * time they run. An entry with key 0 has no slot name and is neither loaded nor defaulted: only
 * its current caption is shown. LoadCaptions reads the two search fields and all three groups from
 * the global Settings into the global Captions.
 */
#include "masterdata/tcaptions.h"

#include "core/tglobals.h"
#include "schema/tdefaultcaptions.h"
#include "users/tkeyvalue2.h"

namespace {

// A customisable caption: its slot in the settings dialog, its key and where it is kept. Key 0
// marks the fixed material price row.
template <typename Group>
struct TEntry
{
    const char *Slot;
    int Key;
    // Pointer-to-member of the caption this entry fills, used as captions.*Member.
    QString Group::*Member;
};

const TEntry<TProductCaptions> ProductEntries[] = {
    {"助查码", 1001, &TProductCaptions::LookId}, {"字符型1", 1003, &TProductCaptions::Code},
    {"字符型2", 1004, &TProductCaptions::Name},  {"字符型3", 1005, &TProductCaptions::S1},
    {"字符型4", 1006, &TProductCaptions::S2},    {"字符型5", 1007, &TProductCaptions::S3},
    {"字符型6", 1008, &TProductCaptions::S4},    {"字符型7", 1009, &TProductCaptions::S5},
    {"数字型1", 1010, &TProductCaptions::F1},    {"数字型2", 1011, &TProductCaptions::F2},
    {"数字型3", 1012, &TProductCaptions::F3},    {"数字型4", 1013, &TProductCaptions::F4},
    {"数字型5", 1014, &TProductCaptions::F5},    {"备注型", 1015, &TProductCaptions::Notes},
};

const TEntry<TMaterialCaptions> MaterialEntries[] = {
    {"助查码", 1016, &TMaterialCaptions::LookId}, {"字符型1", 1018, &TMaterialCaptions::Code},
    {"字符型2", 1019, &TMaterialCaptions::Name},  {"字符型3", 1020, &TMaterialCaptions::S1},
    {"字符型4", 1021, &TMaterialCaptions::S2},    {"字符型5", 1022, &TMaterialCaptions::S3},
    {"字符型6", 1023, &TMaterialCaptions::S4},    {"字符型7", 1024, &TMaterialCaptions::S5},
    {nullptr, 0, &TMaterialCaptions::Price},      {"数字型2", 1026, &TMaterialCaptions::F2},
    {"数字型3", 1027, &TMaterialCaptions::F3},    {"数字型4", 1028, &TMaterialCaptions::F4},
    {"数字型5", 1029, &TMaterialCaptions::F5},
};

const TEntry<TBomCaptions> BomEntries[] = {
    {"字符型1", 1031, &TBomCaptions::BomS01},
    {"字符型2", 1032, &TBomCaptions::BomS02},
    {"字符型3", 1033, &TBomCaptions::BomS03},
};

template <typename Group, size_t N>
QList<TCaptions::TSlot> SlotsOf(const TEntry<Group> (&entries)[N], const Group &captions)
{
    QList<TCaptions::TSlot> rows;
    for (const auto &entry : entries)
        rows << TCaptions::TSlot{entry.Key ? QString::fromUtf8(entry.Slot) : captions.*entry.Member, entry.Key};
    return rows;
}

template <typename Group, size_t N>
void LoadInto(const TEntry<Group> (&entries)[N], Group &captions, TKeyValue2 &settings)
{
    for (const auto &entry : entries) {
        // Key 0 is skipped, so the price caption keeps the text set by its member initialiser.
        if (entry.Key)
            captions.*entry.Member = settings.GetStr(entry.Key);
    }
}

template <typename Group, size_t N>
void SetDefaults(const TEntry<Group> (&entries)[N], Group &captions)
{
    for (const auto &entry : entries) {
        if (entry.Key)
            captions.*entry.Member = TDefaultCaptions::Text(entry.Key);
    }
}

} // namespace

TCaptions::TCaptions()
{
    SetDefaults(ProductEntries, Product);
    SetDefaults(MaterialEntries, Material);
    SetDefaults(BomEntries, Bom);
}

QList<TCaptions::TSlot> TCaptions::Slots(TGroup group) const
{
    switch (group) {
    case TGroup::Products:
        return SlotsOf(ProductEntries, Product);
    case TGroup::Materials:
        return SlotsOf(MaterialEntries, Material);
    case TGroup::Bom:
        return SlotsOf(BomEntries, Bom);
    }
    // Reached only for a value outside the three enumerators, giving an empty list.
    return {};
}

void TCaptions::Load(TGroup group, TKeyValue2 &settings)
{
    switch (group) {
    case TGroup::Products:
        LoadInto(ProductEntries, Product, settings);
        break;
    case TGroup::Materials:
        LoadInto(MaterialEntries, Material, settings);
        break;
    case TGroup::Bom:
        LoadInto(BomEntries, Bom, settings);
        break;
    }
}

void LoadCaptions()
{
    // Settings and Captions are dereferenced, so both must point at live objects before this runs.
    ProductSearchField = Settings->GetInt(TKeyValue2::ProductSearchFieldKey);
    Captions->Load(TCaptions::TGroup::Products, *Settings);
    MaterialSearchField = Settings->GetInt(TKeyValue2::MaterialSearchFieldKey);
    Captions->Load(TCaptions::TGroup::Materials, *Settings);
    Captions->Load(TCaptions::TGroup::Bom, *Settings);
}
