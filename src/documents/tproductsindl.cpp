/*
 * Holds the product receipt's lines as a dataset of key, order-product and amount fields, and
 * copies lines between it and RProductIndl records through ReadLine and WriteLine plus
 * ReadOrderProduct and WriteOrderProduct.
 */
#include "documents/tproductsindl.h"

TProductsIndl::TProductsIndl(QObject *parent) : TBillLineSet(parent)
{
    AddKeyFields();
    AddOrderProductFields();
    AddAmountFields();
    CreateDataSet();
}

RProductIndls TProductsIndl::AsDatas()
{
    return Records<RProductIndl>([this](RProductIndl &line) {
        ReadLine(line);
        ReadOrderProduct(line);
    });
}

void TProductsIndl::SetAsDatas(const RProductIndls &lines)
{
    SetRecords(lines, [this](const RProductIndl &line) {
        WriteLine(line);
        WriteOrderProduct(line);
    });
}

void TProductsIndl::AppendLine(const RProductIndl &line)
{
    PostEdits();
    Append();
    WriteLine(line);
    WriteOrderProduct(line);
    Post();
}
