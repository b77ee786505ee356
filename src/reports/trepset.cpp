#include "reports/trepset.h"

TRepSet::TRepSet(QObject *parent)
    : TRecordSet(parent),
      m_id(AddField(TFieldKind::Integer, QStringLiteral("Id"), 0, true, QStringLiteral("Id"))),
      m_title(AddField(TFieldKind::String, QStringLiteral("Title"), 100, true, QStringLiteral("标题")))
{
    // The statement's order is the engine's character order; titles are listed the way the rest
    // of the program lists Chinese text, by pinyin.
    SetSort(QStringLiteral("Title"));
}

void TRepSet::OpenGroup(int groupId)
{
    Open(QStringLiteral("select Id,Title from report where GrpId=:GroupId order by Title"),
        {{QStringLiteral("GroupId"), groupId}});
}
