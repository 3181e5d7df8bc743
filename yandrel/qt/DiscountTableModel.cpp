/*
 * Shows the discount records in a grid. The row count is cached in rows_ at construction, so the
 * view's idea of the rows changes only when refresh resets the model, while edits go straight to
 * the records through setCell.
 */
#include "qt/DiscountTableModel.h"

#include <exception>

#include "windows/DiscountRecords.h"

namespace yandrel::qt {

DiscountTableModel::DiscountTableModel(DiscountRecords& records, QObject* parent)
    : QAbstractTableModel(parent), records_(records), rows_(records.count())
{
}

int DiscountTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DiscountTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : DiscountRecords::kColumns;
}

QVariant DiscountTableModel::data(const QModelIndex& index, int role) const
{
    // A row past the records' current count can occur between a change underneath and refresh, and
    // it shows nothing.
    if (!index.isValid() || index.row() >= records_.count() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return QString::fromStdString(records_.row(index.row()).cells[static_cast<size_t>(index.column())]);
}

QVariant DiscountTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal && section >= 0 && section < DiscountRecords::kColumns)
        return QString::fromLatin1(DiscountRecords::kColumnNames[static_cast<size_t>(section)]);
    return {};
}

Qt::ItemFlags DiscountTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool DiscountTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // A refused edit reports its text through onError and returns false, so the cell keeps its old
    // value and no change is signalled.
    try {
        records_.setCell(index.row(), index.column(), value.toString().toStdString());
    } catch (const std::exception& e) {
        if (onError)
            onError(QString::fromUtf8(e.what()));
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

void DiscountTableModel::refresh()
{
    // A changed count resets the whole model, while the same count repaints every cell: five rows
    // span index(0, 0) to index(4, kColumns - 1).
    if (records_.count() != rows_) {
        beginResetModel();
        rows_ = records_.count();
        endResetModel();
        return;
    }
    if (rows_ > 0)
        emit dataChanged(this->index(0, 0), this->index(rows_ - 1, DiscountRecords::kColumns - 1));
}

} // namespace yandrel::qt
