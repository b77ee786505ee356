/*
 * Each registry constructor appends a name and maker to one function-local static list, built on
 * first use.
 */
#include "tscreenregistry.h"

TScreenRegistry::TScreenRegistry(const char *name, TMaker maker)
{
    Entries().append({QString::fromUtf8(name), std::move(maker)});
}

QList<TScreenRegistry::TEntry> &TScreenRegistry::Entries()
{
    static QList<TEntry> entries;
    return entries;
}
