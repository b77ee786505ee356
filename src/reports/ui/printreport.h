#pragma once

#include <QList>

class TDataSet;

// The one print entry of every screen: with right 10002, the print window of report group
// `groupId` over the screen's data sets, which its templates call "d0", "d1"… in this order.
// Templates are created, renamed, deleted and designed with right 10003.
void PrintReport(const QList<TDataSet *> &dataSets, int groupId);
