#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The customisable captions of products, materials and BOM lines as a new database holds them:
// the `keyvalue` key each is stored under and its default text. The captions read their
// defaults from here, so a new database and a fresh program show the same texts.
class TDefaultCaptions
{
public:
    // Every key with its text, in key order.
    static const QList<QPair<int, QString>> &Texts();
    // The default text stored under `key`; empty for a key that holds no caption.
    static QString Text(int key);
};
