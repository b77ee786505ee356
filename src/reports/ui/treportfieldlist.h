#pragma once

#include <QTreeWidget>

class TReportSources;

// What a template can print, to put into texts: the fields of each data set the screen hands
// over ("d0", "d1"…) by caption, the report variables, and the page number, page count, date,
// time and line number. A double click or Enter offers an entry's expression for a new text;
// entries can be dragged onto the page or into the text being edited; the context menu also
// puts them into the selected text, and offers a field's sum.
class TReportFieldList : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TReportFieldList(QWidget *parent = nullptr);

    void SetSources(const TReportSources &sources);
    // The expression of the current entry; empty for a heading.
    QString CurrentExpression() const;

signals:
    // For a text of its own.
    void ExpressionChosen(const QString &expression);
    // For the selected text.
    void ExpressionForText(const QString &expression);

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    QStringList mimeTypes() const override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTreeWidgetItem *AddEntry(QTreeWidgetItem *parent, const QString &caption, const QString &expression);
};
