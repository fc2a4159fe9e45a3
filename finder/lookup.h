// The finder's one way into the search core: the texts of its fields in, the answer out.
//
// `lookUp` reads every field that holds something and asks all of them at once, in one pass over
// the table. A field left empty asks nothing, and so does a pattern or pinyin of open positions
// alone; when no field asks anything, the answer is every entry. Fewer than four positions, in the
// pattern, the pinyin or the initials, leave the rest open. A field whose text cannot be read gets
// a message of its own, in the user's language, that names what is wrong; then nothing is looked
// up and the answer is empty.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace veltrane {

// Each field as the user typed it. `shape` is four letters A to D, or empty.
struct Fields {
  QString pattern;   // characters, x or X open
  QString pinyin;    // positions separated by spaces, as the companion reads them
  QString shape;     // such as AABB
  QString contains;  // characters anywhere, spaces ignored
  QString initials;  // letters or ".", one a position
};

// For each field, empty when it is fine, else what is wrong with it.
struct FieldMessages {
  QString pattern;
  QString pinyin;
  QString shape;
  QString contains;
  QString initials;

  bool any() const;
};

struct Answer {
  bool asked = false;  // some field asked something
  std::vector<std::uint16_t> indices;
  FieldMessages messages;
};

Answer lookUp(const Fields& fields);

// A shape that some entries have, such as AABB, and one of them.
struct ShapeChoice {
  QString shape;
  QString example;
};

// Every shape that an entry of the table has, in the core's order (kShapes).
std::vector<ShapeChoice> shapesInTable();

}  // namespace veltrane
