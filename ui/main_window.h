// The program's one window: an input field for the pattern, a result box, the search button,
// two captions and the credit label, at fixed pixel positions with no layout.
//
// `buildMainWindow` creates and configures the window and its six children in a fixed order (also
// their stacking order and focus chain), each child named by its `objectName` (`jlb1` to `jlb3`,
// `jtf1`, `jtf2`, `jb1`), and connects the button's `clicked` to the click handler, which empties
// the result box and fills it with the result text of `search` for the input field's text. The
// window icon is read from "tes.ico" in the working directory, within the bounds
// of window_icon.h. The window is returned hidden; an application object must already exist.
#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace veltrane {

std::unique_ptr<QWidget> buildMainWindow();

// The result text of `search` for a field's text; a lone surrogate counts as one character.
QString searchText(const QString& x);

}  // namespace veltrane
