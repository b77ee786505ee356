/*
 * Maps the columns of table Company to TCompany's public fields through the shared record set, and
 * writes them back with one parameter list. SaveCompany updates the row when one with this Id
 * exists and inserts one otherwise. IsNamed judges the name by its length in GBK bytes.
 */
#include "users/tcompany.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/trecordset.h"

#include <QStringEncoder>

void TCompany::LoadCompany()
{
    // The fields below come from the first row the query returns.
    SharedRecordSet->Open(QStringLiteral("select * from Company"));
    const auto text = [](const QString &name) { return SharedRecordSet->FieldByName(name)->AsString(); };
    Id = SharedRecordSet->FieldByName(QStringLiteral("Id"))->AsInteger();
    CompanyName = text(QStringLiteral("CompanyName"));
    Manager = text(QStringLiteral("Manager"));
    Tel = text(QStringLiteral("Tel"));
    Fax = text(QStringLiteral("Fax"));
    Address = text(QStringLiteral("Address"));
    Zip = text(QStringLiteral("Zip"));
    Profile = text(QStringLiteral("Profile"));
    UseCount = SharedRecordSet->FieldByName(QStringLiteral("UseCount"))->AsInteger();
    // UseCount and Updated are read here, but only Updated is written back by SaveCompany.
    Updated = SharedRecordSet->FieldByName(QStringLiteral("Updated"))->AsBoolean();
}

void TCompany::SaveCompany()
{
    SharedRecordSet->Open(QStringLiteral("select 1 from Company where Id=:Id"), {{QStringLiteral("Id"), Id}});
    // Only exactly one matching row leads to the update; zero rows lead to the insert below.
    const bool exists = SharedRecordSet->RecordCount() == 1;
    // The parameters are named, so one list serves both statements regardless of placeholder
    // order; UseCount is not in it.
    const TDBParameters params = {{QStringLiteral("CompanyName"), CompanyName}, {QStringLiteral("Manager"), Manager},
                                  {QStringLiteral("Tel"), Tel},
                                  {QStringLiteral("Fax"), Fax},
                                  {QStringLiteral("Address"), Address},
                                  {QStringLiteral("Zip"), Zip},
                                  {QStringLiteral("Profile"), Profile},
                                  {QStringLiteral("Updated"), Updated},
                                  {QStringLiteral("Id"), Id}};
    if (exists)
        Database->Execute(QStringLiteral("update Company set CompanyName=:CompanyName,Manager=:Manager,Tel=:Tel,Fax=:Fax,"
                                         "Address=:Address,Zip=:Zip,Profile=:Profile,Updated=:Updated where Id=:Id"),
                          params);
    else
        Database->Execute(QStringLiteral("insert into Company(Id,CompanyName,Manager,Tel,Fax,Address,Zip,Profile,Updated)"
                                         "values(:Id,:CompanyName,:Manager,:Tel,:Fax,:Address,:Zip,:Profile,:Updated)"),
                          params);
}

bool TCompany::IsNamed() const
{
    QStringEncoder gbk("GBK");
    const QByteArray stored = gbk.encode(CompanyName);
    // Each Chinese character takes two GBK bytes: three characters give 6 bytes and do not count,
    // while four give 8 and do. Eight ASCII letters count, but seven do not.
    return stored.size() > 7;
}
