// Checks the finder's window as a user meets it, on a freshly built window on the offscreen
// platform: typing into each field (QTest::keyClicks, and input method commits for Chinese, as a
// Chinese input method delivers them) lists what the plain models of the tests find, the pattern
// by the reference search, the rest by the plain model of the readings, with the count; the shapes
// offered are those the table has; a field that cannot be read says why and lists nothing; the
// keyboard (focus, Tab, Enter, Esc, Ctrl+C), the context menu, the chosen idiom's detail and its
// links; a paste of a megabyte into each field; the English translation; and the list and the
// detail following the window's size.
#include "finder_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QScrollArea>
#include <QTranslator>
#include <QtTest>
#include <memory>
#include <optional>

#include "application.h"
#include "idiom_table.h"
#include "plain_readings.h"
#include "query.h"
#include "reference_search.h"
#include "utf8.h"

using veltrane::FinderWindow;

namespace {

// Built at the first call and then shared by the data functions and the tests, though each row
// gets a new window.
const veltrane::PlainReadings& plain() {
  static const veltrane::PlainReadings readings;
  return readings;
}

// Passes the length explicitly, because a string_view need not end in a null character.
QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// toUcs4() joins surrogate pairs, so each element is one whole character, as the core's readers
// expect, even outside the Basic Multilingual Plane.
std::u32string codePoints(const QString& text) {
  const QVector<uint> ucs4 = text.toUcs4();
  return std::u32string(ucs4.begin(), ucs4.end());
}

QStringList textsOf(const veltrane::Indices& indices) {
  QStringList texts;
  for (const std::uint16_t i : indices)
    texts << fromUtf8(veltrane::buffer[i % veltrane::buffer.size()].text());
  return texts;
}

// What the reference search lists for the pattern `x`, its open positions filled up to four.
QStringList referenceFinds(QString x) {
  // Made once from the table and kept for all later calls. The padding below turns 一 into 一xxx,
  // since the field takes fewer than four positions and the model is given all of them.
  static const veltrane::ReferenceSearch reference =
      veltrane::ReferenceSearch::of(veltrane::buffer);
  while (x.size() < 4) x += QLatin1Char('x');
  // The answer is a heading, one idiom a line and a closing line break. Two finds thus split into
  // four pieces: the heading, the two idioms and an empty string; the first and the last are
  // removed. Any other first line means that nothing was found.
  QStringList lines = fromUtf8(reference.resultText(codePoints(x))).split(QLatin1Char('\n'));
  if (lines.front() != QStringLiteral("为您找到以下成语:")) return {};
  lines.removeFirst();
  lines.removeLast();
  return lines;
}

// The query of the pinyin `text`, which must be four positions.
veltrane::Query pinyinQuery(const QString& text) {
  // An unreadable text here is a mistake in the test itself, so qFatal ends the run at once
  // instead of letting a half-filled query produce a wrong expectation.
  veltrane::Query query;
  if (veltrane::readPinyin(query, codePoints(text)))
    qFatal("no pinyin pattern: %s", qPrintable(text));
  return query;
}

// Sets the field directly, without a reader, so the characters must come without spaces. A
// repeated character asks for it that many times: 心心 needs two.
veltrane::Query containsQuery(std::u32string characters) {
  veltrane::Query query;
  query.contains = std::move(characters);
  return query;
}

// The query of the initials `text`, which must be four.
veltrane::Query initialsQuery(const QString& text) {
  veltrane::Query query;
  if (veltrane::readInitials(query, codePoints(text))) qFatal("no initials: %s", qPrintable(text));
  return query;
}

// The query that a read function of the core makes of `text`, which it must read.
veltrane::Query readQuery(std::optional<veltrane::Problem> (*read)(veltrane::Query&,
                                                                   std::u32string_view),
                          std::u32string_view text, veltrane::Query query = {}) {
  // The query comes in by value and is added to, so calls can be nested: readQuery(readWithout, 一,
  // containsQuery(心)) gives a query that holds both conditions.
  if (read(query, text)) qFatal("not read: %s", utf8::utf32to8(std::u32string(text)).c_str());
  return query;
}

// The index of the entry whose text is `text`.
std::size_t indexOf(const QString& text) {
  // Finds the first entry with the text. The loop has no end test, so it must only be called with
  // a text that the table has.
  const std::string utf8 = text.toStdString();
  std::size_t i = 0;
  while (veltrane::buffer[i].text() != utf8) ++i;
  return i;
}

// Fixes the English locale so that 30880 is always written 30,880, whatever the locale of the
// machine that runs the test.
QString countOf(int n) {
  return QStringLiteral("找到 %1 条").arg(QLocale(QLocale::English).toString(n));
}

// Types text into a widget: ASCII as key clicks, every other character as an input method
// commit.
void typeText(QWidget* widget, const QString& text) {
  // Goes by UTF-16 units, each sent as its own event, so the window reacts after every character
  // as it would to a user, and what the test reads afterwards is the state after the last one.
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClicks(widget, QString(c));
    } else {
      QInputMethodEvent event;
      event.setCommitString(QString(c));
      QApplication::sendEvent(widget, &event);
    }
  }
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data supplies the rows for
// the slot of the same name without it, and init() and cleanup() surround each row, not just each
// test.
class FinderWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void listsWhatThePlainModelsFind_data();
  void listsWhatThePlainModelsFind();
  void showsTheIdiomsNamed_data();
  void showsTheIdiomsNamed();
  void offersTheShapesOfTheTable_data();
  void offersTheShapesOfTheTable();
  void rejectsAFieldBesideIt_data();
  void rejectsAFieldBesideIt();
  void tabGoesThroughTheFieldsInOrder();
  void namesEachFieldForScreenReaders();
  void enterMovesToTheList();
  void escClearsTheField_data();
  void escClearsTheField();
  void copiesTheSelectedLines_data();
  void copiesTheSelectedLines();
  void contextMenuCopies();
  void showsTheChosenIdiomInDetail();
  void showsTheOtherSpellings();
  void linksMoveToTheirIdiom();
  void answersAPastedMegabyte_data();
  void answersAPastedMegabyte();
  void speaksEnglishWhenAsked();
  void followsTheWindowsSize_data();
  void followsTheWindowsSize();

 private:
  // Looks a widget up by type and object name at any depth. A wrong name or type ends the run, so
  // callers may use the pointer without checking it; renaming a widget in the window means
  // renaming it here.
  template <class T>
  T* child(const char* name) const {
    T* widget = window_->findChild<T*>(QLatin1String(name));
    if (!widget) qFatal("no child %s", name);
    return widget;
  }
  QStringList listed() const;
  QString label(const char* name) const { return child<QLabel>(name)->text(); }

  // Owned by the test object: made in init(), destroyed in cleanup(), so nothing typed or selected
  // in one row is left for the next.
  std::unique_ptr<FinderWindow> window_;
};

void FinderWindowTest::init() {
  // Empties the clipboard first, so that a copy test cannot pass on text left there by an earlier
  // one.
  QApplication::clipboard()->clear();
  window_ = std::make_unique<FinderWindow>();
  window_->show();
  // Qt reports a focus widget only in the active window, and the keyboard tests depend on it;
  // hence the window is activated and the activation waited for before any test starts.
  QApplication::setActiveWindow(window_.get());
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void FinderWindowTest::cleanup() { window_.reset(); }

// Reads the model and not the painted view, so rows scrolled out of sight count too. Each string
// is what the list displays, with the reading added when readings are shown.
QStringList FinderWindowTest::listed() const {
  const QAbstractItemModel* model = child<QListView>("results")->model();
  QStringList rows;
  for (int row = 0; row < model->rowCount(); ++row) rows << model->index(row, 0).data().toString();
  return rows;
}

void FinderWindowTest::listsWhatThePlainModelsFind_data() {
  // `fields` and `typed` run in parallel: typed[i] goes into the field named fields[i]. Two empty
  // lists leave the window untouched.
  QTest::addColumn<QStringList>("fields");
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QStringList>("expected");

  const auto add = [](const char* name, QStringList fields, QStringList typed,
                      QStringList expected) { QTest::newRow(name) << fields << typed << expected; };
  // A query with no condition matches every entry; it is the expectation both for the untouched
  // window and for a pattern whose positions are all open.
  const QStringList all = textsOf(plain().find(veltrane::Query{}));
  add("nothing asked: every entry", {}, {}, all);
  add("pattern xx窝x", {"pattern"}, {"xx窝x"}, referenceFinds("xx窝x"));
  add("pattern xx不x, the largest of characters", {"pattern"}, {"xx不x"}, referenceFinds("xx不x"));
  add("pattern X心X意", {"pattern"}, {"X心X意"}, referenceFinds("X心X意"));
  add("pattern 一, the rest open", {"pattern"}, {"一"}, referenceFinds("一"));
  add("pattern xx, all open", {"pattern"}, {"xx"}, all);
  add("pattern 〇〇〇〇, none", {"pattern"}, {"〇〇〇〇"}, {});
  add("pinyin zhao bu bao mu", {"pinyin"}, {"zhao bu bao mu"},
      textsOf(plain().find(pinyinQuery("zhao bu bao mu"))));
  // The field accepts fewer than four positions, while pinyinQuery() needs all four, so the
  // expected query writes out the open ones: yi2 dao4 against yi2 dao4 x x. The rows for initials,
  // tones and finals do the same.
  add("pinyin yi2 dao4, the rest open", {"pinyin"}, {"yi2 dao4"},
      textsOf(plain().find(pinyinQuery("yi2 dao4 x x"))));
  add("pinyin zh* x x x", {"pinyin"}, {"zh* x x x"},
      textsOf(plain().find(pinyinQuery("zh* x x x"))));
  add("pinyin x x lv4 x", {"pinyin"}, {"x x lv4 x"},
      textsOf(plain().find(pinyinQuery("x x lv4 x"))));
  add("pinyin 一 dao", {"pinyin"}, {"一 dao"}, textsOf(plain().find(pinyinQuery("一 dao x x"))));
  add("contains 龙虎", {"contains"}, {"龙虎"}, textsOf(plain().find(containsQuery(U"龙虎"))));
  add("contains 心 心, twice", {"contains"}, {"心 心"},
      textsOf(plain().find(containsQuery(U"心心"))));
  add("initials yffs", {"initials"}, {"yffs"}, textsOf(plain().find(initialsQuery("yffs"))));
  add("initials Y.S, the rest open", {"initials"}, {"Y.S"},
      textsOf(plain().find(initialsQuery("Y.S."))));

  add("tones 平平仄仄", {"tones"}, {"平平仄仄"},
      textsOf(plain().find(readQuery(veltrane::readTones, U"平平仄仄"))));
  add("tones 4x1, the rest open", {"tones"}, {"4x1"},
      textsOf(plain().find(readQuery(veltrane::readTones, U"4x1x"))));
  add("finals x x x ang", {"finals"}, {"x x x ang"},
      textsOf(plain().find(readQuery(veltrane::readFinals, U"x x x ang"))));
  add("finals ü, the rest open", {"finals"}, {"ü"},
      textsOf(plain().find(readQuery(veltrane::readFinals, U"ü x x x"))));
  add("without 一 with contains 心", {"without", "contains"}, {"一", "心"},
      textsOf(plain().find(readQuery(veltrane::readWithout, U"一", containsQuery(U"心")))));
  // 心 has to be in the idiom but not at its second position; this shows that the exclusion works
  // on one place and not on the whole text.
  add("excluded x 心 with contains 心", {"excluded", "contains"}, {"x 心", "心"},
      textsOf(
          plain().find(readQuery(veltrane::readExclusions, U"x 心 x x", containsQuery(U"心")))));
  add("excluded sh-,-un at the fourth", {"excluded"}, {"x x x sh-,-un"},
      textsOf(plain().find(readQuery(veltrane::readExclusions, U"x x x sh-,-un"))));
  add("after 一帆风顺", {"after"}, {"一帆风顺"},
      textsOf(plain().find(readQuery(veltrane::readAfter, U"一帆风顺"))));
  // The third guess of a round of 汉兜 whose answer is 画蛇添足, field by field.
  add("a round of 汉兜", {"without", "tones", "excluded", "finals", "pattern"},
      {"一帆风顺万事如意龙点睛", "421", "x x -u sh-", "ua x ian", "画"}, {"画蛇添足"});

  // All at once: each field narrows what the others find.
  veltrane::Query both = initialsQuery("y...");
  // Only the `contains` part is copied over, so the initials that are already in the query stay
  // and both conditions apply.
  both.contains = containsQuery(U"心").contains;
  add("initials y with contains 心", {"initials", "contains"}, {"y", "心"},
      textsOf(plain().find(both)));
  // Starts again from four open positions and then fills in what the two fields would add: index 1
  // is the second position, as in x心, and the shape is read on top of it.
  both = pinyinQuery("x x x x");
  both.positions[1].character = U'心';
  veltrane::readShape(both, U"ABAC");
  add("pattern x心 with shape ABAC", {"pattern", "shape"}, {"x心", "ABAC"},
      textsOf(plain().find(both)));
  // The pattern's character and the pinyin's syllable at one position: both must hold, the tone
  // too (重 reads chóng and zhòng).
  veltrane::Query chong = pinyinQuery("chong2 x x x");
  veltrane::Indices chongFound;
  for (const std::uint16_t i : plain().find(chong)) {
    if (plain().elements[i][0] == U'重') chongFound.push_back(i);
  }
  // Makes sure that the row asks for something: with an empty expectation it would pass on a
  // window that finds nothing.
  QVERIFY(!chongFound.empty());
  add("pattern 重 with pinyin chong2", {"pattern", "pinyin"}, {"重", "chong2"},
      textsOf(chongFound));
}

void FinderWindowTest::listsWhatThePlainModelsFind() {
  QFETCH(QStringList, fields);
  QFETCH(QStringList, typed);
  QFETCH(QStringList, expected);
  for (int i = 0; i < fields.size(); ++i) {
    if (fields[i] == QStringLiteral("shape")) {
      // Typing letters into a combo box picks the item that begins with them. The check of the
      // item's data comes first, so that a wrong choice is reported as such and not as a wrong
      // list.
      QTest::keyClicks(child<QComboBox>("shape"), typed[i]);
      QCOMPARE(child<QComboBox>("shape")->currentData().toString(), typed[i]);
    } else {
      typeText(window_->findChild<QLineEdit*>(fields[i]), typed[i]);
    }
  }
  // Compares the whole list with its order. For an empty list the count label must say 没有找到 and
  // not give a count of 0.
  QCOMPARE(listed(), expected);
  QCOMPARE(label("count"),
           expected.isEmpty() ? QStringLiteral("没有找到") : countOf(expected.size()));
}

void FinderWindowTest::showsTheIdiomsNamed_data() {
  // These idioms and counts are written by hand, so they would catch a mistake that the window and
  // the plain models have in common. An empty `field` types nothing, and an empty `count` is not
  // checked.
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("named");
  QTest::addColumn<QString>("count");

  // 安乐窝 has only three characters and is still found, since the fourth position of the pattern is
  // open.
  QTest::newRow("pattern xx窝x") << "pattern"
                                 << "xx窝x" << QStringList{"安乐窝", "调三窝四", "条三窝四"}
                                 << "找到 3 条";
  QTest::newRow("pinyin zhao bu bao mu")
      << "pinyin"
      << "zhao bu bao mu" << QStringList{"朝不保暮"} << QString();
  QTest::newRow("shape ABCA") << "shape"
                              << "ABCA" << QStringList{"痛定思痛"} << QString();
  QTest::newRow("contains 龙虎") << "contains"
                                 << "龙虎" << QStringList{"龙争虎斗"} << QString();
  QTest::newRow("initials yffs") << "initials"
                                 << "yffs" << QStringList{"一帆风顺"} << QString();
  QTest::newRow("nothing asked") << QString() << QString() << QStringList{"安乐窝", "一帆风顺"}
                                 << "找到 30,880 条";
}

void FinderWindowTest::showsTheIdiomsNamed() {
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(QStringList, named);
  QFETCH(QString, count);
  if (field == QStringLiteral("shape"))
    QTest::keyClicks(child<QComboBox>("shape"), typed);
  else if (!field.isEmpty())
    typeText(window_->findChild<QLineEdit*>(field), typed);
  const QStringList shown = listed();
  for (const QString& idiom : named) QVERIFY2(shown.contains(idiom), qPrintable(idiom));
  if (!count.isEmpty()) QCOMPARE(label("count"), count);
}

// Every way to group four positions, written with letters in their order of first use, that an
// entry of the table has.
QStringList shapesOfTheTable() {
  // The list below holds all 15 ways to group four positions, and each is kept only if the plain
  // model finds an entry for it. The expected shapes thus follow the table when its entries
  // change.
  QStringList shapes;
  for (const char* shape : {"AAAA", "AAAB", "AABA", "AABB", "AABC", "ABAA", "ABAB", "ABAC", "ABBA",
                            "ABBB", "ABBC", "ABCA", "ABCB", "ABCC", "ABCD"}) {
    veltrane::Query query;
    veltrane::readShape(query, utf8::utf8to32(std::string(shape)));
    if (!plain().find(query).empty()) shapes << QLatin1String(shape);
  }
  return shapes;
}

void FinderWindowTest::offersTheShapesOfTheTable_data() {
  QTest::addColumn<QString>("shape");
  QTest::addColumn<QStringList>("expected");
  const QStringList shapes = shapesOfTheTable();
  // A known shape must be there; if the list came out empty, the test would have no row for any
  // shape.
  QVERIFY(shapes.contains(QStringLiteral("AABB")));
  for (const QString& shape : shapes) {
    veltrane::Query query;
    veltrane::readShape(query, codePoints(shape));
    QTest::newRow(qPrintable(shape)) << shape << textsOf(plain().find(query));
  }
}

void FinderWindowTest::offersTheShapesOfTheTable() {
  QFETCH(QString, shape);
  QFETCH(QStringList, expected);
  QComboBox* combo = child<QComboBox>("shape");
  // One item more than there are shapes: the first, 不限, sets no condition.
  QCOMPARE(combo->count(), shapesOfTheTable().size() + 1);
  QCOMPARE(combo->itemText(0), QStringLiteral("不限"));
  QTest::keyClicks(combo, shape);
  QCOMPARE(combo->currentData().toString(), shape);
  QCOMPARE(listed(), expected);
  // The example beside the shape is an idiom of that shape.
  const QStringList item = combo->currentText().split(QStringLiteral("　"));
  // The item's text is the shape, an ideographic space and an example idiom, so splitting it there
  // must give exactly two parts. The item's data holds the shape alone.
  QCOMPARE(item.size(), 2);
  QCOMPARE(item[0], shape);
  QVERIFY2(expected.contains(item[1]), qPrintable(combo->currentText()));
  // Esc offers every shape again.
  combo->setFocus();
  // Esc must go back to the first item and so to the whole table, not merely close a popup.
  QTest::keyClick(combo, Qt::Key_Escape);
  QCOMPARE(combo->currentIndex(), 0);
  QCOMPARE(label("count"), countOf(30880));
}

void FinderWindowTest::rejectsAFieldBesideIt_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("message");

  QTest::newRow("five characters") << "pattern"
                                   << "xx窝xx"
                                   << "最多四个字，这里有 5 个";
  QTest::newRow("five positions") << "pinyin"
                                  << "zhao bu bao mu x"
                                  << "最多四个位置，这里有 5 个";
  QTest::newRow("no syllable") << "pinyin"
                               << "zhao qq"
                               << "“qq”不是拼音音节、音节开头加 *、汉字、标点或 x";
  // The token has 26 letters, and the message quotes the first 12, a to l, followed by an
  // ellipsis, so that a long input cannot stretch the message without end.
  QTest::newRow("a long token, cut") << "pinyin"
                                     << "abcdefghijklmnopqrstuvwxyz"
                                     << "“abcdefghijkl…”不是拼音音节、音节开头加 *、汉字、标点或 x";
  QTest::newRow("five initials") << "initials"
                                 << "yffsx"
                                 << "最多四个声母，这里有 5 个";
  QTest::newRow("a digit among initials") << "initials"
                                          << "y1"
                                          << "“1”不是任何拼音音节的首字母";
  // v is typed for ü inside a syllable, as in lv4, but no pinyin syllable begins with it, so it is
  // refused as an initial.
  QTest::newRow("v among initials") << "initials"
                                    << "vv"
                                    << "“v”不是任何拼音音节的首字母";
  QTest::newRow("five tones") << "tones"
                              << "平平仄仄x"
                              << "最多四个声调，这里有 5 个";
  QTest::newRow("no tone") << "tones"
                           << "平6"
                           << "“6”不是声调：1 到 5、平、仄或 x";
  // Pinyin spelling writes üe as ue after j, q and x; the message therefore recalls that ju is j +
  // ü instead of only refusing the input.
  QTest::newRow("no final") << "finals"
                            << "x ue"
                            << "“ue”不是韵母（ju 是 j + ü）";
  QTest::newRow("five finals") << "finals"
                               << "a e i o u"
                               << "最多四个位置，这里有 5 个";
  QTest::newRow("nothing to exclude") << "excluded"
                                      << "x y"
                                      << "“y”不是字、音节、声母加 -（如 sh-）或 - 加韵母（如 -un）";
  QTest::newRow("nothing to continue") << "after"
                                       << "abc"
                                       << "“abc”中没有可以接的汉字";
}

void FinderWindowTest::rejectsAFieldBesideIt() {
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(QString, message);
  auto* edit = window_->findChild<QLineEdit*>(field);
  typeText(edit, typed);
  // The label that belongs to a field is found by its name, the field's own with Message added; a
  // new field has to follow this to be tested here.
  QCOMPARE(label((field + QStringLiteral("Message")).toLatin1().constData()), message);
  // The same text is set as the accessible description, so a screen reader gives the reason too
  // and not only the label beside the field.
  QCOMPARE(edit->accessibleDescription(), message);
  // The list must be emptied: results left from the last readable input would look like an answer
  // to the present one.
  QCOMPARE(listed(), QStringList());
  QCOMPARE(label("count"), QStringLiteral("请先改正标出的输入"));
  // The other fields say nothing.
  for (const char* other : {"patternMessage", "pinyinMessage", "containsMessage", "initialsMessage",
                            "tonesMessage", "finalsMessage", "excludedMessage", "afterMessage"}) {
    if (field + QStringLiteral("Message") != QLatin1String(other))
      QCOMPARE(label(other), QString());
  }
  // Corrected, the field is read again.
  edit->clear();
  // Clearing the field must take back both effects of the bad input: its message goes, and the
  // whole table is listed again.
  QCOMPARE(label((field + QStringLiteral("Message")).toLatin1().constData()), QString());
  QCOMPARE(label("count"), countOf(30880));
}

void FinderWindowTest::tabGoesThroughTheFieldsInOrder() {
  QCOMPARE(QApplication::focusWidget(), child<QLineEdit>("pattern"));
  // The expected order of focus, starting from the pattern, which has it when the window opens.
  // Each Tab is sent to the widget that has the focus at that moment, so one wrong stop fails at
  // that step.
  for (const char* next : {"pinyin", "shape", "contains", "initials", "tones", "finals", "without",
                           "excluded", "after", "readings", "results"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(next));
  }
}

void FinderWindowTest::namesEachFieldForScreenReaders() {
  const std::pair<const char*, const char*> names[] = {
      {"pattern", "汉字模式"},  {"pinyin", "拼音"},         {"shape", "结构"},
      {"contains", "包含的字"}, {"initials", "拼音首字母"}, {"tones", "声调"},
      {"finals", "韵母"},       {"without", "不含的字"},    {"excluded", "各位置排除"},
      {"after", "接龙"},        {"results", "查找结果"}};
  for (const auto& [name, accessible] : names)
    QCOMPARE(child<QWidget>(name)->accessibleName(), QString::fromUtf8(accessible));
}

// Enter must do more than move the focus: the first row becomes current, and with it the detail is
// filled, which the label `chosen` shows.
void FinderWindowTest::enterMovesToTheList() {
  QLineEdit* pattern = child<QLineEdit>("pattern");
  typeText(pattern, QStringLiteral("xx窝x"));
  QTest::keyClick(pattern, Qt::Key_Return);
  QListView* list = child<QListView>("results");
  QCOMPARE(QApplication::focusWidget(), list);
  QCOMPARE(list->currentIndex().row(), 0);
  QCOMPARE(label("chosen"), QStringLiteral("安乐窝"));
}

void FinderWindowTest::escClearsTheField_data() {
  QTest::addColumn<QString>("field");
  for (const char* field : {"pattern", "pinyin", "contains", "initials", "tones", "finals",
                            "without", "excluded", "after"})
    QTest::newRow(field) << field;
}

void FinderWindowTest::escClearsTheField() {
  QFETCH(QString, field);
  auto* edit = window_->findChild<QLineEdit*>(field);
  edit->setFocus();
  typeText(edit, QStringLiteral("心"));
  // 心 narrows the list in some fields and is refused in others; either way the window must have
  // changed before Esc is tried, or the checks after it would prove nothing. The message is looked
  // up only if the count is unchanged, since label() ends the run when there is no such label.
  QVERIFY(label("count") != countOf(30880) || !label(qPrintable(field + "Message")).isEmpty());
  QTest::keyClick(edit, Qt::Key_Escape);
  QCOMPARE(edit->text(), QString());
  QCOMPARE(label("count"), countOf(30880));
}

void FinderWindowTest::copiesTheSelectedLines_data() {
  QTest::addColumn<bool>("withReadings");
  QTest::newRow("idioms") << false;
  QTest::newRow("with readings") << true;
}

void FinderWindowTest::copiesTheSelectedLines() {
  QFETCH(bool, withReadings);
  typeText(child<QLineEdit>("pattern"), QStringLiteral("xx窝x"));
  if (withReadings) QTest::mouseClick(child<QCheckBox>("readings"), Qt::LeftButton);
  QListView* list = child<QListView>("results");
  const QAbstractItemModel* model = list->model();
  // The first and the third row, by a click and a Ctrl+click.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualRect(model->index(0, 0)).center());
  // Ctrl adds the third row to the selection where a plain click would replace it. The clicks go
  // to the viewport because visualRect() gives its coordinates.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    list->visualRect(model->index(2, 0)).center());
  QTest::keySequence(list, QKeySequence::Copy);
  QString expected;
  // Every line ends in a line break, the last one too. The middle row, 调三窝四, is not selected and
  // must not appear in the copy.
  for (const char* idiom : {"安乐窝", "条三窝四"}) {
    const QString text = QString::fromUtf8(idiom);
    expected += text;
    if (withReadings) {
      expected += QLatin1Char('\t') + fromUtf8(veltrane::readings[indexOf(text)].reading());
    }
    expected += QLatin1Char('\n');
  }
  QCOMPARE(QApplication::clipboard()->text(), expected);
  // The list separates idiom and reading with two spaces, while the copy uses a tab, so the two
  // forms are checked apart.
  if (withReadings) QCOMPARE(listed().front(), QStringLiteral("安乐窝  ān lè wō"));
}

void FinderWindowTest::contextMenuCopies() {
  typeText(child<QLineEdit>("pattern"), QStringLiteral("xx窝x"));
  QListView* list = child<QListView>("results");
  // With this policy Qt builds the context menu from the widget's actions, so the test can check
  // and trigger those without opening a menu.
  QCOMPARE(list->contextMenuPolicy(), Qt::ActionsContextMenu);
  QStringList texts;
  for (const QAction* action : list->actions()) texts << action->text();
  QCOMPARE(texts, (QStringList{"复制(&C)", "全选(&A)"}));
  // Index 1 is select all and index 0 is copy, triggered in that order so that the copy takes all
  // three rows.
  list->actions().at(1)->trigger();
  list->actions().at(0)->trigger();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("安乐窝\n调三窝四\n条三窝四\n"));
}

void FinderWindowTest::showsTheChosenIdiomInDetail() {
  typeText(child<QLineEdit>("initials"), QStringLiteral("yffs"));
  QListView* list = child<QListView>("results");
  // The row is looked up by its text, as other idioms share the initials yffs and its place
  // depends on the table.
  const int row = listed().indexOf(QStringLiteral("一帆风顺"));
  QVERIFY(row >= 0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualRect(list->model()->index(row, 0)).center());
  QCOMPARE(label("chosen"), QStringLiteral("一帆风顺"));
  QCOMPARE(label("reading"), QStringLiteral("yī fān fēng shùn"));
  QVERIFY2(label("gloss").contains(QStringLiteral("plain sailing")), qPrintable(label("gloss")));
  // Every idiom that begins with 顺 but itself, each a link.
  QStringList byCharacter = referenceFinds(QStringLiteral("顺"));
  QVERIFY(!byCharacter.isEmpty());
  const QString links = label("byCharacter");
  // With the signs around it, >idiom< matches only the complete text of a link and not part of a
  // longer one. The number of links below then rules out any that are not expected.
  for (const QString& idiom : byCharacter)
    QVERIFY2(links.contains(">" + idiom + "<"), qPrintable(idiom));
  QCOMPARE(links.count(QStringLiteral("<a ")), byCharacter.size());
  // By sound: idioms that begin with another character read shùn.
  const QString bySound = label("bySound");
  QVERIFY(bySound.contains(QStringLiteral(">瞬息万变<")));
  // Idioms that begin with 顺 itself are already listed by character and must not be repeated under
  // the sound.
  QVERIFY(!bySound.contains(QStringLiteral(">顺")));
}

void FinderWindowTest::showsTheOtherSpellings() {
  typeText(child<QLineEdit>("pattern"), QStringLiteral("xx窝x"));
  QListView* list = child<QListView>("results");
  // Row 1 is 调三窝四. One of its two spellings, 条三窝四, is also in the list, while 调三斡四 does not match
  // the pattern; spellings come from the whole table and not from the results.
  list->setCurrentIndex(list->model()->index(1, 0));
  QCOMPARE(label("chosen"), QStringLiteral("调三窝四"));
  QVERIFY2(label("spellings").contains(QStringLiteral(">条三窝四<")),
           qPrintable(label("spellings")));
  QVERIFY(label("spellings").contains(QStringLiteral(">调三斡四<")));
  // 安乐窝 has no other spelling and no gloss.
  list->setCurrentIndex(list->model()->index(0, 0));
  QCOMPARE(label("spellings"), QStringLiteral("（无）"));
}

void FinderWindowTest::linksMoveToTheirIdiom() {
  typeText(child<QLineEdit>("pattern"), QStringLiteral("xx窝x"));
  QListView* list = child<QListView>("results");
  list->setCurrentIndex(list->model()->index(0, 0));
  QCOMPARE(label("chosen"), QStringLiteral("安乐窝"));
  QLabel* links = child<QLabel>("byCharacter");
  const int at = links->text().indexOf(QStringLiteral("\">"));
  QVERIFY(at > 0);
  // Cuts out what lies between the first two quotation marks, the target of the first link. It is
  // a decimal index into the table, which the next line turns back into an idiom.
  const QString href = links->text().section(QLatin1Char('"'), 1, 1);
  const QString target = fromUtf8(veltrane::buffer[href.toUInt()].text());
  QVERIFY(target.startsWith(QStringLiteral("窝")));
  // Stands for a click on the link: it sends the signal that QLabel sends when one is activated,
  // with no need to know where the link is drawn.
  emit links->linkActivated(href);
  QCOMPARE(label("chosen"), target);
  // Not in the list, so nothing there is current.
  QVERIFY(!list->currentIndex().isValid());
}

void FinderWindowTest::answersAPastedMegabyte_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("pasted");
  // The table's texts one after the other, again from the first when they run out.
  std::string utf8;
  // Adds whole texts until there are at least 1,048,576 bytes, so no character is cut at the end.
  for (std::size_t i = 0; utf8.size() < (1 << 20); ++i)
    utf8 += veltrane::buffer[i % veltrane::buffer.size()].text();
  const QString idioms = fromUtf8(utf8);
  // `zhao ` is 5 bytes. 1,048,576 / 5 is 209,715 in whole numbers, which gives 1,048,575 bytes,
  // one too few; the added repetition brings it to 1,048,580.
  const QString syllables = QStringLiteral("zhao ").repeated((1 << 20) / 5 + 1);
  for (const char* field : {"pattern", "pinyin", "contains", "initials"}) {
    QTest::newRow(qPrintable(QStringLiteral("%1, idioms").arg(field))) << field << idioms;
    QTest::newRow(qPrintable(QStringLiteral("%1, syllables").arg(field))) << field << syllables;
  }
}

void FinderWindowTest::answersAPastedMegabyte() {
  QFETCH(QString, field);
  QFETCH(QString, pasted);
  QVERIFY(pasted.toUtf8().size() >= (1 << 20));
  auto* edit = window_->findChild<QLineEdit*>(field);
  edit->setFocus();
  QApplication::clipboard()->setText(pasted);
  QElapsedTimer timer;
  timer.start();
  // Pastes through the field's own shortcut, so its input handling is part of what is timed. The
  // key events are handled before the call returns, and so the timer covers the work done in them.
  QTest::keySequence(edit, QKeySequence::Paste);
  // A hang would be the test's timeout; this bound is far above any answer's time.
  QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
  // Asks only that something arrived, because a QLineEdit cuts text at its maximum length. Which
  // answer follows depends on the field and the text, so each of the three forms of the count is
  // accepted.
  QVERIFY(!edit->text().isEmpty());
  QVERIFY(label("count") == QStringLiteral("请先改正标出的输入") ||
          label("count") == QStringLiteral("没有找到") || label("count").startsWith("找到"));
}

void FinderWindowTest::speaksEnglishWhenAsked() {
  QTranslator translator;
  // The languages are in order of preference: French has no translation here and is passed over,
  // and English is taken before the Chinese that follows it.
  QVERIFY(veltrane::loadTranslation(translator, {"fr-FR", "en-GB", "zh-CN"}));
  QCoreApplication::installTranslator(&translator);
  // A second window, made after the translator is installed, because the one from init() was built
  // with Chinese texts. child() and label() look only in that first window, hence the direct
  // findChild calls.
  FinderWindow english;
  QCOMPARE(english.windowTitle(), QStringLiteral("Veltrane 查找"));
  QCOMPARE(english.findChild<QLabel*>("count")->text(), QStringLiteral("30,880 found"));
  QCOMPARE(english.findChild<QListView*>("results")->accessibleName(), QStringLiteral("Results"));
  QCOMPARE(english.findChild<QLineEdit*>("tones")->accessibleName(), QStringLiteral("Tones"));
  QCOMPARE(english.findChild<QLineEdit*>("excluded")->accessibleName(),
           QStringLiteral("Not at each position"));
  typeText(english.findChild<QLineEdit*>("initials"), QStringLiteral("yffsx"));
  QCOMPARE(english.findChild<QLabel*>("initialsMessage")->text(),
           QStringLiteral("at most four initials; here are 5"));
  QCoreApplication::removeTranslator(&translator);
  // Chinese first: a Chinese language before English keeps the finder's own texts, and Qt's own
  // come from Qt's Chinese where its installation has it (Debian's qttranslations5-l10n).
  QTranslator chinese;
  // Whether Qt's own Chinese texts are installed depends on the machine, so the expected results
  // below follow from the presence of the file and hold either way.
  const bool qtChinese = QFile::exists(QLibraryInfo::location(QLibraryInfo::TranslationsPath) +
                                       QStringLiteral("/qtbase_zh_CN.qm"));
  QCOMPARE(veltrane::loadTranslation(chinese, {"zh-Hans-CN", "en-US"}), qtChinese);
  // An empty translation makes Qt show the source text, and the finder's source texts are Chinese;
  // so Chinese needs no entry for them, and the English ones must not have been loaded.
  QVERIFY(chinese.translate("Lookup", "最多四个声母，这里有 %1 个").isEmpty());
  if (qtChinese) QCOMPARE(chinese.translate("QLineEdit", "&Copy"), QStringLiteral("复制(&C)"));
  // Neither Chinese nor English: Chinese.
  QTranslator other;
  QCOMPARE(veltrane::loadTranslation(other, {"fr-FR"}), qtChinese);
}

void FinderWindowTest::followsTheWindowsSize_data() {
  QTest::addColumn<QSize>("size");
  QTest::newRow("wider") << QSize(1200, 560);
  QTest::newRow("taller") << QSize(760, 900);
  QTest::newRow("larger") << QSize(1300, 950);
  QTest::newRow("smaller") << QSize(520, 420);
}

// The list and the detail grow and shrink with the window, each as the window does in each
// direction, and the detail's texts wrap at its width rather than run out of sight.
void FinderWindowTest::followsTheWindowsSize() {
  QFETCH(QSize, size);
  QListView* list = child<QListView>("results");
  auto* detail = child<QScrollArea>("detail");
  // The sizes before the change, taken in the shown window; everything below is measured as a
  // difference from them.
  const QSize start = window_->size();
  const QSize listAtStart = list->size();
  const QSize detailAtStart = detail->size();
  // The window's layout keeps it at least as large as its fields need.
  size = size.expandedTo(window_->minimumSize());
  window_->resize(size);
  // Resizing may take effect only when events are processed, so the comparison is retried until it
  // holds or times out.
  QTRY_COMPARE(window_->size(), size);
  // Reduces a change to -1, 0 or 1. The list and the detail share the window's space, so their
  // direction is compared and not the amount; a dimension the window keeps must stay the same in
  // both.
  const auto sign = [](int n) { return (n > 0) - (n < 0); };
  const QSize grown = size - start;
  for (const QSize& now : {list->size() - listAtStart, detail->size() - detailAtStart}) {
    QCOMPARE(sign(now.width()), sign(grown.width()));
    QCOMPARE(sign(now.height()), sign(grown.height()));
  }
  // Retried as well, since the wrapped texts settle only after the layout has run. Where it fails,
  // the message gives both widths.
  QTRY_VERIFY2(detail->widget()->width() <= detail->viewport()->width(),
               qPrintable(QStringLiteral("the detail is %1 wide in a view of %2")
                              .arg(detail->widget()->width())
                              .arg(detail->viewport()->width())));
}

// Supplies main() with a QApplication and runs the slots. The class is declared in a source file,
// so the moc output for its Q_OBJECT has to be included after it.
QTEST_MAIN(FinderWindowTest)
#include "finder_window_test.moc"
