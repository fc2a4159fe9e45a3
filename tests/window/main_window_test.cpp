// Checks the main window as the user meets it, each case on a freshly built window on the
// offscreen platform: its title, client geometry and icon (from the files of icon_files.py too);
// its six children, found by their names, with their classes, creation and stacking order,
// geometry, texts, fonts, colours and focus chain; every other
// property of the window and its children left at Qt's default; the click handler, driven by
// typing and clicking as a user does, with its effect on the result box's cursor and undo history,
// on the focus and on the input field; and the event loop ending with 0 when the window is closed.
#include "main_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <memory>

namespace {

// Types text into a widget: Latin-1 characters as key clicks, every other character as an input
// method commit, the way a Chinese input method delivers it.
void typeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x100) {
      QTest::keyClicks(widget, QString(c));
    } else {
      QInputMethodEvent event;
      event.setCommitString(QString(c));
      QApplication::sendEvent(widget, &event);
    }
  }
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void frame();
  void children_data();
  void children();
  void stackingAndFocus();
  void qtDefaults_data();
  void qtDefaults();
  void icon_data();
  void icon();
  void iconFile_data();
  void iconFile();
  void click_data();
  void click();
  void keys_data();
  void keys();
  void clickLeavesFocusAndInputField_data();
  void clickLeavesFocusAndInputField();
  void closingEndsTheLoopWithZero();

 private:
  bool showAndActivate();
  QWidget* child(const QString& name) const {
    return window_->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
  }
  QLineEdit* jtf1() const { return qobject_cast<QLineEdit*>(child(QStringLiteral("jtf1"))); }
  QTextEdit* jtf2() const { return qobject_cast<QTextEdit*>(child(QStringLiteral("jtf2"))); }
  QPushButton* jb1() const { return qobject_cast<QPushButton*>(child(QStringLiteral("jb1"))); }

  std::unique_ptr<QWidget> window_;
};

void MainWindowTest::init() {
  window_ = veltrane::buildMainWindow();
  QCOMPARE(window_->children().size(), 6);
}

void MainWindowTest::cleanup() { window_.reset(); }

bool MainWindowTest::showAndActivate() {
  window_->show();
  window_->activateWindow();
  return QTest::qWaitForWindowActive(window_.get());
}

void MainWindowTest::frame() {
  QVERIFY(window_->isWindow());
  QVERIFY(!window_->isVisible());
  QCOMPARE(window_->windowTitle(), QStringLiteral("Veltrane"));
  QCOMPARE(window_->styleSheet(), QString());
  QCOMPARE(qApp->styleSheet(), QString());
  QVERIFY(!window_->testAttribute(Qt::WA_SetFont));
  QCOMPARE(window_->windowFlags(), QWidget().windowFlags());
  QCOMPARE(window_->minimumSize(), QSize(0, 0));
  QCOMPARE(window_->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

  // The rectangle is the client area, frame excluded, and stays where it was put once shown.
  QCOMPARE(window_->geometry(), QRect(400, 300, 360, 380));
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  QCOMPARE(window_->geometry(), QRect(400, 300, 360, 380));
  QCOMPARE(window_->windowState(), Qt::WindowNoState);
}

void MainWindowTest::children_data() {
  // Each row is tagged with the child's name.
  QTest::addColumn<QString>("className");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("family");
  QTest::addColumn<int>("pointSize");
  QTest::addColumn<QString>("styleSheet");

  const QString kai = QStringLiteral("楷体");
  const QString song = QStringLiteral("宋体");
  QTest::newRow("jlb1") << "QLabel" << QRect(10, 0, 120, 45) << QStringLiteral("输入:") << kai << 16
                        << QString();
  QTest::newRow("jlb2") << "QLabel" << QRect(10, 120, 120, 45) << QStringLiteral("输出:") << kai
                        << 16 << QString();
  QTest::newRow("jlb3") << "QLabel" << QRect(230, 340, 150, 45) << QStringLiteral("作者:Orlenvik")
                        << QStringLiteral("楷书") << 12 << QStringLiteral("color:red");
  QTest::newRow("jtf1") << "QLineEdit" << QRect(90, 10, 240, 30) << QString() << song << 16
                        << QString();
  QTest::newRow("jtf2") << "QTextEdit" << QRect(90, 50, 240, 240) << QString() << song << 16
                        << QString();
  QTest::newRow("jb1") << "QPushButton" << QRect(40, 310, 100, 50) << QStringLiteral("搜索") << kai
                       << 16 << QStringLiteral("color:blue");
}

void MainWindowTest::children() {
  QFETCH(QString, className);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  QFETCH(QString, family);
  QFETCH(int, pointSize);
  QFETCH(QString, styleSheet);

  QWidget* const child = this->child(QLatin1String(QTest::currentDataTag()));
  QVERIFY(child);
  QCOMPARE(child->metaObject()->className(), qPrintable(className));
  QCOMPARE(child->parentWidget(), window_.get());
  QCOMPARE(child->geometry(), geometry);
  QCOMPARE(child->styleSheet(), styleSheet);

  QString shown;
  if (auto* label = qobject_cast<QLabel*>(child)) {
    shown = label->text();
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(!label->wordWrap());
    QCOMPARE(label->buddy(), nullptr);
  } else if (auto* field = qobject_cast<QLineEdit*>(child)) {
    shown = field->text();
    QCOMPARE(field->placeholderText(), QString());
    QCOMPARE(field->validator(), nullptr);
  } else if (auto* box = qobject_cast<QTextEdit*>(child)) {
    shown = box->toPlainText();
    QVERIFY(!box->isReadOnly());
  } else if (auto* button = qobject_cast<QPushButton*>(child)) {
    shown = button->text();
    QVERIFY(!button->isCheckable());
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());
    QCOMPARE(button->shortcut(), QKeySequence());
  }
  QCOMPARE(shown, text);

  // The font is the default one with family and size set, nothing else; the family is the name
  // as given, whichever installed family Qt draws it with.
  QFont expected = QApplication::font(child);
  expected.setFamily(family);
  expected.setPointSize(pointSize);
  QCOMPARE(child->font().family(), family);
  QCOMPARE(child->font().pointSize(), pointSize);
  QCOMPARE(child->font().toString(), expected.toString());
  QCOMPARE(child->font().resolve(), uint(QFont::FamilyResolved | QFont::SizeResolved));

  // No layout: resizing the window either way leaves every child where it was.
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  for (const QSize size : {QSize(600, 600), QSize(200, 150)}) {
    window_->resize(size);
    QTRY_COMPARE(window_->size(), size);
    QCOMPARE(child->geometry(), geometry);
  }
}

void MainWindowTest::stackingAndFocus() {
  // The creation order, which is also the stacking order.
  QStringList created;
  for (const QObject* kid : window_->children()) created << kid->objectName();
  QCOMPARE(created, (QStringList{"jlb1", "jlb2", "jlb3", "jtf1", "jtf2", "jb1"}));
  QVERIFY(showAndActivate());

  // Where a caption and a field overlap, the field, created later, lies on top.
  QCOMPARE(window_->childAt(110, 25), jtf1());
  QVERIFY(jtf2()->isAncestorOf(window_->childAt(110, 140)));

  // The window's own children that take focus, in focus-chain order.
  QList<QWidget*> chain;
  for (QWidget* w = window_->nextInFocusChain(); w != window_.get(); w = w->nextInFocusChain()) {
    if (w->parent() == window_.get() && w->focusPolicy() != Qt::NoFocus) chain << w;
  }
  QCOMPARE(chain, (QList<QWidget*>{jtf1(), jtf2(), jb1()}));
  for (const char* label : {"jlb1", "jlb2", "jlb3"}) {
    QCOMPARE(child(QLatin1String(label))->focusPolicy(), Qt::NoFocus);
  }

  // On activation, typing goes into the input field without a click.
  QTRY_COMPARE(QApplication::focusWidget(), jtf1());
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xX"));
  QCOMPARE(jtf1()->text(), QStringLiteral("xX"));
}

void MainWindowTest::qtDefaults_data() {
  QTest::addColumn<QString>("name");                 // of the child, or empty for the window
  QTest::addColumn<QStringList>("setByTheProgram");  // and the properties that follow from them

  // The window icon, which the icon test checks, depends on the working directory; a child
  // reports the window's.
  const QStringList geometry = {"geometry", "frameGeometry", "normalGeometry", "x",     "y",
                                "pos",      "frameSize",     "size",           "width", "height",
                                "rect",     "frameRect",     "windowIcon"};
  // Each child has its name.
  const QStringList named =
      geometry + QStringList{"objectName", "font", "sizeHint", "minimumSizeHint"};
  QTest::newRow("window") << QString()
                          << geometry +
                                 QStringList{"windowTitle", "childrenRect", "childrenRegion"};
  QTest::newRow("jlb1 input caption") << "jlb1" << named + QStringList{"text"};
  QTest::newRow("jlb2 output caption") << "jlb2" << named + QStringList{"text"};
  QTest::newRow("jlb3 credit") << "jlb3" << named + QStringList{"text", "styleSheet"};
  QTest::newRow("jtf1 input field") << "jtf1" << named;
  // The box's document takes the box's font, which its HTML form names.
  QTest::newRow("jtf2 result box") << "jtf2" << named + QStringList{"html", "defaultFont"};
  QTest::newRow("jb1 search button") << "jb1" << named + QStringList{"text", "styleSheet"};
}

namespace {

// A widget of the same class as `widget`, made with Qt's defaults alone.
QWidget* defaultLike(const QWidget* widget, QWidget* parent) {
  const QByteArray name = widget->metaObject()->className();
  if (name == "QLabel") return new QLabel(parent);
  if (name == "QLineEdit") return new QLineEdit(parent);
  if (name == "QTextEdit") return new QTextEdit(parent);
  if (name == "QPushButton") return new QPushButton(parent);
  return name == "QWidget" ? new QWidget(parent) : nullptr;
}

// Every property of `actual` but those skipped equals that of `expected`; an object that a
// property holds, such as the result box's document, is compared in the same way.
void compareProperties(const QObject* actual, const QObject* expected, const QStringList& skipped) {
  const QMetaObject* meta = actual->metaObject();
  for (int i = 0; i < meta->propertyCount(); ++i) {
    const QMetaProperty property = meta->property(i);
    if (skipped.contains(QLatin1String(property.name()))) continue;
    const QVariant value = property.read(actual);
    const QVariant defaultValue = property.read(expected);
    if (auto* object = value.value<QObject*>()) {
      compareProperties(object, defaultValue.value<QObject*>(), skipped);
      continue;
    }
    QString message;
    QDebug(&message) << meta->className() << property.name() << "is" << value << "against Qt's"
                     << defaultValue;
    QVERIFY2(value == defaultValue, qPrintable(message));
  }
}

}  // namespace

// What the program does not set stays at Qt's default: no tooltip, context-menu or focus policy,
// placeholder, maximum length, validator, read-only state, wrapping or the like of its own.
void MainWindowTest::qtDefaults() {
  QFETCH(QString, name);
  QFETCH(QStringList, setByTheProgram);

  QWidget parent;
  QWidget* widget = name.isEmpty() ? window_.get() : child(name);
  QVERIFY(widget);
  const std::unique_ptr<QWidget> expected(defaultLike(widget, name.isEmpty() ? nullptr : &parent));
  QVERIFY(expected);
  compareProperties(widget, expected.get(), setByTheProgram);
}

void MainWindowTest::icon_data() {
  QTest::addColumn<QString>("iconPath");  // where "tes.ico" is made, relative to the start dir
  QTest::addColumn<QString>("content");   // "image", "text" or "directory"
  QTest::addColumn<bool>("hasIcon");

  QTest::newRow("ico image in working directory") << "tes.ico"
                                                  << "image" << true;
  QTest::newRow("no tes.ico") << QString() << QString() << false;
  QTest::newRow("tes.ico not an image") << "tes.ico"
                                        << "text" << false;
  QTest::newRow("tes.ico a directory") << "tes.ico"
                                       << "directory" << false;
  QTest::newRow("ico image in another directory") << "bin/tes.ico"
                                                  << "image" << false;
}

void MainWindowTest::icon() {
  QFETCH(QString, iconPath);
  QFETCH(QString, content);
  QFETCH(bool, hasIcon);

  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QColor colour(0x20, 0x80, 0xe0);
  if (!iconPath.isEmpty()) {
    const QString path = dir.filePath(iconPath);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    if (content == QLatin1String("image")) {
      QImage image(32, 32, QImage::Format_ARGB32);
      image.fill(colour);
      QVERIFY(image.save(path, "ico"));
    } else if (content == QLatin1String("text")) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QVERIFY(file.write("not an icon\n") > 0);
    } else {
      QVERIFY(QDir().mkpath(path));
    }
  }

  const QString previous = QDir::currentPath();
  QVERIFY(QDir::setCurrent(dir.path()));
  window_ = veltrane::buildMainWindow();
  QVERIFY(QDir::setCurrent(previous));

  // Qt 5 keeps a non-null QIcon for a path it cannot read; such an icon holds no image, and the
  // platform then gives the window no icon of its own.
  const QIcon icon = window_->windowIcon();
  if (hasIcon) {
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    QCOMPARE(icon.pixmap(32, 32).toImage().pixelColor(16, 16), colour);
  } else {
    QCOMPARE(icon.availableSizes(), QList<QSize>());
    QVERIFY(icon.pixmap(32, 32).isNull());
  }
}

void MainWindowTest::iconFile_data() {
  QTest::addColumn<QString>("file");  // the tes.ico that the window is built beside
  QTest::addColumn<bool>("hasIcon");  // and if so, the icon is the one QIcon makes of the file

  const QString made = QStringLiteral(ICON_FILES_DIR "/%1/tes.ico");
  QTest::newRow("the project's icon") << QStringLiteral(PROJECT_ICON) << true;
  QTest::newRow("BMP and PNG images of several sizes and depths") << made.arg("multi-size") << true;
  QTest::newRow("32 images") << made.arg("32-images") << true;
  QTest::newRow("33 images") << made.arg("33-images") << false;
  QTest::newRow("PNG of 256 x 256") << made.arg("png-256") << true;
  QTest::newRow("PNG of 257 x 256 in a 256 x 256 entry") << made.arg("png-257") << false;
  QTest::newRow("PNG of 30000 x 30000 in a 256 x 256 entry") << made.arg("png-30000") << false;
  QTest::newRow("65,535 entries") << made.arg("65535-entries") << false;
  QTest::newRow("PNG reaching past the file") << made.arg("png-beyond-the-file") << false;
  QTest::newRow("64 KiB of text") << made.arg("64-KiB-of-text") << true;
  QTest::newRow("64 KiB and 1 byte of text") << made.arg("64-KiB-and-1-byte-of-text") << false;
  QTest::newRow("compressed text of 2.8 GB") << made.arg("compressed-text") << false;
  QTest::newRow("compressed international text") << made.arg("compressed-itxt") << false;
  QTest::newRow("4 MiB") << made.arg("4-MiB") << true;
  QTest::newRow("4 MiB and 1 byte") << made.arg("4-MiB-and-1-byte") << false;
}

// Within its bounds the window shows the icon that Qt makes of the file; beyond them, none.
void MainWindowTest::iconFile() {
  QFETCH(QString, file);
  QFETCH(bool, hasIcon);
  QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));

  const QString previous = QDir::currentPath();
  QVERIFY(QDir::setCurrent(QFileInfo(file).path()));
  window_ = veltrane::buildMainWindow();
  QVERIFY(QDir::setCurrent(previous));

  const QIcon icon = window_->windowIcon();
  if (!hasIcon) {
    QCOMPARE(icon.availableSizes(), QList<QSize>());
    return;
  }
  const QIcon expected(file);
  QVERIFY(!expected.availableSizes().isEmpty());
  QCOMPARE(icon.availableSizes(), expected.availableSizes());
  for (const QSize size : expected.availableSizes()) {
    QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
             expected.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32));
  }
}

void MainWindowTest::click_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("expected");

  const QString wo = QStringLiteral("为您找到以下成语:\n安乐窝\n调三窝四\n条三窝四\n");
  QTest::newRow("three-character idiom among four") << QStringLiteral("xx窝x") << wo;
  QTest::newRow("largest result") << QStringLiteral("xx不x") << veltrane::searchText("xx不x");
  QTest::newRow("empty") << QString() << QStringLiteral("输入不能为空!");
  QTest::newRow("one space") << " " << QStringLiteral("非法输入!输入长度必须为4!");
  QTest::newRow("all wildcards") << "xXXx" << QStringLiteral("非法输入!");
  QTest::newRow("not found") << QStringLiteral("哀 xx")
                             << QStringLiteral("对不起，没有找到任何相关内容!");
  // Characters count as code points: one outside the Basic Multilingual Plane, and a lone
  // surrogate, are one character each, so these patterns pass the length test.
  QTest::newRow("outside the basic plane")
      << QString::fromUcs4(U"\U00020000xxx") << QStringLiteral("对不起，没有找到任何相关内容!");
  QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("xxx")
                                  << QStringLiteral("对不起，没有找到任何相关内容!");
}

void MainWindowTest::click() {
  QFETCH(QString, input);
  QFETCH(QString, expected);
  QVERIFY(showAndActivate());

  typeText(jtf1(), input);
  QCOMPARE(jtf1()->text(), input);
  typeText(jtf2(), QStringLiteral("typed 旧 text"));
  QCOMPARE(jtf2()->toPlainText(), QStringLiteral("typed 旧 text"));

  // The first click replaces what was typed into the box; the second leaves one copy.
  for (int round = 0; round < 2; ++round) {
    QTest::mouseClick(jb1(), Qt::LeftButton);
    QCOMPARE(jtf2()->toPlainText(), expected);
    QCOMPARE(jtf1()->text(), input);
  }

  // The text went in as plain text, in one insertion at the cursor of the emptied box, whose
  // history the emptying cleared: the cursor stands after it, and one undo empties the box.
  const QTextCursor cursor = jtf2()->textCursor();
  QVERIFY(!cursor.hasSelection());
  QVERIFY(cursor.atEnd());
  jtf2()->undo();
  QCOMPARE(jtf2()->toPlainText(), QString());
  QVERIFY(!jtf2()->document()->isUndoAvailable());
}

void MainWindowTest::keys_data() {
  QTest::addColumn<QString>("target");  // the child that has focus and gets the key
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("searches");

  QTest::newRow("Return in input field") << "jtf1" << int(Qt::Key_Return) << false;
  QTest::newRow("Enter in input field") << "jtf1" << int(Qt::Key_Enter) << false;
  QTest::newRow("Return on button") << "jb1" << int(Qt::Key_Return) << false;
  QTest::newRow("Space on button") << "jb1" << int(Qt::Key_Space) << true;
}

void MainWindowTest::keys() {
  QFETCH(QString, target);
  QFETCH(int, key);
  QFETCH(bool, searches);
  QVERIFY(showAndActivate());

  const QString input = QStringLiteral("xx窝x");
  typeText(jtf1(), input);
  QWidget* const widget = child(target);
  widget->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), widget);
  QTest::keyClick(widget, Qt::Key(key));

  QCOMPARE(jtf2()->toPlainText(), searches ? veltrane::searchText(input) : QString());
  QCOMPARE(jtf1()->text(), input);
}

void MainWindowTest::clickLeavesFocusAndInputField_data() {
  QTest::addColumn<QString>("focused");  // the child that has the focus during the click

  QTest::newRow("focus in input field") << "jtf1";
  QTest::newRow("focus in result box") << "jtf2";
  QTest::newRow("focus on button") << "jb1";
}

void MainWindowTest::clickLeavesFocusAndInputField() {
  QFETCH(QString, focused);
  QVERIFY(showAndActivate());

  const QString input = QStringLiteral("一刀xx");
  typeText(jtf1(), input);
  QWidget* const widget = child(focused);
  widget->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), widget);
  jtf1()->setSelection(1, 2);

  jb1()->click();
  QCOMPARE(jtf2()->toPlainText(), veltrane::searchText(input));
  QCOMPARE(QApplication::focusWidget(), widget);
  QCOMPARE(jtf1()->text(), input);
  QCOMPARE(jtf1()->selectionStart(), 1);
  QCOMPARE(jtf1()->selectedText(), QStringLiteral("刀x"));
  QCOMPARE(jtf1()->cursorPosition(), 3);
  QVERIFY(jtf1()->isModified());
  QVERIFY(jtf1()->isUndoAvailable());
  QVERIFY(!jtf1()->isRedoAvailable());
}

void MainWindowTest::closingEndsTheLoopWithZero() {
  window_->show();
  QTimer::singleShot(0, window_.get(), &QWidget::close);
  // Bounds the loop if closing failed to end it.
  QTimer guard;
  guard.setSingleShot(true);
  connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(10000);

  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(!window_->isVisible());
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
