/*
 * Declares the Id and Name columns in the constructor; OpenTypes then reads every row of
 * materialsintype into them, ordered by Id.
 */
#include "documents/tmintypeset.h"

TMintypeSet::TMintypeSet(QObject *parent)
    : TQuerySet(parent),
      m_id(AddField(TFieldKind::Integer, QStringLiteral("Id"), 0, true, QStringLiteral("Id"))),
      m_name(AddField(TFieldKind::String, QStringLiteral("Name"), 20, true, QStringLiteral("类别")))
{
}

void TMintypeSet::OpenTypes()
{
    Open(QStringLiteral("select * from materialsintype order by Id"));
}
