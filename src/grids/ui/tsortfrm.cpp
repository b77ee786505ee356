/*
 * Builds the sort dialog, one row per sortable field, with each row's direction kept in its item
 * data, and turns that list to and from a sort text. SetSortString parses a text such as "Name
 * DESC, Code" into words, moves each named field to the top in the order given, and sets its
 * direction. The operator then reorders rows by buttons or by drag, and cycles directions by
 * double click. SortString and SortLabels both walk the rows through Joined, skipping rows without
 * a direction, so list order is sort priority.
 */
#include "grids/ui/tsortfrm.h"

#include "core/tdataset.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Item data slots on column 0: the field name, and the direction text "ASC", "DESC" or empty for
// none.
constexpr int NameRole = Qt::UserRole;
constexpr int DirectionRole = Qt::UserRole + 1;

QString DirectionText(const QString &direction)
{
    // Any other text, including an empty one, shows as a blank direction column.
    return direction == QLatin1String("ASC")    ? QStringLiteral("升序")
           : direction == QLatin1String("DESC") ? QStringLiteral("降序")
                                                : QString();
}

// The words of a sort text: split at commas and blanks, a quoted word kept whole.
QStringList Words(const QString &text)
{
    QStringList words;
    QString word;
    QChar quote;
    // E.g. "'Order Date' DESC,Code" gives [Order Date, DESC, Code]. A quote inside a word joins
    // the quoted part onto that word, and an empty pair of quotes adds nothing.
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                word += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(',') || c.isSpace()) {
            if (!word.isEmpty())
                words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

} // namespace

TSortFrm::TSortFrm(TDataSet *dataSet, QWidget *owner)
    : TBaseDlgFrm(owner, CentreOnOwner), m_list(new QTreeWidget(Body())),
      m_up(AddButton(QStringLiteral("上移(&U)"), [this] { MoveSelected(-1); })),
      m_down(AddButton(QStringLiteral("下移(&D)"), [this] { MoveSelected(1); })),
      m_ok(AddButton(QStringLiteral("确定(&Y)"), [this] { accept(); })),
      m_cancel(AddButton(QStringLiteral("取消(&Q)"), [this] { reject(); }))
{
    setObjectName(QStringLiteral("SortFrm"));
    setWindowTitle(QStringLiteral("排序"));
    SetOkButton(m_ok);
    m_list->setColumnCount(2);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->resizeSection(1, 48);
    // Rows are dragged between rows, never into one.
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    // The rows lack ItemIsDropEnabled, so only the list's root takes a drop, which places a
    // dropped row between others.
    m_list->invisibleRootItem()->setFlags(m_list->invisibleRootItem()->flags() | Qt::ItemIsDropEnabled);
    for (int index = 0; index < dataSet->FieldCount(); ++index) {
        const TField *field = dataSet->Field(index);
        // Only data fields that are neither blob nor memo are offered.
        if (field->Role() != TFieldRole::Data || field->Kind() == TFieldKind::Blob || field->Kind() == TFieldKind::Memo)
            continue;
        auto *row = new QTreeWidgetItem(m_list, {field->DisplayLabel()});
        row->setData(0, NameRole, field->FieldName());
        row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
        row->setTextAlignment(1, Qt::AlignCenter);
    }

    auto *hint = new QLabel(QStringLiteral("提示:双击空白处切换排序方式(升/降/无),单击上下移动键调整优先顺序"));
    hint->setWordWrap(true);
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    layout->addWidget(hint);

    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *row) { CycleDirection(m_list->indexOfTopLevelItem(row)); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &TSortFrm::UpdateButtons);
    // A drop moves the row; the buttons follow its new place.
    connect(m_list->model(), &QAbstractItemModel::rowsMoved, this, &TSortFrm::UpdateButtons);
    connect(m_list->model(), &QAbstractItemModel::rowsInserted, this, &TSortFrm::UpdateButtons);
    UpdateButtons();
    resize(300, 380);
}

void TSortFrm::SetDirection(int row, const QString &direction)
{
    QTreeWidgetItem *entry = m_list->topLevelItem(row);
    // The stored direction and the shown text are set together, so they stay in step.
    entry->setData(0, DirectionRole, direction);
    entry->setText(1, DirectionText(direction));
}

void TSortFrm::CycleDirection(int row)
{
    const QTreeWidgetItem *entry = m_list->topLevelItem(row);
    if (!entry)
        return;
    const QString direction = entry->data(0, DirectionRole).toString();
    // The cycle runs none, then ASC, then DESC, then none again.
    SetDirection(row, direction.isEmpty()                   ? QStringLiteral("ASC")
                      : direction == QLatin1String("ASC") ? QStringLiteral("DESC")
                                                          : QString());
}

void TSortFrm::MoveSelected(int step)
{
    QTreeWidgetItem *entry = m_list->currentItem();
    // Only a row that is both current and selected is moved, the same row UpdateButtons judges.
    if (!entry || !entry->isSelected())
        return;
    const int row = m_list->indexOfTopLevelItem(entry);
    const int target = row + step;
    // A step past either end does nothing; the buttons are disabled there anyway.
    if (target < 0 || target >= m_list->topLevelItemCount())
        return;
    m_list->insertTopLevelItem(target, m_list->takeTopLevelItem(row));
    // The row is made current again after being taken out and reinserted, so repeated clicks keep
    // acting on the same row.
    m_list->setCurrentItem(entry);
    UpdateButtons();
}

void TSortFrm::UpdateButtons()
{
    QTreeWidgetItem *entry = m_list->currentItem();
    // A row of -1, when nothing is selected, disables both buttons.
    const int row = entry && entry->isSelected() ? m_list->indexOfTopLevelItem(entry) : -1;
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row < m_list->topLevelItemCount() - 1);
}

void TSortFrm::SetSortString(const QString &sort)
{
    const QStringList words = Words(sort);
    int placed = 0;
    // E.g. "Code desc, Name" gives Code DESC at row 0 and Name ASC at row 1. A word that is no
    // field name is skipped, together with any direction after it.
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString name = words[i];
        QString direction = QStringLiteral("ASC");
        if (i + 1 < words.size()
            && (words[i + 1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0
                || words[i + 1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)) {
            direction = words[++i].toUpper();
        }
        // The search starts after the rows already placed, so a field named twice is moved only
        // the first time; names compare without regard to case.
        for (int row = placed; row < m_list->topLevelItemCount(); ++row) {
            if (m_list->topLevelItem(row)->data(0, NameRole).toString().compare(name, Qt::CaseInsensitive) == 0) {
                SetDirection(row, direction);
                m_list->insertTopLevelItem(placed, m_list->takeTopLevelItem(row));
                ++placed;
                break;
            }
        }
    }
    UpdateButtons();
}

QString TSortFrm::Joined(bool labels) const
{
    QString text;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *entry = m_list->topLevelItem(row);
        const QString direction = entry->data(0, DirectionRole).toString();
        if (direction.isEmpty())
            continue;
        // Each row with a direction adds a comma, its name or label, a blank and its direction.
        text += QLatin1Char(',') + entry->data(0, labels ? int(Qt::DisplayRole) : NameRole).toString() + QLatin1Char(' ')
                + (labels ? DirectionText(direction) : direction);
    }
    // The leading comma is dropped: ",Name DESC,Qty ASC" becomes "Name DESC,Qty ASC". With no
    // directions set, the result is empty.
    return text.mid(1);
}

QString TSortFrm::SortString() const
{
    // Field names with ASC or DESC, the form SetSortString reads back.
    return Joined(false);
}

QString TSortFrm::SortLabels() const
{
    // Display labels with the direction words the list shows.
    return Joined(true);
}
