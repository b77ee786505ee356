#pragma once

#include "core/tcustomwhere.h"

class TCondition;

// The search record of a goods grid (materials, products): one row of the nine text fields the
// operator fills, each captioned like the goods column of the same name. An empty field imposes
// no condition.
class TGoodsFilter : public TCustomWhere
{
    Q_OBJECT

public:
    // The captions of the fields, taken from the caption group of the goods.
    struct TLabels
    {
        QString ClassId;
        QString Code;
        QString Name;
        QString LookId;
        QString S1;
        QString S2;
        QString S3;
        QString S4;
        QString S5;

        template <typename Captions>
        static TLabels Of(const Captions &captions)
        {
            return {captions.ClassId, captions.Code, captions.Name, captions.LookId, captions.S1,
                    captions.S2,      captions.S3,   captions.S4,   captions.S5};
        }
    };

    TGoodsFilter(const TLabels &labels, QObject *parent = nullptr);

    TField *ClassIdFld() const { return m_classId; }
    TField *CodeFld() const { return m_code; }
    TField *NameFld() const { return m_name; }
    TField *LookIdFld() const { return m_lookId; }
    TField *S1Fld() const { return m_s[0]; }
    TField *S2Fld() const { return m_s[1]; }
    TField *S3Fld() const { return m_s[2]; }
    TField *S4Fld() const { return m_s[3]; }
    TField *S5Fld() const { return m_s[4]; }

    // The class as a prefix (the class and every class below it), then every other field as
    // contained text, in field order. What is being typed counts. The columns are named after
    // the fields, preceded by `columnPrefix` where the rows name them so (a view's
    // "ProductClassId").
    TCondition Condition(const QString &columnPrefix = QString());

private:
    TField *m_classId;
    TField *m_code;
    TField *m_name;
    TField *m_lookId;
    TField *m_s[5];
};
