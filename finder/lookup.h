// The finder's one way into the search core: the texts of its fields in, the answer out.
//
// `lookUp` reads every field that holds something and asks all of them at once, in one pass over
// the table. A field left empty asks nothing, and so does a pattern or pinyin of open positions
// alone; when no field asks anything, the answer is every entry. Fewer than four positions, in the
// pattern, the pinyin, the initials, the tones, the finals or the exclusions, leave the rest open.
// A field whose text cannot be read gets a message of its own, in the user's language, that names
// what is wrong; then nothing is looked up and the answer is empty.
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
  QString tones;     // 1 to 5, 平, 仄 or x, one a position
  QString finals;    // finals or x, separated by spaces
  QString without;   // characters nowhere, spaces ignored
  QString excluded;  // what does not stand at each position, as the companion's -n reads it
  QString after;     // the idiom to continue in 成语接龙
};

// For each field, empty when it is fine, else what is wrong with it.
struct FieldMessages {
  QString pattern;
  QString pinyin;
  QString shape;
  QString contains;
  QString initials;
  QString tones;
  QString finals;
  QString excluded;
  QString after;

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
