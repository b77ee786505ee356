/*
 * A folder picker dialog: a drop-down of the machine's drives sets the root of the folder tree
 * below it. The folder current in the tree is copied, with native separators, into a read-only
 * line, and Folder reads that line back. SetFolder moves the drive list, the tree and the line to
 * a given folder. Execute builds a picker, starts it there, and answers the chosen folder or the
 * given one.
 */
#include "schema/ui/tdirpickerfrm.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

TDirPickerFrm::TDirPickerFrm(QWidget *owner)
    : TADlgFrm(owner),
      m_drives(new QComboBox(Body())),
      m_tree(new QTreeView(Body())),
      m_model(new QFileSystemModel(this)),
      m_chosen(new QLineEdit(Body()))
{
    setObjectName(QStringLiteral("DirPickerFrm"));
    setWindowTitle(QStringLiteral("选择目录"));
    // Only folders and drives are listed, without the "." and ".." entries.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QString());
    m_tree->setModel(m_model);
    // Column 0 holds the name, so hiding every column from 1 on removes size, type and date and
    // leaves a plain tree.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    m_tree->setMinimumSize(320, 300);
    // Each item shows the drive with native separators, while its data keeps the "/" form that the
    // model's index lookup and SetFolder's prefix check compare against.
    for (const QFileInfo &drive : QDir::drives())
        m_drives->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()), drive.absoluteFilePath());
    m_chosen->setReadOnly(true);

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("请选择备份目录"), Body()));
    layout->addWidget(m_drives);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_chosen);

    connect(m_drives, &QComboBox::currentIndexChanged, this, [this] {
        m_tree->setRootIndex(m_model->index(m_drives->currentData().toString()));
    });
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        m_chosen->setText(QDir::toNativeSeparators(m_model->filePath(current)));
    });
    // The drives were added before the signal was connected, so the first drive's root has to be
    // set here by hand.
    m_tree->setRootIndex(m_model->index(m_drives->currentData().toString()));
}

QString TDirPickerFrm::Execute(const QString &folder, QWidget *owner)
{
    TDirPickerFrm picker(owner);
    picker.SetFolder(folder);
    // An accepted picker whose field is still empty counts like a cancel and answers the starting
    // folder.
    return picker.exec() == QDialog::Accepted && !picker.Folder().isEmpty() ? picker.Folder() : folder;
}

QString TDirPickerFrm::Folder() const
{
    return m_chosen->text();
}

void TDirPickerFrm::SetFolder(const QString &folder)
{
    QString path = folder;
    // Backslashes become "/" so that Windows-style input matches the drive data and QDir's paths.
    path.replace(u'\\', u'/');
    // An invalid value is ignored: the picker starts where it can.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    const QString absolute = QDir(path).absolutePath();
    // Every drive is checked, and the last one whose path is a prefix wins. Changing the index
    // re-roots the tree through the drive signal before the folder is selected.
    for (int i = 0; i < m_drives->count(); ++i) {
        if (absolute.startsWith(m_drives->itemData(i).toString()))
            m_drives->setCurrentIndex(i);
    }
    const QModelIndex index = m_model->index(absolute);
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    // The field is also set directly, because no currentChanged is signalled when the index was
    // already current.
    m_chosen->setText(QDir::toNativeSeparators(absolute));
}
