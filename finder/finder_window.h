// The finder's window: a field for each look-up, the entries that agree with all of them as the
// user types, and the chosen entry in detail.
//
// Every change of a field looks up again at once and shows the answer, with its count, in a list
// over a ResultModel; a field that cannot be read shows why beside it. The pattern field has the
// focus at start and Tab goes through the fields in order, then the list; Enter in a field moves to
// the list, Esc clears the field. Ctrl+C, or the list's context menu, copies the selected entries,
// one a line, with their readings when they are shown. The current entry of the list is shown in
// detail: its reading, its English gloss, its other spellings and its continuations in 成语接龙,
// each of which moves there when clicked. The widgets carry object names, for the tests, and
// accessible names, for screen readers.
#pragma once

#include <QWidget>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;

namespace veltrane {

class ResultModel;

class FinderWindow : public QWidget {
  Q_OBJECT

 public:
  explicit FinderWindow(QWidget* parent = nullptr);

  // Copies the selected entries' lines, in list order, each ended by a line feed.
  void copySelection();
  // Shows the entry `index` in detail, and makes it the list's current row if the list holds it.
  void moveTo(std::uint16_t index);

 private:
  void lookUpFields();
  void showDetail(int index);

  QLineEdit* pattern_;
  QLineEdit* pinyin_;
  QComboBox* shape_;
  QLineEdit* contains_;
  QLineEdit* initials_;
  QLineEdit* tones_;
  QLineEdit* finals_;
  QLineEdit* without_;
  QLineEdit* excluded_;
  QLineEdit* after_;
  QLabel* patternMessage_;
  QLabel* pinyinMessage_;
  QLabel* containsMessage_;
  QLabel* initialsMessage_;
  QLabel* tonesMessage_;
  QLabel* finalsMessage_;
  QLabel* excludedMessage_;
  QLabel* afterMessage_;
  QCheckBox* readings_;
  QLabel* count_;
  QListView* list_;
  ResultModel* model_;
  QLabel* chosen_;
  QLabel* reading_;
  QLabel* gloss_;
  QLabel* spellings_;
  QLabel* byCharacter_;
  QLabel* bySound_;
  int detailShown_ = -1;  // the entry shown in detail, or -1
};

}  // namespace veltrane
