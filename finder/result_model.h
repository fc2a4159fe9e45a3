// The found entries as a list model: one row for each index, in the order given, showing the
// entry's full text, and after it its reading when readings are shown. The model holds the
// indices alone; a row's text is made when a view asks for it, so that a new answer costs one
// reset whatever its size.
#pragma once

#include <QAbstractListModel>
#include <cstdint>
#include <vector>

namespace veltrane {

class ResultModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // The entry's index in the table, for Qt::UserRole.
  static constexpr int kIndexRole = Qt::UserRole;

  using QAbstractListModel::QAbstractListModel;

  void setIndices(std::vector<std::uint16_t> indices);
  void setReadingsShown(bool shown);
  bool readingsShown() const { return readingsShown_; }

  // The row's line as it is copied: the text, and a tab and the reading when readings are shown.
  QString line(int row) const;
  // The row that shows the entry `index`, or -1.
  int rowOf(std::uint16_t index) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  std::vector<std::uint16_t> indices_;
  bool readingsShown_ = false;
};

}  // namespace veltrane
