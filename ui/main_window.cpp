/*
 * Builds the search window and joins its button to the search. A click takes the input field's
 * text through searchText, which turns it into code points for the search and the UTF-8 result
 * back into a QString for the result box. The click handler holds nothing but pointers to those
 * two fields.
 */
#include "main_window.h"

#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QTextEdit>
#include <QVector>
#include <QWidget>
#include <string>

#include "search.h"
#include "window_icon.h"

namespace veltrane {

namespace {

QFont fontOf(const QString& family, int pointSize) {
  QFont font;
  font.setFamily(family);
  font.setPointSize(pointSize);
  return font;
}

}  // namespace

QString searchText(const QString& x) {
  // toUcs4 turns a lone surrogate into U+FFFD, so it stays one character.
  const QVector<uint> codePoints = x.toUcs4();
  // One element per code point, so a character outside the basic plane counts once: U+20000 is two
  // units in the QString (D840 DC00) but one here.
  const std::string result = search(std::u32string(codePoints.begin(), codePoints.end()));
  return QString::fromUtf8(result.data(), static_cast<int>(result.size()));
}

std::unique_ptr<QWidget> buildMainWindow() {
  auto window = std::make_unique<QWidget>();
  window->setGeometry(400, 300, 360, 380);
  window->setWindowTitle(QStringLiteral("Veltrane"));
  const QIcon icon = readWindowIcon(QStringLiteral("tes.ico"));
  if (!icon.isNull()) window->setWindowIcon(icon);

  const QFont f1 = fontOf(QStringLiteral("楷体"), 16);
  const QFont f2 = fontOf(QStringLiteral("宋体"), 16);
  const QFont f4 = fontOf(QStringLiteral("楷书"), 12);

  // The window owns each child through the parent argument, so these raw pointers need no delete
  // and are valid while it lives.
  auto* jlb1 = new QLabel(window.get());
  jlb1->setObjectName(QStringLiteral("jlb1"));
  jlb1->setGeometry(QRect(10, 0, 120, 45));
  jlb1->setText(QStringLiteral("输入:"));
  jlb1->setFont(f1);

  auto* jlb2 = new QLabel(window.get());
  jlb2->setObjectName(QStringLiteral("jlb2"));
  jlb2->setGeometry(QRect(10, 120, 120, 45));
  jlb2->setText(QStringLiteral("输出:"));
  jlb2->setFont(f1);

  auto* jlb3 = new QLabel(window.get());
  jlb3->setObjectName(QStringLiteral("jlb3"));
  jlb3->setGeometry(QRect(230, 340, 150, 45));
  jlb3->setText(QStringLiteral("作者:Orlenvik"));
  jlb3->setFont(f4);
  jlb3->setStyleSheet(QStringLiteral("color:red"));

  auto* jtf1 = new QLineEdit(window.get());
  jtf1->setObjectName(QStringLiteral("jtf1"));
  jtf1->setGeometry(QRect(90, 10, 240, 30));
  jtf1->setFont(f2);

  auto* jtf2 = new QTextEdit(window.get());
  jtf2->setObjectName(QStringLiteral("jtf2"));
  jtf2->setGeometry(QRect(90, 50, 240, 240));
  jtf2->setFont(f2);

  auto* jb1 = new QPushButton(window.get());
  jb1->setObjectName(QStringLiteral("jb1"));
  jb1->setGeometry(QRect(40, 310, 100, 50));
  jb1->setText(QStringLiteral("搜索"));
  jb1->setFont(f1);
  jb1->setStyleSheet(QStringLiteral("color:blue"));

  // The pointers are captured by value, as these locals are gone when a click comes; jtf2 as
  // context ends the connection when it is destroyed.
  QObject::connect(jb1, &QPushButton::clicked, jtf2, [jtf1, jtf2] {
    jtf2->clear();
    const QString x = jtf1->text();
    // Inserted as plain text, so markup in the result is not interpreted.
    jtf2->insertPlainText(searchText(x));
  });
  return window;
}

}  // namespace veltrane
