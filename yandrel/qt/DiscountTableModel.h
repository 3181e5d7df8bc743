#pragma once

#include <QAbstractTableModel>
#include <functional>

namespace yandrel {
class DiscountRecords;
}

namespace yandrel::qt {

// The grid's view of the discount record set: one row per record, the three columns as text.
// Edits go to the record set's current row, which the grid moves to the edited row first.
class DiscountTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    DiscountTableModel(DiscountRecords& records, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // After the record set changed underneath: rows added, dropped or deleted.
    void refresh();

    // Failure text of the last edit the record set refused, for the window to show.
    std::function<void(const QString&)> onError;

private:
    DiscountRecords& records_;
    int rows_ = 0;
};

} // namespace yandrel::qt
