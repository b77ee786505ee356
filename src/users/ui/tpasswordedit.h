#pragma once

#include <QLineEdit>

// A password box: every character shows as "*".
class TPasswordEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TPasswordEdit(QWidget *parent = nullptr);
};
