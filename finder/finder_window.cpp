/*
 * Builds the search window and keeps its three parts in step: the fields, the result list and the
 * detail of one entry. A change in a field goes to lookUpFields, which looks up the fields
 * together, puts messages beside them, hands the found indices to model_ and empties the detail.
 * Choosing a row reaches showDetail through the list's selection model, and a link in the detail
 * reaches it through moveTo. Entries travel as indices into the built-in table, which are not rows
 * of the list; detailShown_ holds the index on show, or a negative number for none.
 */
#include "finder_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <string_view>

#include "entry_details.h"
#include "idiom_table.h"
#include "lookup.h"
#include "result_model.h"

namespace veltrane {

namespace {

QString textOf(std::uint16_t index) {
  const std::string_view text = buffer[index].text();
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// 30880 as 30,880, as the count is written in both languages.
QString grouped(std::size_t n) {
  QString digits = QString::number(n);
  // Working from the right keeps the places still to come unshifted: 1234567 gets a comma at 4,
  // then at 1, and becomes 1,234,567. For 123 the loop starts at 0 and adds nothing.
  for (int at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
  return digits;
}

// The entries as links, each to its index.
QString links(const EntryList& entries) {
  // A free function has no tr() of its own, so the text is looked up in the window's context.
  if (entries.empty()) return FinderWindow::tr("（无）");
  QStringList parts;
  // The href is the bare decimal index, which the linkActivated handler in the constructor turns
  // back into a number. The text is escaped because the label shows it as rich text.
  for (const std::uint16_t index : entries)
    parts << QStringLiteral("<a href=\"%1\">%2</a>").arg(index).arg(textOf(index).toHtmlEscaped());
  return parts.join(QStringLiteral("　"));
}

QLabel* detailLabel(const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  // Lets the text be selected and its links be followed by keyboard as well as by mouse.
  label->setTextInteractionFlags(Qt::TextBrowserInteraction);
  return label;
}

// A heading of the detail, which breaks into lines when the pane is narrower than it, rather than
// making the pane scroll sideways; it asks for the width of its text on one line, where a word
// wrapped label would ask for a fraction of it.
class Heading : public QLabel {
 public:
  Heading(const QString& text, QWidget* parent) : QLabel(text, parent) { setWordWrap(true); }
  QSize sizeHint() const override {
    // Measured without wrapping in the font the label has when asked, so the bold that addDetail
    // sets later is counted. The height stays QLabel's own.
    return {fontMetrics().size(0, text()).width(), QLabel::sizeHint().height()};
  }
};

// A red label for what is wrong with a field; it starts empty, and lookUpFields sets or empties
// its text.
QLabel* messageLabel(const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x20));
  label->setPalette(palette);
  return label;
}

}  // namespace

// The order matters in places: the model is set before the list's selection model is used, and the
// signals are connected after the widgets they touch exist. The widgets have parents, so Qt
// deletes them with the window.
FinderWindow::FinderWindow(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Veltrane 查找"));

  pattern_ = new QLineEdit(this);
  pattern_->setObjectName(QStringLiteral("pattern"));
  pattern_->setPlaceholderText(tr("如 xx窝x，x 为任意字"));
  pattern_->setAccessibleName(tr("汉字模式"));
  pinyin_ = new QLineEdit(this);
  pinyin_->setObjectName(QStringLiteral("pinyin"));
  pinyin_->setPlaceholderText(tr("如 zhao bu bao mu，可带声调，zh* 为以 zh 开头"));
  pinyin_->setAccessibleName(tr("拼音"));
  shape_ = new QComboBox(this);
  shape_->setObjectName(QStringLiteral("shape"));
  shape_->setAccessibleName(tr("结构"));
  // Has to stay the first item, since Escape goes back to index 0 to lift the restriction.
  shape_->addItem(tr("不限"), QString());
  // The visible text joins the shape with an example, so the shape alone is kept as item data,
  // where lookUpFields reads it.
  for (const ShapeChoice& shape : shapesInTable())
    shape_->addItem(shape.shape + QStringLiteral("　") + shape.example, shape.shape);
  contains_ = new QLineEdit(this);
  contains_->setObjectName(QStringLiteral("contains"));
  contains_->setPlaceholderText(tr("如 龙虎，任意位置"));
  contains_->setAccessibleName(tr("包含的字"));
  initials_ = new QLineEdit(this);
  initials_->setObjectName(QStringLiteral("initials"));
  initials_->setPlaceholderText(tr("如 yffs，. 为任意"));
  initials_->setAccessibleName(tr("拼音首字母"));
  tones_ = new QLineEdit(this);
  tones_->setObjectName(QStringLiteral("tones"));
  tones_->setPlaceholderText(tr("如 平平仄仄 或 4x1x，x 为任意"));
  tones_->setAccessibleName(tr("声调"));
  finals_ = new QLineEdit(this);
  finals_->setObjectName(QStringLiteral("finals"));
  finals_->setPlaceholderText(tr("如 x x x ang，ju 的韵母写 ü 或 v"));
  finals_->setAccessibleName(tr("韵母"));
  without_ = new QLineEdit(this);
  without_->setObjectName(QStringLiteral("without"));
  without_->setPlaceholderText(tr("如 一帆，哪里都没有的字"));
  without_->setAccessibleName(tr("不含的字"));
  excluded_ = new QLineEdit(this);
  excluded_->setObjectName(QStringLiteral("excluded"));
  excluded_->setPlaceholderText(tr("如 x 蛇 x sh-,-un，各位置上没有的"));
  excluded_->setAccessibleName(tr("各位置排除"));
  after_ = new QLineEdit(this);
  after_->setObjectName(QStringLiteral("after"));
  after_->setPlaceholderText(tr("如 一帆风顺，以它的末字开头"));
  after_->setAccessibleName(tr("接龙"));

  patternMessage_ = messageLabel(QStringLiteral("patternMessage"), this);
  pinyinMessage_ = messageLabel(QStringLiteral("pinyinMessage"), this);
  containsMessage_ = messageLabel(QStringLiteral("containsMessage"), this);
  initialsMessage_ = messageLabel(QStringLiteral("initialsMessage"), this);
  tonesMessage_ = messageLabel(QStringLiteral("tonesMessage"), this);
  finalsMessage_ = messageLabel(QStringLiteral("finalsMessage"), this);
  excludedMessage_ = messageLabel(QStringLiteral("excludedMessage"), this);
  afterMessage_ = messageLabel(QStringLiteral("afterMessage"), this);

  // Each field on a row of its own, its label before it and its message after it.
  auto* fields = new QGridLayout;
  fields->setColumnStretch(1, 3);
  fields->setColumnStretch(2, 2);
  const auto addRow = [&](const QString& label, QWidget* field, QLabel* message) {
    const int row = fields->rowCount();
    auto* name = new QLabel(label, this);
    // Alt with the letter after & moves the focus to the buddy. The letters of the rows differ
    // from one another and from the R of the check box.
    name->setBuddy(field);
    fields->addWidget(name, row, 0);
    fields->addWidget(field, row, 1);
    // The shape box and the without_ field pass null and leave the third column empty.
    if (message) fields->addWidget(message, row, 2);
  };
  addRow(tr("汉字(&H)："), pattern_, patternMessage_);
  addRow(tr("拼音(&P)："), pinyin_, pinyinMessage_);
  addRow(tr("结构(&S)："), shape_, nullptr);
  addRow(tr("包含(&C)："), contains_, containsMessage_);
  addRow(tr("首字母(&I)："), initials_, initialsMessage_);
  addRow(tr("声调(&T)："), tones_, tonesMessage_);
  addRow(tr("韵母(&F)："), finals_, finalsMessage_);
  addRow(tr("不含(&W)："), without_, nullptr);
  addRow(tr("排除(&N)："), excluded_, excludedMessage_);
  addRow(tr("接龙(&A)："), after_, afterMessage_);

  readings_ = new QCheckBox(tr("显示读音(&R)"), this);
  readings_->setObjectName(QStringLiteral("readings"));
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("count"));
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(count_, 1);
  countRow->addWidget(readings_);

  model_ = new ResultModel(this);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("results"));
  list_->setAccessibleName(tr("查找结果"));
  list_->setModel(model_);
  // One height for every row, so that the view never measures the rows it does not show.
  list_->setUniformItemSizes(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The context menu is made of the actions added to the list below, so menu and shortcuts share
  // the same two actions.
  list_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* copy = new QAction(tr("复制(&C)"), list_);
  copy->setShortcut(QKeySequence::Copy);
  // Bound to the list having the focus, which leaves the copy key to the text fields while one of
  // them has it.
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this, &FinderWindow::copySelection);
  auto* selectAll = new QAction(tr("全选(&A)"), list_);
  selectAll->setShortcut(QKeySequence::SelectAll);
  selectAll->setShortcutContext(Qt::WidgetShortcut);
  connect(selectAll, &QAction::triggered, list_, &QListView::selectAll);
  list_->addActions({copy, selectAll});

  auto* detail = new QWidget(this);
  auto* detailLayout = new QVBoxLayout(detail);
  chosen_ = detailLabel(QStringLiteral("chosen"), detail);
  QFont large = chosen_->font();
  large.setPointSizeF(large.pointSizeF() * 1.6);
  chosen_->setFont(large);
  reading_ = detailLabel(QStringLiteral("reading"), detail);
  gloss_ = detailLabel(QStringLiteral("gloss"), detail);
  // With the default automatic format, a gloss that looked like markup would be rendered instead
  // of shown as written.
  gloss_->setTextFormat(Qt::PlainText);
  spellings_ = detailLabel(QStringLiteral("spellings"), detail);
  byCharacter_ = detailLabel(QStringLiteral("byCharacter"), detail);
  bySound_ = detailLabel(QStringLiteral("bySound"), detail);
  // Puts a bold heading above a label and also gives the label that heading as its accessible
  // name.
  const auto addDetail = [&](const QString& heading, QLabel* label) {
    auto* title = new Heading(heading, detail);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    detailLayout->addWidget(title);
    detailLayout->addWidget(label);
    label->setAccessibleName(heading);
  };
  detailLayout->addWidget(chosen_);
  addDetail(tr("读音"), reading_);
  addDetail(tr("英文释义（CC-CEDICT，CC BY-SA 4.0）"), gloss_);
  addDetail(tr("异形词"), spellings_);
  addDetail(tr("接龙：以末字开头"), byCharacter_);
  addDetail(tr("接龙：以同音字开头"), bySound_);
  // Takes up the spare height, so that the sections stay together at the top.
  detailLayout->addStretch(1);
  // These three are filled by links(), so an activated link is a decimal index. It was written
  // from a 16-bit number, and the cast back loses nothing.
  for (QLabel* label : {spellings_, byCharacter_, bySound_}) {
    connect(label, &QLabel::linkActivated, this,
            [this](const QString& link) { moveTo(static_cast<std::uint16_t>(link.toUInt())); });
  }
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("detail"));
  scroll->setWidget(detail);
  // Makes the detail follow the width of the pane, which its word-wrapped labels need to break
  // their lines there.
  scroll->setWidgetResizable(true);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(list_);
  splitter->addWidget(scroll);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(countRow);
  layout->addWidget(splitter, 1);

  // Each call puts its second widget right after its first, so the chain is built from the top
  // down.
  setTabOrder(pattern_, pinyin_);
  setTabOrder(pinyin_, shape_);
  setTabOrder(shape_, contains_);
  setTabOrder(contains_, initials_);
  setTabOrder(initials_, tones_);
  setTabOrder(tones_, finals_);
  setTabOrder(finals_, without_);
  setTabOrder(without_, excluded_);
  setTabOrder(excluded_, after_);
  setTabOrder(after_, readings_);
  setTabOrder(readings_, list_);

  for (QLineEdit* field :
       {pattern_, pinyin_, contains_, initials_, tones_, finals_, without_, excluded_, after_}) {
    // textChanged is also sent when the text is changed by code, so clearing a field with Escape
    // looks up again.
    connect(field, &QLineEdit::textChanged, this, &FinderWindow::lookUpFields);
    connect(field, &QLineEdit::returnPressed, this, [this] {
      list_->setFocus(Qt::OtherFocusReason);
      // Without a current row the first one is taken, and currentChanged then fills the detail.
      // When nothing was found, Return just moves the focus.
      if (!list_->currentIndex().isValid() && model_->rowCount() > 0)
        list_->setCurrentIndex(model_->index(0));
    });
    auto* clear = new QAction(field);
    // One Escape action for each field: with the widget context it empties the field that has the
    // focus and leaves the others alone.
    clear->setShortcut(Qt::Key_Escape);
    clear->setShortcutContext(Qt::WidgetShortcut);
    connect(clear, &QAction::triggered, field, &QLineEdit::clear);
    field->addAction(clear);
  }
  auto* clearShape = new QAction(shape_);
  clearShape->setShortcut(Qt::Key_Escape);
  clearShape->setShortcutContext(Qt::WidgetShortcut);
  connect(clearShape, &QAction::triggered, shape_, [this] { shape_->setCurrentIndex(0); });
  shape_->addAction(clearShape);
  // Connected after the box is filled: the first item added becomes current by itself, and that
  // signal would have run lookUpFields before model_ existed. The signal is overloaded in Qt 5, so
  // the int form is named.
  connect(shape_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &FinderWindow::lookUpFields);
  connect(readings_, &QCheckBox::toggled, model_, &ResultModel::setReadingsShown);
  // setModel() gives the list a new selection model, so this connection has to follow it. Losing
  // the current row arrives here as an invalid index and is passed on as -1.
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            showDetail(current.isValid() ? current.data(ResultModel::kIndexRole).toInt() : -1);
          });

  // No field has changed yet, so the first look-up is called directly; it sets the count and the
  // list, and the detail gets its hint.
  lookUpFields();
  showDetail(-1);
  pattern_->setFocus(Qt::OtherFocusReason);
  resize(760, 560);
}

void FinderWindow::lookUpFields() {
  // The ten values are matched by position, so their order here must be that of lookUp's argument.
  const Answer answer =
      lookUp({pattern_->text(), pinyin_->text(), shape_->currentData().toString(),
              contains_->text(), initials_->text(), tones_->text(), finals_->text(),
              without_->text(), excluded_->text(), after_->text()});
  const FieldMessages& messages = answer.messages;
  // Runs parallel to texts below: place i in both belongs to the same field. A new message needs
  // the same place in both, as the loop takes its bound from texts.
  const std::pair<QWidget*, QLabel*> shown[] = {
      {pattern_, patternMessage_},   {pinyin_, pinyinMessage_}, {contains_, containsMessage_},
      {initials_, initialsMessage_}, {tones_, tonesMessage_},   {finals_, finalsMessage_},
      {excluded_, excludedMessage_}, {after_, afterMessage_}};
  const QString texts[] = {messages.pattern, messages.pinyin, messages.contains, messages.initials,
                           messages.tones,   messages.finals, messages.excluded, messages.after};
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    shown[i].second->setText(texts[i]);
    // Skipped when unchanged, so that a screen reader is not told of the same message at each
    // keystroke.
    if (shown[i].first->accessibleDescription() != texts[i])
      shown[i].first->setAccessibleDescription(texts[i]);
  }
  // Asked before the empty test, so that an input with a message is not reported as nothing found.
  if (messages.any())
    count_->setText(tr("请先改正标出的输入"));
  else if (answer.indices.empty())
    count_->setText(tr("没有找到"));
  else
    count_->setText(tr("找到 %1 条").arg(grouped(answer.indices.size())));
  model_->setIndices(answer.indices);
  // Called directly, because a model reset drops the current row without sending currentChanged,
  // and the old entry would stay on show.
  showDetail(-1);
}

// Takes a table index, not a row; a negative one means no entry. The test on chosen_ lets the
// first call through, when the hint has yet to be written.
void FinderWindow::showDetail(int index) {
  // Most keystrokes leave the detail empty; laying out its texts again would cost more than the
  // look-up.
  if (index < 0 && detailShown_ < 0 && !chosen_->text().isEmpty()) return;
  detailShown_ = index;
  // Emptied together first, so that under the hint nothing of the entry before remains.
  for (QLabel* label : {chosen_, reading_, gloss_, spellings_, byCharacter_, bySound_})
    label->clear();
  if (index < 0) {
    chosen_->setText(tr("在列表中选一条成语，这里显示它的详情。"));
    return;
  }
  const auto at = static_cast<std::uint16_t>(index);
  chosen_->setText(textOf(at));
  reading_->setText(readingOf(at));
  const QString gloss = glossOf(at);
  gloss_->setText(gloss.isEmpty() ? tr("（无）") : gloss);
  spellings_->setText(links(spellingsOf(at)));
  byCharacter_->setText(links(continuationsOf(at, false)));
  bySound_->setText(links(continuationsOf(at, true)));
}

// Follows a link without touching the fields. An entry among the results becomes the current row,
// and currentChanged shows its detail; another is shown directly.
void FinderWindow::moveTo(std::uint16_t index) {
  const int row = model_->rowOf(index);
  if (row >= 0) {
    list_->setCurrentIndex(model_->index(row));
    list_->scrollTo(model_->index(row));
  } else {
    // clear() drops the current row as well as the selection. If it stayed, going from listed A to
    // unlisted B and back to A would change no current row, and B would remain on show. It has to
    // come before showDetail, since its currentChanged signal empties the detail.
    list_->selectionModel()->clear();
    showDetail(index);
  }
}

void FinderWindow::copySelection() {
  QModelIndexList rows = list_->selectionModel()->selectedRows();
  // With nothing selected the clipboard keeps what it holds.
  if (rows.isEmpty()) return;
  // The selection comes in the order of its ranges, not of the list: rows picked as 7, then 2, are
  // copied as 2, 7.
  std::sort(rows.begin(), rows.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QString text;
  for (const QModelIndex& row : rows) text += model_->line(row.row()) + QLatin1Char('\n');
  QApplication::clipboard()->setText(text);
}

}  // namespace veltrane
