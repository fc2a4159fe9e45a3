/*
 * Keeps the indices of the current answer and builds the text of a row from the table when asked.
 * setIndices replaces the whole list inside a model reset, while setReadingsShown only announces
 * changed text, so the rows and a view's selection stay.
 */
#include "result_model.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "entry_details.h"
#include "idiom_table.h"

namespace veltrane {

namespace {

QString textOf(std::uint16_t index) {
  const std::string_view text = buffer[index].text();
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

void ResultModel::setIndices(std::vector<std::uint16_t> indices) {
  beginResetModel();
  indices_ = std::move(indices);
  endResetModel();
}

void ResultModel::setReadingsShown(bool shown) {
  if (shown == readingsShown_) return;
  readingsShown_ = shown;
  // An empty list has no last row to name: rowCount() - 1 would be -1.
  if (!indices_.empty()) emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole});
}

QString ResultModel::line(int row) const {
  // The row is not checked here, so callers must pass one from 0 to rowCount() - 1; data() checks
  // before it calls.
  const std::uint16_t at = indices_[static_cast<std::size_t>(row)];
  return readingsShown_ ? textOf(at) + QLatin1Char('\t') + readingOf(at) : textOf(at);
}

int ResultModel::rowOf(std::uint16_t index) const {
  const auto at = std::find(indices_.begin(), indices_.end(), index);
  return at == indices_.end() ? -1 : static_cast<int>(at - indices_.begin());
}

int ResultModel::rowCount(const QModelIndex& parent) const {
  // A flat list: rows have no children, so a valid parent has none.
  return parent.isValid() ? 0 : static_cast<int>(indices_.size());
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const std::uint16_t at = indices_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return readingsShown_ ? textOf(at) + QStringLiteral("  ") + readingOf(at) : textOf(at);
    case Qt::AccessibleTextRole:
      return line(index.row());
    case kIndexRole:
      return int{at};
    default:
      return {};
  }
}

}  // namespace veltrane
