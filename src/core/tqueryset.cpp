/*
 * Starts the fields of statement-based record sets 75 pixels wide.
 */
#include "core/tqueryset.h"

TQuerySet::TQuerySet(QObject *parent) : TSqlDataSet(parent)
{
    SetDefaultDisplayWidth(75);
}
